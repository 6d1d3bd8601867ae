#pragma once
// FriendGarage: another player's garage.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls; it keeps the friend's achievements it is given, which the
// achievement hall lists in friend mode.
#include <vector>

#include "scene/Node.h"
#include "ui/LeastPanel.h"
#include "zel/net/msg/CGMsgs.h"

class FriendGarage : public LeastPanel<engine::Node> {
public:
    LEAST_PANEL(FriendGarage, HidePlayerGarage())
    void ShowTrainListPlayer(int playerId) { Called("ShowTrainListPlayer", playerId); }
    void SetAchieveVec(const std::vector<CGPlayerAchieveListElement>& list) { m_vAchieve = list; }
    std::vector<CGPlayerAchieveListElement*> getAchieveVec() {
        std::vector<CGPlayerAchieveListElement*> out;
        for (CGPlayerAchieveListElement& e : m_vAchieve) out.push_back(&e);
        return out;
    }

private:
    std::vector<CGPlayerAchieveListElement> m_vAchieve;
};
