#pragma once
// AchieveTrainPanel: the achievement hall "成就馆" of one train type. This
// form keeps the train type and mode it shows and counts its refreshes
// (ui/LeastPanel.h records its calls); the achievement list is not drawn
// yet.
#include "ui/LeastPanel.h"

class AchieveTrainPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AchieveTrainPanel, OnHideAchieveTrainPanel())

    // Flies in showing the achievements of the train type, the player's own
    // (own true) or a friend's.
    void OnShow(unsigned char trainType, bool own);
    void OnHide();
    // Rebuilds from the player's achievement map.
    void refresh(bool keepPage);

    int GetTrainType() const { return m_iTrainType; }
    bool IsOwn() const { return m_bOwn; }
    int GetRefreshCount() const { return m_iRefresh; }

private:
    int m_iTrainType = -1;
    bool m_bOwn = false;
    int m_iRefresh = 0;
};
