#pragma once
// WayPointRulePanel: the saved-route usage text.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class WayPointRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(WayPointRulePanel, OnHideWayPointRulePanel())
};
