/*
 * Runs the daily-city event on the client: invitations, the two parties, their scores and the
 * award claims. Notices replace or update the party lists, and the score methods compute from
 * those lists on each call, so no total is stored that could go out of date. An invitation answer
 * is tracked in m_pPendingAnswer, while invites and award claims are kept with the player under a
 * key through SendKept and TakeKept. Replies to those requests act only when their request is
 * still held. The party entries are owned here, so lists from GetMembers hold valid pointers only
 * until the next full notice or clearData.
 */
#include "data/DailyNewsData.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/compete/DailyCityPanel.h"
#include "util/SafeNum.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The name the answer is kept and recorded under.
const char* const kAnswerKey = "AnswerDailyCityReq";

}  // namespace

DailyNewsData::DailyNewsData() = default;

DailyNewsData::~DailyNewsData() { clearData(); }

void DailyNewsData::SetAnswerPending(bool pending) {
    if (!pending) m_pPendingAnswer.reset();
}

bool DailyNewsData::reqAnswerInvite(uint8_t join, int inviterId, int8_t cityType) {
    // One answer at a time: the reply is matched to the pending answer by its presence alone.
    if (m_pPendingAnswer != nullptr) return false;
    GamePlayer* player = g_pGamePlayer;
    // Only the object held by the current player may send, since the reply has to find the pending
    // answer here.
    if (player == nullptr || player->getDailyNewsData() != this) {
        engine::log("DailyNewsData : answer to %d not sent, no game state", inviterId);
        return false;
    }
    // Before the tutorial is passed nothing answers it (the tutorial drops
    // it); after, only a live connection can. Without one no reply would
    // ever close the wait box.
    if (player->IsPassGuide() == 0) {
        engine::log("DailyNewsData : answer to %d not sent during the tutorial", inviterId);
        return false;
    }
    if (!player->HasLiveSocket()) {
        engine::log("DailyNewsData : answer to %d not sent, no connection", inviterId);
        return false;
    }
    // Opened only after every check has passed, so a refused call leaves no wait box behind.
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
    CGAnswerDailyCityReq req;
    req.SetIsJoin(join);
    req.SetPlayerID(inviterId);
    req.SetDctype(static_cast<unsigned char>(cityType));
    // Pending before it goes out, as a copy of what is sent.
    m_pPendingAnswer.reset(new CGAnswerDailyCityReq(req));
    player->RecordReq(kAnswerKey, {join, inviterId, cityType});
    player->SendMsg(&req);
    return true;
}

void DailyNewsData::onMsgAnswerDailyCityRes(CGAnswerDailyCityRes* msg) {
    // Moving it out first clears the pending state, so the next inviter fetched at the end can be
    // answered at once.
    std::unique_ptr<CGAnswerDailyCityReq> req(std::move(m_pPendingAnswer));
    if (req == nullptr) {
        engine::log("DailyNewsData : answer reply without a pending answer, ignored");
        return;
    }
    MyMsgBox* box = MsgBox();
    // Only the box of the answered invitation closes, never whatever box
    // happens to be on top by now.
    if (box != nullptr) box->CloseDailyCityAnswerBox();
    GamePlayer* player = g_pGamePlayer;
    // A real code is 0 to 65535 after the cast, so -1 can only mean an empty reply.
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
    // Reached after success, refusal and error alike, so a failed answer does not hold up the
    // other invitations. After a join the invitation data has been cleared before this call.
    if (box != nullptr) box->tryGetNextDailyCityInviter();
}

// ---- the parties --------------------------------------------------------------------

namespace {

// Appends deep copies and skips null entries, so the message keeps its own elements. Callers empty
// the party first, or old members would stay.
void Copy(std::vector<CGDailyCityPlayerListElement*>& party, CGDailyCityPlayerListElement* const* list, int n) {
    for (int i = 0; list != nullptr && i < n; ++i)
        if (list[i] != nullptr) party.push_back(new CGDailyCityPlayerListElement(*list[i]));
}

void Free(std::vector<CGDailyCityPlayerListElement*>& party) {
    for (CGDailyCityPlayerListElement* e : party) delete e;
    party.clear();
}

// Gives 0 while no player info is there.
int OwnId() {
    return g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
               ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
               : 0;
}

}  // namespace

const std::vector<CGDailyCityPlayerListElement*>& DailyNewsData::GetMembers(int kind) const {
    // A static empty list, so that a reference can be returned for an unknown kind.
    static const std::vector<CGDailyCityPlayerListElement*> none;
    if (kind == DAILY_CITY_TYPE1) return m_vParty1;
    return kind == DAILY_CITY_TYPE2 ? m_vParty2 : none;
}

int DailyNewsData::getStationId(int kind, int which) const {
    if (kind == DAILY_CITY_TYPE1) return m_iStationId;
    // Any kind other than the first is answered from the overseas pair.
    return which == 1 ? m_iStationId22 : m_iStationId21;
}

// The award number is the highest stage claimed: with 3, stages 1 to 3 count as claimed and stage
// 4 does not.
bool DailyNewsData::isAwardGetted(int kind, int stage) const { return GetAwardNum(kind) >= stage; }

int DailyNewsData::getProgress(int playerId, int kind) const {
    for (const CGDailyCityPlayerListElement* e : GetMembers(kind))
        if (e->GetPlayerID() == playerId) return SafeNum::ToInt<unsigned short>(e->GetNum());
    return 0;
}

// Walks the steps and keeps the last score reached. With steps 10, 20, 30 scoring 1, 3, 5, an
// amount of 25 gives 3. The break relies on the steps being in rising order of Progress.
int DailyNewsData::calcDailyScore(int amount, int kind) {
    const std::vector<StaticDailyCityScoreBean*>* steps = StaticMgr::getStaticDailyCityScoreVec(kind);
    int score = 0;
    if (steps == nullptr) return 0;
    for (const StaticDailyCityScoreBean* step : *steps) {
        if (step == nullptr) continue;
        if (amount < step->Progress) break;
        score = step->Score;
    }
    return score;
}

int DailyNewsData::getTotalPoint(int kind) const {
    int total = 0;
    // Each member's amount is scored before adding, so two members with 5 each do not reach a step
    // at 10 together.
    for (const CGDailyCityPlayerListElement* e : GetMembers(kind))
        total += calcDailyScore(SafeNum::ToInt<unsigned short>(e->GetNum()), kind);
    return total;
}

bool DailyNewsData::canGetAward(int kind) const {
    // A player who has not scored gets nothing, however high the party's total is.
    if (calcDailyScore(getProgress(OwnId(), kind), kind) == 0) return false;
    const std::vector<StaticDailyCityAwardBean*>* stages = StaticMgr::getStaticDailyCityAwardVec(kind);
    if (stages == nullptr || stages->empty() || stages->front() == nullptr) return false;
    // Only the first stage is tested, and claimed stages are not looked at; isAwardGetted answers
    // that.
    return getTotalPoint(kind) >= stages->front()->Threshold;
}

void DailyNewsData::getTeammate(std::vector<int>& members, int kind) const {
    const int own = OwnId();
    for (const CGDailyCityPlayerListElement* e : GetMembers(kind))
        if (e->GetPlayerID() != own) members.push_back(e->GetPlayerID());
}

void DailyNewsData::clearData() {
    Free(m_vParty1);
    Free(m_vParty2);
}

void DailyNewsData::Redraw() const {
    MainPanel* ui = UiRoot();
    DailyCityPanel* panel = ui != nullptr ? ui->getDailyCityPanel() : nullptr;
    // A hidden or detached panel is left alone.
    if (panel != nullptr && panel->isVisible() && panel->getParent() != nullptr) panel->refresh();
}

// ---- requests ----------------------------------------------------------------------------

namespace {

template <class M>
bool SendKept(const char* key, M* raw) {
    // Takes ownership at once, so the request is freed when it cannot be sent.
    std::unique_ptr<M> req(raw);
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || player->__fReq(key) != nullptr) return false;
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
    player->SendMsg(req.get());
    // Ownership passes to the player only after sending; TakeKept later returns it to a handler,
    // which frees it.
    player->KeepReq(key, req.release());
    return true;
}

template <class M>
std::unique_ptr<M> TakeKept(const char* key) {
    GamePlayer* player = g_pGamePlayer;
    // Without a player the result is empty, so a handler that gets a request back can use
    // g_pGamePlayer without testing it.
    return std::unique_ptr<M>(player != nullptr ? static_cast<M*>(player->TakeReply(key)) : nullptr);
}

}  // namespace

void DailyNewsData::reqDailyInvite(int playerId, int kind) {
    auto* req = new CGDailyCityInviteReq();
    req->SetPlayerID(playerId);
    req->SetDctype(static_cast<unsigned char>(kind));
    SendKept("DailyCityInviteReq", req);
}

void DailyNewsData::reqGetDailyCityAward(int kind) {
    auto* req = new CGGetDailyCityAwardReq();
    req->SetDctype(static_cast<unsigned char>(kind));
    SendKept("GetDailyCityAwardReq", req);
}

void DailyNewsData::onMsgDailyCityInviteRes(CGDailyCityInviteRes* msg) {
    if (msg == nullptr || TakeKept<CGDailyCityInviteReq>("DailyCityInviteReq") == nullptr) return;
    int res = static_cast<unsigned short>(msg->GetRes());
    if (res != 0) g_pGamePlayer->ShowError(res);
    else if (g_pMain != nullptr) g_pMain->ShowHudTxt("发送邀请成功");
}

void DailyNewsData::onMsgGetDailyCityAwardRes(CGGetDailyCityAwardRes* msg) {
    if (msg == nullptr) return;
    auto req = TakeKept<CGGetDailyCityAwardReq>("GetDailyCityAwardReq");
    if (req == nullptr) return;
    int res = static_cast<unsigned short>(msg->GetRes());
    if (res != 0) {
        g_pGamePlayer->ShowError(res);
        return;
    }
    // The reply's number belongs to the kind that was asked for, so the kept request picks the
    // counter.
    if (req->GetDctype() == DAILY_CITY_TYPE2) m_iAwardNum2 = msg->GetAwardnum();
    else m_iAwardNum1 = msg->GetAwardnum();
    MainPanel* ui = UiRoot();
    if (DailyCityPanel* panel = ui != nullptr ? ui->getDailyCityPanel() : nullptr) panel->freshAwardState();
}

// ---- notices ---------------------------------------------------------------------------------

void DailyNewsData::onMsgDailyCityInviteNotice(CGDailyCityInviteNotice* msg) {
    if (msg == nullptr) return;
    if (MyMsgBox* box = MsgBox()) box->TipDailyCityInvite(msg->GetPlayerID(), static_cast<int8_t>(msg->GetDctype()));
}

void DailyNewsData::onMsgDailyCityNotice(CGDailyCityNotice* msg) {
    if (msg == nullptr) return;
    const int kind = msg->GetDctype();
    // Kind 0 refreshes both parties; any other kind touches just its own and leaves the other
    // list, stations and award number as they were.
    if (kind == 0 || kind == DAILY_CITY_TYPE1) {
        Free(m_vParty1);
        m_iStationId = static_cast<unsigned short>(msg->GetStationID());
        m_iAwardNum1 = msg->GetAwardnum1();
        Copy(m_vParty1, msg->GetPList(), msg->GetListLen());
    }
    if (kind == 0 || kind == DAILY_CITY_TYPE2) {
        Free(m_vParty2);
        m_iStationId21 = static_cast<unsigned short>(msg->GetStationID21());
        m_iStationId22 = static_cast<unsigned short>(msg->GetStationID22());
        m_iAwardNum2 = msg->GetAwardnum2();
        Copy(m_vParty2, msg->GetPList2(), msg->GetList2Len());
    }
    Redraw();
}

void DailyNewsData::onMsgDailyCityNumNotice(CGDailyCityNumNotice* msg) {
    if (msg == nullptr) return;
    const int kind = msg->GetDctype();
    // Tested first because Party returns the first party for any kind but 2, and an unknown kind
    // would change the wrong list.
    if (kind != DAILY_CITY_TYPE1 && kind != DAILY_CITY_TYPE2) {
        engine::log("DailyNewsData : count notice of unknown kind %d ignored", kind);
        return;
    }
    // The notice carries the count of the member it names: that member's
    // entry takes it wherever it stands in the party, not only when it is
    // the first one (a teammate's progress would otherwise never move).
    for (CGDailyCityPlayerListElement* e : Party(kind)) {
        if (e->GetPlayerID() == msg->GetPlayerId()) {
            e->SetNum(msg->GetNum());
            break;
        }
    }
    Redraw();
}

void DailyNewsData::onMsgDailyCityStationChgNotice(CGDailyCityStationChgNotice* msg) {
    if (msg == nullptr) return;
    // The old members belong to the former stations, so both lists stay empty until a full notice
    // brings new ones.
    clearData();
    m_iStationId = static_cast<unsigned short>(msg->GetStationId());
    m_iStationId21 = static_cast<unsigned short>(msg->GetStationID21());
    m_iStationId22 = static_cast<unsigned short>(msg->GetStationID22());
    Redraw();
}
