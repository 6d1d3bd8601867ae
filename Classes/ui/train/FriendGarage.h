#pragma once
// FriendGarage: another player's garage.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Node.h"
#include "ui/LeastPanel.h"

class FriendGarage : public LeastPanel<engine::Node> {
public:
    LEAST_PANEL(FriendGarage, HidePlayerGarage())
    void ShowTrainListPlayer(int playerId) { Called("ShowTrainListPlayer", playerId); }
};
