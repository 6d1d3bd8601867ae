#pragma once
// AllianceListUI: the alliance list.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AllianceListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceListUI, OnHideAllianceListUI())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void RefreshData() { Called("RefreshData"); }
};
