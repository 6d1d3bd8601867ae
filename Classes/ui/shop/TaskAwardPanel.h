#pragma once
// TaskAwardPanel: the joint-transport award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class TaskAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(TaskAwardPanel, OnHideTaskAwardPanel())
};
