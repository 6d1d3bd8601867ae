#pragma once
// AchieveUpgradePanel: the activation card "激活成就" of one train type's
// next achievement star. This form keeps what it shows and counts its
// refreshes (ui/LeastPanel.h records its calls); the card is not drawn yet.
#include "ui/LeastPanel.h"

class AchieveUpgradePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AchieveUpgradePanel, OnHideAchieveUpgradePanel())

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
