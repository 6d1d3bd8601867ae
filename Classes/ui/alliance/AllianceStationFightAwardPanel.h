#pragma once
// AllianceStationFightAwardPanel: the city-contest award pictures.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceStationFightAwardPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceStationFightAwardPanel, OnHideASFAwardPanel())
};
