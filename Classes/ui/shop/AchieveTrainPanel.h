#pragma once
// AchieveTrainPanel: the achievement hall of one train type. This form
// keeps the train type and mode it shows and counts its refreshes; the
// achievement list is not drawn yet.
#include "zel/control/FlyPanel.h"

class AchieveTrainPanel : public FlyPanel {
public:
    static AchieveTrainPanel* create();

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
