#pragma once
// AllianceLogPanel: the alliance records.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceLogPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceLogPanel, OnHideAllianceLogPanel())
};
