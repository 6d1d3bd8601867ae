#include "ui/shop/AchieveUpgradePanel.h"

AchieveUpgradePanel* AchieveUpgradePanel::create() { return engine::createObject<AchieveUpgradePanel>(); }

void AchieveUpgradePanel::OnShow(short trainType, bool /*own*/, int /*extra*/) {
    m_iTrainType = trainType;
    SetShow(true);
    FlyIn(1, kSideRight);
    refresh();
}

void AchieveUpgradePanel::OnHide() {
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveUpgradePanel::refresh() { ++m_iRefresh; }
