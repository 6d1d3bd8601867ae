#pragma once
// MuseumAwardPanel: the museum award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class MuseumAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(MuseumAwardPanel, OnHideMuseumAwardPanel())
};
