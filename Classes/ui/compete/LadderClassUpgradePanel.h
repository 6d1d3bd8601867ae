#pragma once
// LadderClassUpgradePanel: the ladder class skip.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderClassUpgradePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderClassUpgradePanel, OnHideLadderClassUpgradePanel())
    void Refresh() { Called("Refresh"); }
};
