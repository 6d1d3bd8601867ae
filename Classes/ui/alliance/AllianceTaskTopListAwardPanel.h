#pragma once
// AllianceTaskTopListAwardPanel: the activity ranking award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceTaskTopListAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceTaskTopListAwardPanel, OnHideAllianceTaskTopListAwardPanel())
};
