#pragma once
// MuseumRulePanel: the museum rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class MuseumRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(MuseumRulePanel, OnHideMuseumRulePanel())
};
