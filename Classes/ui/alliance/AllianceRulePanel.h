#pragma once
// AllianceRulePanel: the alliance league rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceRulePanel, OnHideAllianceRulePanel())
};
