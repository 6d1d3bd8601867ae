#pragma once
// LadderMatchPanel: this round's ladder match log.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderMatchPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderMatchPanel, OnHideLadderList())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Refresh() { Called("Refresh"); }
};
