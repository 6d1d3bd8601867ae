#pragma once
// ToplistScoreAwardSelectPanel: the city-prosperity award brackets.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class ToplistScoreAwardSelectPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(ToplistScoreAwardSelectPanel, OnHideToplistScoreAwardSelect())
};
