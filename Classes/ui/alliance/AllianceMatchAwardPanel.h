#pragma once
// AllianceMatchAwardPanel: the knock-out award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceMatchAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceMatchAwardPanel, OnHideAllianceMatchAwardPanel())
};
