#pragma once
// CelebrationRulePanel: the performance-contest rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CelebrationRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(CelebrationRulePanel, OnHideCelebrationRulePanel())
};
