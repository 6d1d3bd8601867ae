#pragma once
// AllianceMatchRulePanel: the knock-out rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceMatchRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceMatchRulePanel, OnHideAllianceMatchRulePanel())
};
