#pragma once
// ToplistScoreAwardPanel: the city-prosperity awards.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class ToplistScoreAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(ToplistScoreAwardPanel, OnHideToplistScoreAward())
    void SetAward(int stars, int bracket) { Called("SetAward", stars, bracket); }
};
