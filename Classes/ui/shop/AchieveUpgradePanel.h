#pragma once
// AchieveUpgradePanel: the activation card of one train type's next
// achievement star. This form keeps what it shows and counts its refreshes;
// the card is not drawn yet.
#include "zel/control/FlyPanel.h"

class AchieveUpgradePanel : public FlyPanel {
public:
    static AchieveUpgradePanel* create();

    void OnShow(short trainType, bool own, int extra);
    void OnHide();
    // Rebuilds from the player's achievement map.
    void refresh();

    int GetTrainType() const { return m_iTrainType; }
    int GetRefreshCount() const { return m_iRefresh; }

private:
    int m_iTrainType = -1;
    int m_iRefresh = 0;
};
