#include "ui/shop/MainQuestLabel.h"

#include <vector>

#include "data/GamePlayer.h"
#include "zel/net/msg/CGMsgs.h"

MainQuestLabel* MainQuestLabel::create() { return engine::createObject<MainQuestLabel>(); }

void MainQuestLabel::Refresh() {
    ++m_iRefresh;
    m_iQuestId = -1;
    if (g_pGamePlayer == nullptr) return;
    std::vector<CGMissionListElement*> normal;
    g_pGamePlayer->GetNormalQuestVec(normal);
    if (!normal.empty()) m_iQuestId = static_cast<unsigned short>(normal[0]->GetMissionTypeID());
}
