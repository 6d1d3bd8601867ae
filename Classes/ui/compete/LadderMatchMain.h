#pragma once
// LadderMatchMain: the ladder main page.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderMatchMain : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderMatchMain, OnHideLadder())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Refresh() { Called("Refresh"); }
    void ResetAutoSignState() { Called("ResetAutoSignState"); }
};
