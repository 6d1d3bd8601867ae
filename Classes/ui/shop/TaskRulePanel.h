#pragma once
// TaskRulePanel: the joint-transport rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class TaskRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(TaskRulePanel, OnHideTaskRulePanel())
};
