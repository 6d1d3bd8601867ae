#pragma once
// ToplistScoreRulePanel: the city-prosperity rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class ToplistScoreRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(ToplistScoreRulePanel, OnHideToplistScoreRule())
};
