#pragma once
// LadderRulePanel: the ladder rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class LadderRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(LadderRulePanel, OnHideLadderRule())
};
