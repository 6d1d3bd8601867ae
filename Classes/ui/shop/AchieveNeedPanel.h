#pragma once
// AchieveNeedPanel: the activation conditions "激活条件".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AchieveNeedPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AchieveNeedPanel, OnHideAchieveNeedPanel())
    void OnShow(short achieveId) { Shown("OnShow", achieveId); }
    void OnHide() { Hidden("OnHide"); }
};
