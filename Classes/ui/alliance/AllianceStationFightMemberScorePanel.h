#pragma once
// AllianceStationFightMemberScorePanel: the members' city-contest scores.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGAllianceStationFightMemberInfoRes;

class AllianceStationFightMemberScorePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceStationFightMemberScorePanel, OnHideASFMemberScorePanel())
    void OnShow() { Shown("OnShow"); }
    void Fresh(CGAllianceStationFightMemberInfoRes* res, int stationId) { Called("Fresh", res, stationId); }
};
