#pragma once
// FightGroupTopListPanel: the fight-team ranking.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class FightGroupTopListPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(FightGroupTopListPanel, OnHideFightGroupTopListPanel())
    void OnShow() { Called("OnShow"); }
    void Fresh(int flag) { Called("Fresh", flag); }
};
