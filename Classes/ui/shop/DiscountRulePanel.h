#pragma once
// DiscountRulePanel: the discount rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class DiscountRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(DiscountRulePanel, OnHideDiscountRulePanel())
};
