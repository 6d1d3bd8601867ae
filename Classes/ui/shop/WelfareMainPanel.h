#pragma once
// WelfareMainPanel: the welfare "福利".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class WelfareMainPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WelfareMainPanel, OnHideWelfarePanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
};
