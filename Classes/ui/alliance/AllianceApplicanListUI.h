#pragma once
// AllianceApplicanListUI: the join applications.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AllianceApplicanListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceApplicanListUI, OnHideAllianceApplicanListUI())
    void RefreshData() { Called("RefreshData"); }
};
