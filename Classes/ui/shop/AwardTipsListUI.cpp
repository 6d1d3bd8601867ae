#include "ui/shop/AwardTipsListUI.h"

#include "data/AwardData.h"
#include "data/GamePlayer.h"

void AwardTipsListUI::OnShow() {
    Called("OnShow");
    AwardData* award = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAwardData() : nullptr;
    m_sSource.clear();
    m_iLines = 0;
    if (award != nullptr) {
        award->GetSource(m_sSource);
        m_iLines = static_cast<int>(award->GetAgleVec().size());
    }
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideRight);
    }
}

void AwardTipsListUI::OnHide() {
    Called("OnHide");
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideRight);
}
