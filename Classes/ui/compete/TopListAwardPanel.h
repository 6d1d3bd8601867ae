#pragma once
// TopListAwardPanel: the ranking award picture.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class TopListAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(TopListAwardPanel, OnHideTopListAward())
};
