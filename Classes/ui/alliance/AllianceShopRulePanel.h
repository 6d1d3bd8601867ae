#pragma once
// AllianceShopRulePanel: the alliance shop rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceShopRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceShopRulePanel, OnHideAllianceShopRulePanel())
};
