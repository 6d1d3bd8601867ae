#pragma once
// FightGroupPanel: the own fight team "战队".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class FightGroupPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(FightGroupPanel, OnHideFightGroupPanel())
    void OnShow() { Called("OnShow"); }
    void Fresh(int flag) { Called("Fresh", flag); }
};
