#pragma once
// AllianceMatchMyPanel: today's knock-out match.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGGetMyAllianceMatchRes;

class AllianceMatchMyPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceMatchMyPanel, OnHideAllianceMatchMyPanel())
    void Fresh(CGGetMyAllianceMatchRes* match) { Called("Fresh", match); }
    void SetChgBets(int64_t bets) { Called("SetChgBets", static_cast<long long>(bets)); }
};
