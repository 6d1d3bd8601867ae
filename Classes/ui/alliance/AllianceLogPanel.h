#pragma once
// AllianceLogPanel: the alliance records.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGAllianceStoreBuyLogRes;
class CGAllianceSendAwardLogRes;

class AllianceLogPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceLogPanel, OnHideAllianceLogPanel())
    // The award hand-out records (list flag 0) and the shop purchases (flag 1).
    void Fresh(CGAllianceSendAwardLogRes* res) { Called("Fresh", 0, res); }
    void Fresh(CGAllianceStoreBuyLogRes* res) { Called("Fresh", 1, res); }
};
