#pragma once
// MuseumTrainSetPanel: the museum hall setup.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class MuseumTrainSetPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(MuseumTrainSetPanel, OnHideMuseumTrainSetPanel())
};
