#include "ui/shop/AchieveTrainPanel.h"

void AchieveTrainPanel::OnShow(unsigned char trainType, bool own) {
    Called("OnShow", trainType, own);
    m_iTrainType = trainType;
    m_bOwn = own;
    SetShow(true);
    FlyIn(1, kSideRight);
    refresh(false);
}

void AchieveTrainPanel::OnHide() {
    Called("OnHide");
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveTrainPanel::refresh(bool) { ++m_iRefresh; }
