#pragma once
// FameStoreRulePanel: the fame store rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class FameStoreRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(FameStoreRulePanel, OnHideFameStoreRulePanel())
};
