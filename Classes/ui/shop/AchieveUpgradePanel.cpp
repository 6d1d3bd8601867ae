#include "ui/shop/AchieveUpgradePanel.h"

void AchieveUpgradePanel::OnShow(short trainType, bool own, int extra) {
    Called("OnShow", trainType, own, extra);
    m_iTrainType = trainType;
    SetShow(true);
    FlyIn(1, kSideRight);
    refresh();
}

void AchieveUpgradePanel::OnHide() {
    Called("OnHide");
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveUpgradePanel::refresh() { ++m_iRefresh; }
