#pragma once
// FightGroupAwardPanel: the fight-team award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class FightGroupAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(FightGroupAwardPanel, OnHideFightGroupAwardPanel())
};
