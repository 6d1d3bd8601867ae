#pragma once
// StationSysPanel: the station management "车站管理".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class StationSysPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(StationSysPanel, OnHideStationSysPanel())
    void OnShow() { Shown("OnShow"); }
};
