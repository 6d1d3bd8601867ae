#pragma once
// TrainListSetupPanel: the train list filter.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Node.h"
#include "ui/LeastPanel.h"

class TrainListSetupPanel : public LeastPanel<engine::Node> {
public:
    LEAST_PANEL(TrainListSetupPanel, OnHideTrainListSetup())
};
