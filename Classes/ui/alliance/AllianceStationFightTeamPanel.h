#pragma once
// AllianceStationFightTeamPanel: the city-contest assistance.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include <vector>

#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGAllianceStationFightGroupRes;
class CGAsfHelperElement;

class AllianceStationFightTeamPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceStationFightTeamPanel, OnHideASFTeamPanel())
    void OnShow() { Shown("OnShow"); }
    void setCurTeam(CGAllianceStationFightGroupRes* res) { Called("setCurTeam", res); }
    // Read-only: the assisting alliances of a toplist row.
    void setTopListTeam(const std::vector<CGAsfHelperElement*>* team) { Called("setTopListTeam", team); }
};
