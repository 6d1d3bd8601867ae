#pragma once
// AllianceTaskPanel: the alliance activities "联盟活动".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGAllianceTaskTopListRes;
class CGAllianceTaskInfoRes;

class AllianceTaskPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceTaskPanel, OnHideAllianceTaskPanel())
    void Fresh(CGAllianceTaskInfoRes* res) { Called("Fresh", res); }
    void FreshTopList(CGAllianceTaskTopListRes* res) { Called("FreshTopList", res); }
};
