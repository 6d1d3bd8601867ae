#pragma once
// FightGroupShopListUI: the fight teams' honour shop, shown in the team
// window and the ranking window.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Node.h"
#include "ui/LeastPanel.h"

class FightGroupShopListUI : public LeastPanel<engine::Node> {
public:
    LEAST_PANEL_FIXED(FightGroupShopListUI)
    void RefreshData(bool keepPage) { Called("RefreshData", keepPage ? 1 : 0); }
};
