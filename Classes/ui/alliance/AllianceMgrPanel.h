#pragma once
// AllianceMgrPanel: the alliance management.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AllianceMgrPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceMgrPanel, OnHideAllianceMgrPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
};
