#pragma once
// WordNumRulePanel: the word-collection rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class WordNumRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(WordNumRulePanel, OnHideWordNumRulePanel())
};
