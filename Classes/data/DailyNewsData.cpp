#include "data/DailyNewsData.h"

#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The name the answer is kept and recorded under.
const char* const kAnswerKey = "AnswerDailyCityReq";

MyMsgBox* Mbx() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }

}  // namespace

DailyNewsData::DailyNewsData() = default;

DailyNewsData::~DailyNewsData() = default;

void DailyNewsData::SetAnswerPending(bool pending) {
    if (!pending) m_pPendingAnswer.reset();
}

bool DailyNewsData::reqAnswerInvite(uint8_t join, int inviterId, int8_t cityType) {
    if (m_pPendingAnswer != nullptr) return false;
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || player->getDailyNewsData() != this) {
        engine::log("DailyNewsData : answer to %d not sent, no game state", inviterId);
        return false;
    }
    // Before the tutorial is passed the tutorial answers; after, only a live
    // connection can. Without either no reply would ever close the wait box.
    if (player->IsPassGuide() != 0 && !player->HasLiveSocket()) {
        engine::log("DailyNewsData : answer to %d not sent, no connection", inviterId);
        return false;
    }
    if (MyMsgBox* box = Mbx()) box->NonClose("请稍候……");
    CGAnswerDailyCityReq req;
    req.SetIsJoin(join);
    req.SetPlayerID(inviterId);
    req.SetDctype(static_cast<unsigned char>(cityType));
    // Pending before it goes out: the tutorial may answer inside the send.
    // What is sent is a copy, so such a reply cannot free it under the send.
    m_pPendingAnswer.reset(new CGAnswerDailyCityReq(req));
    player->RecordReq(kAnswerKey, {join, inviterId, cityType});
    player->SendMsg(&req);
    return true;
}

void DailyNewsData::onMsgAnswerDailyCityRes(CGAnswerDailyCityRes* msg) {
    std::unique_ptr<CGAnswerDailyCityReq> req(std::move(m_pPendingAnswer));
    if (req == nullptr) {
        engine::log("DailyNewsData : answer reply without a pending answer, ignored");
        return;
    }
    MyMsgBox* box = Mbx();
    // Only the box of the answered invitation closes, never whatever box
    // happens to be on top by now.
    if (box != nullptr) box->CloseDailyCityAnswerBox();
    GamePlayer* player = g_pGamePlayer;
    int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : -1;
    if (res != 0) {
        if (msg == nullptr) engine::log("DailyNewsData : empty answer reply");
        else if (player != nullptr) player->ShowErrorFlyMsg(res);
    } else if (req->GetIsJoin() != 0) {
        if (box != nullptr) box->clearDailyCityInviteData();
        if (g_pMain != nullptr) g_pMain->ShowHudTxt("成功加入队伍");
    } else {
        if (g_pMain != nullptr) g_pMain->ShowHudTxt("成功拒绝邀请");
    }
    if (box != nullptr) box->tryGetNextDailyCityInviter();
}

#define ROUTE_NEWS(Id, Name, Method)        \
    void DailyNewsData::Method(CG##Name*) { \
        m_sLastHandled = #Method;           \
        ++m_iHandled;                       \
    }
#define ROUTE_NEWS_BUILT(Id, Name, Method)
#include "data/GameMsgRoutes.def"
