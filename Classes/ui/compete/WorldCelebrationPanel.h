#pragma once
// WorldCelebrationPanel: the celebration.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class WorldCelebrationPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WorldCelebrationPanel, HideWorldCelebrationPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
};
