#pragma once
// AllianceStationFightSendAwardPanel: the city-contest award handout.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class CGAllianceStationFightAwardRes;

class AllianceStationFightSendAwardPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceStationFightSendAwardPanel, OnHideASFSendAwardPanel())
    void OnShow() { Shown("OnShow"); }
    void Fresh(CGAllianceStationFightAwardRes* res) { Called("Fresh", res); }
};
