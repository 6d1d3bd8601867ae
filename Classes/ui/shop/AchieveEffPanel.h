#pragma once
// AchieveEffPanel: the achievement bonuses "成就加成".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AchieveEffPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AchieveEffPanel, OnHideAchieveEffPanel())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    void Fresh() { Called("Fresh"); }
};
