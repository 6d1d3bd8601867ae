#pragma once
// AllianceMatchListPanel: the knock-out match list.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceMatchListPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceMatchListPanel, OnHideAllianceMatchListPanel())
    void SetRound(int round) { Called("SetRound", round); }
};
