#pragma once
// LadderAwardShowPanel: the ladder award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class LadderAwardShowPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(LadderAwardShowPanel, OnHideLadderAward())
};
