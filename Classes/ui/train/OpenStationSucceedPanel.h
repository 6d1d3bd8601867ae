#pragma once
// OpenStationSucceedPanel: the station-opened newspaper.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class OpenStationSucceedPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(OpenStationSucceedPanel, OnHideOpenStationSucceed())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void SetStationID(int stationId) { Called("SetStationID", stationId); }
};
