#pragma once
// AssembleRulePanel: the part fill-up rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AssembleRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AssembleRulePanel, OnHideAssembleRulePanel())
};
