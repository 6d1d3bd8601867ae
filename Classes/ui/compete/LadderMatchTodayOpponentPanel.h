#pragma once
// LadderMatchTodayOpponentPanel: today's ladder opponent.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderMatchTodayOpponentPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderMatchTodayOpponentPanel, OnHideLadderTodayOpponent())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Refresh() { Called("Refresh"); }
};
