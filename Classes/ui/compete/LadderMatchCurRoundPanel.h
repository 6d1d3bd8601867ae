#pragma once
// LadderMatchCurRoundPanel: today's ladder match.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderMatchCurRoundPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderMatchCurRoundPanel, OnHideLadderToday())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Refresh() { Called("Refresh"); }
};
