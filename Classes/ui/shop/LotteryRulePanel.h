#pragma once
// LotteryRulePanel: the lottery rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class LotteryRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(LotteryRulePanel, OnHideLotteryRulePanel())
    void OnShow() { Called("OnShow"); }
};
