#pragma once
// BlackMarketRulePanel: the black market rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class BlackMarketRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(BlackMarketRulePanel, OnHideBlackMarketRulePanel())
};
