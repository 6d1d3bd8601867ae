#include "data/DailyNewsData.h"

#include "app/Main.h"
#include "data/GamePlayer.h"
#include "zel/control/MyMsgBox.h"

bool DailyNewsData::reqAnswerInvite(uint8_t join, int inviterId, int8_t cityType) {
    if (m_bAnswerPending) return false;
    if (g_pMain != nullptr && g_pMain->GetMbx() != nullptr) g_pMain->GetMbx()->NonClose("请稍候……");
    if (g_pGamePlayer != nullptr) g_pGamePlayer->RecordReq("AnswerDailyCityReq", {join, inviterId, cityType});
    m_bAnswerPending = true;
    return true;
}

#define ROUTE_NEWS(Id, Name, Method)           \
    void DailyNewsData::Method(CG##Name*) { \
        m_sLastHandled = #Method;               \
        ++m_iHandled;                           \
    }
#include "data/GameMsgRoutes.def"
