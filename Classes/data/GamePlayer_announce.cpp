// GamePlayer: system announcements (a lottery jackpot also feeds the
// lottery's jackpot list).
#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/PlayerScreens.h"
#include "data/SystemAnnounceData.h"
#include "ui/shop/LotteryPanel.h"
#include "zel/net/msg/CGMsgs.h"

namespace {
const int kLotteryJackpotType = 100;
}

void GamePlayer::OnMsgSystemAnnounceNotice(CGSystemAnnounceNotice* msg) {
    if (msg == nullptr) return;
    // Every type goes to m_pSysAnn; the type test follows it.
    if (m_pSysAnn != nullptr) m_pSysAnn->SetSan(*msg);
    if (static_cast<unsigned short>(msg->GetSysAnnTypeID()) != kLotteryJackpotType || m_pLottery == nullptr) return;
    // The jackpot list gets an entry with its own copies of the parameters, so it does not rest on
    // the notice's list after dispatch.
    auto* entry = new CGLotteryJackpotInfoListElement();
    entry->SetSysAnnTypeID(msg->GetSysAnnTypeID());
    // A null list counts as length 0, so the loop never indexes it.
    const int n = msg->GetPParamList() != nullptr ? msg->GetParamListLen() : 0;
    if (n > 0) {
        auto** params = new CGSysAnnParamListElement*[n];
        for (int i = 0; i < n; ++i) {
            CGSysAnnParamListElement* from = msg->GetPParamList()[i];
            // A null element becomes a default one, so n stays the true length and the later
            // parameters keep their index.
            params[i] = from != nullptr ? new CGSysAnnParamListElement(*from) : new CGSysAnnParamListElement();
        }
        entry->SetPParamList(params);
        entry->SetParamListLen(n);
    }
    m_pLottery->AddJackpot(entry);
    if (UiRoot() != nullptr && UiRoot()->GetLotteryPanel() != nullptr) {
        UiRoot()->GetLotteryPanel()->RefreshMsg();
    }
}
