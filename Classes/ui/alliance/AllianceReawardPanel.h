#pragma once
// AllianceReawardPanel: the alliance prize pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceReawardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceReawardPanel, OnHideAllianceReawardPanel())
};
