// GamePlayer: what an alliance does together besides membership: the
// knock-out league (log, own match, bets), the city contest, the alliance
// shop, donations, the alliance task event and the records.
#include "app/Globals.h"
#include "base/Log.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer_social.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceLogPanel.h"
#include "ui/alliance/AllianceMatchMyPanel.h"
#include "ui/alliance/AllianceStationFightMemberScorePanel.h"
#include "ui/alliance/AllianceStationFightSendAwardPanel.h"
#include "ui/alliance/AllianceStationFightTeamPanel.h"
#include "ui/alliance/AllianceTaskPanel.h"
#include "ui/compete/ToplistPanel.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Picks the settlement test that Send applies: kLeague asks isInAllianceBalanceTm, kBoth asks
// isInAllianceBalanceTm2. The league senders pass kLeague, while the city contest, shop and
// donation senders pass kBoth.
enum Guard { kLeague, kBoth };

// The common sender: refused inside its settlement window and while its
// key is pending; the wait box follows the send.
template <class M>
void Send(GamePlayer& player, Guard guard, const char* key, M* raw) {
    // Takes ownership at once, so a request refused below is freed on return. Callers hand over a
    // freshly allocated object and must not touch it after the call.
    std::unique_ptr<M> req(raw);
    bool refused = guard == kBoth ? player.isInAllianceBalanceTm2() : player.isInAllianceBalanceTm();
    // Refusal is silent: the player gets no text and nothing is sent, so a caller cannot tell from
    // the call whether a request went out.
    if (refused) return;
    // The key must be the same string the matching reply handler gives to Take; with a different
    // spelling that handler finds no request and drops the reply.
    SendAfter(player, key, std::move(req));
}

}  // namespace

// ---- senders ----------------------------------------------------------------------

void GamePlayer::ReqGetAllianceMatchLog() {
    auto* req = new CGGetAllianceMatchLogReq();
    const bool fresh = m_pAllianceMatch->GetFreshData();
    // Season and round tell the server which log we already hold, and -1 in both asks for
    // everything. Holding season 3, round 2, we send 3 and 2; once the reply handler has set the
    // fresh flag on result 1, the next call sends -1 and -1.
    req->SetSeasonClient(fresh ? -1 : m_pAllianceMatch->GetSeason());
    req->SetRoundClient(fresh ? -1 : m_pAllianceMatch->GetRound());
    Send(*this, kLeague, "GetAllianceMatchLog", req);
}

void GamePlayer::ReqGetMyAllianceMatch() { Send(*this, kLeague, "GetMyAllianceMatch", new CGGetMyAllianceMatchReq()); }

void GamePlayer::ReqSetAllianceMatchBets(int64_t amount) {
    auto* req = new CGSetAllianceMatchBetsReq();
    // The amount travels as a double, which holds whole numbers exactly up to 2^53. The reply
    // handler turns it back into an int64_t to show the new stake.
    req->SetBets(static_cast<double>(amount));
    Send(*this, kLeague, "SetAllianceMatchBets", req);
}

void GamePlayer::reqAllianceStationFightMemberInfo(int page, int alliedId, int stationId) {
    auto* req = new CGAllianceStationFightMemberInfoReq();
    req->SetPage(static_cast<short>(page));
    req->SetAlliedId(alliedId);
    // The id is cut to 16 signed bits and read back as unsigned short when the reply arrives.
    // Station 40000 is stored as -25536 and comes back as 40000, so ids from 0 to 65535 survive
    // the round trip.
    req->SetStationId(static_cast<short>(stationId));
    Send(*this, kBoth, "CGAllianceStationFightMemberInfoReq", req);
}

void GamePlayer::reqAllianceStationFightMyInfo() {
    Send(*this, kBoth, "CGAllianceStationFightMyInfoReq", new CGAllianceStationFightMyInfoReq());
}

// The first of three paged lists for one station; this one and the two below differ in message
// type and key, and their replies fill separate parts of the same ToplistPanel. Separate keys let
// the three be pending side by side.
void GamePlayer::reqAllianceStationFightMainTls(int stationId, int page) {
    auto* req = new CGAllianceStationFightMainTlsReq();
    req->SetStationID(static_cast<short>(stationId));
    req->SetPage(static_cast<short>(page));
    Send(*this, kBoth, "CGAllianceStationFightMainTlsReq", req);
}

void GamePlayer::reqAllianceStationFightHelpTls(int stationId, int page) {
    auto* req = new CGAllianceStationFightHelpTlsReq();
    req->SetStationID(static_cast<short>(stationId));
    req->SetPage(static_cast<short>(page));
    Send(*this, kBoth, "CGAllianceStationFightHelpTlsReq", req);
}

void GamePlayer::reqAllianceStationFightAllPlayer(int stationId, int page) {
    auto* req = new CGAllianceStationFightAllPlayerReq();
    req->SetStationID(static_cast<short>(stationId));
    req->SetPage(static_cast<short>(page));
    Send(*this, kBoth, "CGAllianceStationFightAllPlayerReq", req);
}

void GamePlayer::reqAllianceMemberStationFightSign(int index) {
    auto* req = new CGAllianceMemberStationFightSignReq();
    // The index travels as one byte, so only 0 to 255 arrive unchanged; 256 would be sent as 0.
    req->SetIdx(static_cast<unsigned char>(index));
    Send(*this, kBoth, "CGAllianceMemberStationFightSignReq", req);
}

// Besides callers elsewhere, the kick reply handler uses this to reload the team after a helper
// has been removed.
void GamePlayer::reqAllianceStationFightGroup() {
    Send(*this, kBoth, "CGAllianceStationFightGroupReq", new CGAllianceStationFightGroupReq());
}

void GamePlayer::reqAllianceStationFightInvite(int leaderId) {
    auto* req = new CGAllianceStationFightInviteReq();
    req->SetBeInviteLeader(leaderId);
    Send(*this, kBoth, "CGAllianceStationFightInviteReq", req);
}

// Sent from the two buttons of the invitation box, with agree as 1 or 0. The flag is read back
// from the kept request when the reply comes, so 1 must go on meaning yes.
void GamePlayer::reqAllianceStationFightAnswer(int inviterId, int agree) {
    auto* req = new CGAllianceStationFightAnswerReq();
    req->SetInviter(inviterId);
    req->SetIsAgree(static_cast<unsigned char>(agree));
    Send(*this, kBoth, "CGAllianceStationFightAnswerReq", req);
}

void GamePlayer::reqAllianceStationFightQuitHelp() {
    Send(*this, kBoth, "CGAllianceStationFightQuitHelpReq", new CGAllianceStationFightQuitHelpReq());
}

void GamePlayer::reqAllianceStationFightKickHelp(int alliedId) {
    auto* req = new CGAllianceStationFightKickHelpReq();
    req->SetAlliedId(alliedId);
    Send(*this, kBoth, "CGAllianceStationFightKickHelpReq", req);
}

void GamePlayer::reqAllianceStationFightSendAward(int typeId, int playerId) {
    auto* req = new CGAllianceStationFightSendAwardReq();
    req->SetTypeID(static_cast<unsigned char>(typeId));
    req->SetPlayerID(playerId);
    Send(*this, kBoth, "CGAllianceStationFightSendAwardReq", req);
}

// Asks for the data of the award panel. It is also sent again after each successful hand-out, so
// the panel shows the state after the award.
void GamePlayer::reqAllianceStationFightAward() {
    Send(*this, kBoth, "CGAllianceStationFightAwardReq", new CGAllianceStationFightAwardReq());
}

void GamePlayer::reqAllianceStoreGoods() { Send(*this, kBoth, "CGAllianceStoreGoodsReq", new CGAllianceStoreGoodsReq()); }

void GamePlayer::reqAllianceStoreBuyGood(int goodsId) {
    auto* req = new CGAllianceStoreBuyGoodReq();
    // Narrowed to 16 bits; the purchase reply handler reads the id back from this request as
    // unsigned short to tell the panel which item was bought.
    req->SetGoodsID(static_cast<short>(goodsId));
    Send(*this, kBoth, "CGAllianceStoreBuyGoodReq", req);
}

void GamePlayer::reqAllianceDonate() { Send(*this, kBoth, "CGAllianceDonateReq", new CGAllianceDonateReq()); }

// Shares its reply handling with reqAllianceDonate: both answers end in setAllianceActiveAndCount
// on the detail panel.
void GamePlayer::reqAllianceMemberDonate(int kind) {
    auto* req = new CGAllianceMemberDonateReq();
    req->SetType(static_cast<short>(kind));
    Send(*this, kBoth, "CGAllianceMemberDonateReq", req);
}

namespace {

// The task senders show the wait box before sending.
template <class M>
void SendTask(GamePlayer& player, const char* key, M* raw) {
    // Owns the request until Keep takes it over, so the early return below frees it.
    std::unique_ptr<M> req(raw);
    // A request still stored under the key blocks a second one, so repeated taps send once. Only
    // the isInAllianceBalanceTm test applies here, as with kLeague in Send.
    if (player.isInAllianceBalanceTm() || player.__fReq(key) != nullptr) return;
    Wait("请稍后……");
    player.SendMsg(req.get());
    // Ownership moves last: SendMsg needs the object alive, and release stops the unique_ptr from
    // deleting what is now kept under the key for the reply handler.
    Keep(player, key, req.release());
}

}  // namespace

void GamePlayer::reqAllianceTaskInfo() { SendTask(*this, "CGAllianceTaskInfoReq", new CGAllianceTaskInfoReq()); }

void GamePlayer::reqAllianceTaskTopList(int page) {
    auto* req = new CGAllianceTaskTopListReq();
    CGAlliedInfoNotice* own = m_pAlliance->GetAin();
    // Without alliance info of our own, 0 is sent in place of an id, which avoids reading through
    // a null pointer.
    req->SetMyAlliedID(own != nullptr ? own->GetAlliedID() : 0);
    req->SetPage(static_cast<unsigned char>(page));
    SendTask(*this, "CGAllianceTaskTopListReq", req);
}

void GamePlayer::reqAllianceSendAwardLog() {
    if (isInAllianceBalanceTm()) return;
    // The request lives on the stack and this function gives it no key. The reply handler
    // accordingly asks for no stored request and just closes the wait box.
    CGAllianceSendAwardLogReq req;
    SendBare(*this, req, "请稍后……");
}

void GamePlayer::reqAllianceStoreBuyLog(int page) {
    if (isInAllianceBalanceTm()) return;
    CGAllianceStoreBuyLogReq req;
    // Unlike the other page numbers in these senders, this one is passed on without a narrowing
    // cast.
    req.SetPage(page);
    SendBare(*this, req, "请稍后……");
}

// ---- the league ----------------------------------------------------------------------

void GamePlayer::onMsgGetAllianceMatchLogRes(CGGetAllianceMatchLogRes* msg) {
    // The null test comes first, so an empty message leaves the pending request alone. A reply
    // with no request waiting under the key is dropped, a pattern the other keyed handlers follow
    // too.
    if (msg == nullptr || Take<CGGetAllianceMatchLogReq>(*this, "GetAllianceMatchLog") == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        // Clearing the flag makes the next request send the season and round we hold instead of
        // -1. The log is stored before the panel is refreshed, so a panel reading m_pAllianceMatch
        // during the refresh finds the new data.
        m_pAllianceMatch->SetFreshData(false);
        m_pAllianceMatch->SetAllLog(*msg);
        With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->FreshMatchUI(msg); });
    } else {
        // 1: the server lost track of what we hold; ask for everything next time.
        m_pAllianceMatch->SetFreshData(res == 1);
    }
}

void GamePlayer::onMsgGetMyAllianceMatchRes(CGGetMyAllianceMatchRes* msg) {
    if (msg == nullptr || Take<CGGetMyAllianceMatchReq>(*this, "GetMyAllianceMatch") == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Open(&MainPanel::OnShowAllianceMatchMyPanel, msg);
}

void GamePlayer::onMsgSetAllianceMatchBetsRes(CGSetAllianceMatchBetsRes* msg) {
    if (msg == nullptr) return;
    // The request is kept in a variable because the stake shown below is taken from it, not from
    // the reply.
    auto req = Take<CGSetAllianceMatchBetsReq>(*this, "SetAllianceMatchBets");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The stake is written into the panel only if the bet belongs to the match we hold. If we hold
    // season 3, round 2 and the reply says season 3, round 3, the bet still counted, but the
    // player is told to reopen the panel instead.
    if (msg->GetSeason() == m_pAllianceMatch->GetSeason() && msg->GetRound() == m_pAllianceMatch->GetRound()) {
        const int64_t bets = SafeNum::ToInt<int64_t>(req->GetBets());
        With(&MainPanel::GetAllianceMatchMyPanel, [bets](AllianceMatchMyPanel* p) { p->SetChgBets(bets); });
        Ok("下注成功");
    } else {
        Ok("下注成功，请重开此界面查看");
    }
}

// ---- the city contest -----------------------------------------------------------------

void GamePlayer::onMsgAllianceStationFightMemberInfoRes(CGAllianceStationFightMemberInfoRes* msg) {
    if (msg == nullptr) return;
    // Kept because the station id for the score panel comes from the request.
    auto req = Take<CGAllianceStationFightMemberInfoReq>(*this, "CGAllianceStationFightMemberInfoReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    MainPanel* ui = UiRoot();
    if (ui == nullptr) return;
    AllianceStationFightMemberScorePanel* scores = ui->getASFMemberScorePanel();
    // Shown only when missing or hidden, so paging through an open panel does not reopen it. The
    // panel is then fetched anew below, since the pointer read above may have been null before
    // this call.
    if (scores == nullptr || !scores->isVisible()) ui->OnShowASFMemberScorePanel();
    const int station = static_cast<unsigned short>(req->GetStationId());
    With(&MainPanel::getASFMemberScorePanel,
         [msg, station](AllianceStationFightMemberScorePanel* p) { p->Fresh(msg, station); });
}

void GamePlayer::onMsgAllianceStationFightMyInfoRes(CGAllianceStationFightMyInfoRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightMyInfoReq>(*this, "CGAllianceStationFightMyInfoReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->refreshAllianceStationFight(msg); });
}

void GamePlayer::onMsgAllianceStationFightMainTlsRes(CGAllianceStationFightMainTlsRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightMainTlsReq>(*this, "CGAllianceStationFightMainTlsReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GettoplistPanel, [msg](ToplistPanel* p) { p->setASFMainData(msg); });
}

void GamePlayer::onMsgAllianceStationFightHelpTlsRes(CGAllianceStationFightHelpTlsRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightHelpTlsReq>(*this, "CGAllianceStationFightHelpTlsReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GettoplistPanel, [msg](ToplistPanel* p) { p->setASFHelpData(msg); });
}

void GamePlayer::onMsgAllianceStationFightAllPlayerRes(CGAllianceStationFightAllPlayerRes* msg) {
    if (msg == nullptr ||
        Take<CGAllianceStationFightAllPlayerReq>(*this, "CGAllianceStationFightAllPlayerReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GettoplistPanel, [msg](ToplistPanel* p) { p->setASFPlayerData(msg); });
}

void GamePlayer::onMsgAllianceMemberStationFightSignRes(CGAllianceMemberStationFightSignRes* msg) {
    if (msg == nullptr ||
        Take<CGAllianceMemberStationFightSignReq>(*this, "CGAllianceMemberStationFightSignReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("报名成功！");
    // Signing up changes our standing in the contest, so the detail panel is told to check its
    // contest view again.
    With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->checkFreshAsf(); });
}

void GamePlayer::onMsgAllianceStationFightGroupRes(CGAllianceStationFightGroupRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightGroupReq>(*this, "CGAllianceStationFightGroupReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The panel is opened before the team is handed over, because the getter used next may have
    // nothing to return until it has been shown.
    Open(&MainPanel::OnShowASFTeamPanel, 0);
    With(&MainPanel::GetASFTeamPanel, [msg](AllianceStationFightTeamPanel* p) { p->setCurTeam(msg); });
}

void GamePlayer::onMsgAllianceStationFightInviteRes(CGAllianceStationFightInviteRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightInviteReq>(*this, "CGAllianceStationFightInviteReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else Ok("邀请已发出");
}

void GamePlayer::onMsgAllianceStationFightInviteNotice(CGAllianceStationFightInviteNotice* msg) {
    if (msg == nullptr || m_iStationFightInvite != 0) return;  // one request on screen at a time
    // A non-zero id marks the question as open until a button is pressed. While inviter 501 is on
    // screen, a notice from 502 is dropped, not queued.
    m_iStationFightInvite = msg->GetInviter();
    if (MyMsgBox* box = MsgBox()) {
        box->YesOrNo(this, Fmt("“%s”请求与你结盟\n你的联盟将会成为他的协助者。", msg->GetRaName().c_str()).c_str(),
                     engine::handler(&GamePlayer::onAsfAnswerAgree), engine::handler(&GamePlayer::onAsfAnswerRefruse),
                     "同意", "拒绝", nullptr);
    }
}

void GamePlayer::onAsfAnswerAgree(engine::Ref*) {
    // The id is copied before the field is cleared: clearing lets the next invitation through, and
    // the copy is still needed for the answer. The refusing handler below does the same and sends
    // 0 instead of 1.
    int inviter = m_iStationFightInvite;
    m_iStationFightInvite = 0;
    if (inviter > 0) reqAllianceStationFightAnswer(inviter, 1);
}

void GamePlayer::onAsfAnswerRefruse(engine::Ref*) {
    int inviter = m_iStationFightInvite;
    m_iStationFightInvite = 0;
    if (inviter > 0) reqAllianceStationFightAnswer(inviter, 0);
}

void GamePlayer::onMsgAllianceStationFightAnswerRes(CGAllianceStationFightAnswerRes* msg) {
    if (msg == nullptr) return;
    // The choice is read from our own request. Agreeing makes the detail panel check its contest
    // view; a refusal that went through changes nothing on screen.
    auto req = Take<CGAllianceStationFightAnswerReq>(*this, "CGAllianceStationFightAnswerReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else if (req->GetIsAgree() == 1) With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->checkFreshAsf(); });
}

void GamePlayer::onMsgAllianceStationFightQuitHelpRes(CGAllianceStationFightQuitHelpRes* msg) {
    if (msg == nullptr ||
        Take<CGAllianceStationFightQuitHelpReq>(*this, "CGAllianceStationFightQuitHelpReq") == nullptr)
        return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The team panel is closed first, as we no longer belong to the team it shows; then the detail
    // panel checks its contest view.
    Open(&MainPanel::OnHideASFTeamPanel);
    With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->checkFreshAsf(); });
}

void GamePlayer::onMsgAllianceStationFightKickHelpRes(CGAllianceStationFightKickHelpRes* msg) {
    if (msg == nullptr ||
        Take<CGAllianceStationFightKickHelpReq>(*this, "CGAllianceStationFightKickHelpReq") == nullptr)
        return;
    // On success the team is requested again, and that reply opens the team panel with the current
    // list, so nothing is removed locally.
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else reqAllianceStationFightGroup();
}

void GamePlayer::onMsgAllianceStationFightAwardRes(CGAllianceStationFightAwardRes* msg) {
    if (msg == nullptr || Take<CGAllianceStationFightAwardReq>(*this, "CGAllianceStationFightAwardReq") == nullptr)
        return;
    const int res = Res(msg->GetRes());
    // Results 0 and 1 both open the panel with the reply's data; any other code shows an error and
    // leaves the panels as they are.
    if (res != 0 && res != 1) {
        ShowError(res);
        return;
    }
    Open(&MainPanel::OnShowASFSendAwardPanel);
    With(&MainPanel::getASFSendAwardPanel, [msg](AllianceStationFightSendAwardPanel* p) { p->Fresh(msg); });
}

void GamePlayer::onMsgAllianceStationFightSendAwardRes(CGAllianceStationFightSendAwardRes* msg) {
    if (msg == nullptr ||
        Take<CGAllianceStationFightSendAwardReq>(*this, "CGAllianceStationFightSendAwardReq") == nullptr)
        return;
    const int res = Res(msg->GetRes());
    // After a hand-out the award data is requested again, and its reply refills the panel. That
    // request has its own key, so the one just answered does not block it. Code 2 gets its own
    // text, other codes the general error.
    if (res == 0) {
        Hud("发奖成功");
        reqAllianceStationFightAward();
    } else if (res == 2) {
        Ok("奖励发放失败");
    } else {
        ShowError(res);
    }
}

void GamePlayer::onMsgAllianceStationFightWinLastNotice(CGAllianceStationFightWinLastNotice* msg) {
    if (msg == nullptr || msg->GetPList() == nullptr) return;
    GameSceneLayer* views = g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr;
    // The cast gives null when there is no scene layer or when the current map layer is not a
    // ChinaMap. The loop then draws nothing, and the notice is not stored for later.
    auto* map = dynamic_cast<ChinaMap*>(views != nullptr ? views->GetMapLayer() : nullptr);
    for (int i = 0; i < msg->GetListLen(); ++i) {
        // Entries of the list may be null, so each is tested before use.
        CGAllianceStationFightWinLastElement* e = msg->GetPList()[i];
        if (e != nullptr && map != nullptr)
            map->ShowStationHead(e->GetLeaderID(), static_cast<unsigned short>(e->GetStationID()), e->GetRaName());
    }
}

// ---- shop and donations -----------------------------------------------------------------

void GamePlayer::onMsgAllianceStoreGoodsRes(CGAllianceStoreGoodsRes* msg) {
    if (msg == nullptr || Take<CGAllianceStoreGoodsReq>(*this, "CGAllianceStoreGoodsReq") == nullptr) return;
    // There is no return here on purpose of the flow: after the text, the reply is still handed to
    // the panel, so setAlliedStore must cope with a refused result as well.
    if (Res(msg->GetRes()) != 0) Ok("只有参加了上一届城市争夺赛的联盟才会刷新商品！");
    With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->setAlliedStore(msg); });
}

void GamePlayer::onMsgAllianceStoreBuyGoodRes(CGAllianceStoreBuyGoodRes* msg) {
    if (msg == nullptr) return;
    // The reply is matched with our request to learn which item was bought; the id is widened as
    // unsigned, undoing the cast to short in the sender.
    auto req = Take<CGAllianceStoreBuyGoodReq>(*this, "CGAllianceStoreBuyGoodReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->buyOkFreshStore(static_cast<unsigned short>(req->GetGoodsID())); });
}

void GamePlayer::onMsgAllianceDonateRes(CGAllianceDonateRes* msg) {
    if (msg == nullptr || Take<CGAllianceDonateReq>(*this, "CGAllianceDonateReq") == nullptr) return;
    // The count is read as an unsigned 16-bit value, so a stored -25536 shows as 40000 and not as
    // a negative number.
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->setAllianceActiveAndCount(msg->GetActive(), static_cast<unsigned short>(msg->GetAllCount())); });
}

void GamePlayer::onMsgAllianceMemberDonateRes(CGAllianceMemberDonateRes* msg) {
    if (msg == nullptr || Take<CGAllianceMemberDonateReq>(*this, "CGAllianceMemberDonateReq") == nullptr) return;
    // 4900 is the one refusal worth a text; every other answer carries the
    // current figures.
    if (Res(msg->GetRes()) == 4900) ShowError(4900);
    else With(&MainPanel::GetallianceDetailPanel, [&](AllianceDetailPanel* p) { p->setAllianceActiveAndCount(msg->GetActive(), static_cast<unsigned short>(msg->GetAllCount())); });
}

// ---- the task event and the records ------------------------------------------------------

void GamePlayer::onMsgAllianceTaskInfoRes(CGAllianceTaskInfoRes* msg) {
    if (msg == nullptr || Take<CGAllianceTaskInfoReq>(*this, "CGAllianceTaskInfoReq") == nullptr) return;
    // A refusal says so first; the opening state is read whatever the result.
    if (Res(msg->GetRes()) != 0) Ok("活动未开始");
    if (msg->GetOpenSt() != 0) {
        // Opened first and filled second, so that the getter has a panel to return when the data
        // is handed over.
        Open(&MainPanel::OnShowAllianceTaskPanel);
        With(&MainPanel::getAllianceTaskPanel, [msg](AllianceTaskPanel* p) { p->Fresh(msg); });
    } else {
        Ok("活动未开始。");
    }
}

void GamePlayer::onMsgAllianceTaskTopListRes(CGAllianceTaskTopListRes* msg) {
    if (msg == nullptr || Take<CGAllianceTaskTopListReq>(*this, "CGAllianceTaskTopListReq") == nullptr) return;
    // The result code is not looked at; the list goes to the panel as it came.
    With(&MainPanel::getAllianceTaskPanel, [msg](AllianceTaskPanel* p) { p->FreshTopList(msg); });
}

void GamePlayer::onMsgAllianceSendAwardLogRes(CGAllianceSendAwardLogRes* msg) {
    if (msg == nullptr) return;
    // The sender left no keyed request, so there is nothing to take and the wait box is closed
    // here by hand.
    CloseWait();
    With(&MainPanel::getAllianceLogPanel, [msg](AllianceLogPanel* p) { p->Fresh(msg); });
}

void GamePlayer::onMsgAllianceStoreBuyLogRes(CGAllianceStoreBuyLogRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    // Both record replies go to the same log panel; the type of the message decides which Fresh
    // runs.
    With(&MainPanel::getAllianceLogPanel, [msg](AllianceLogPanel* p) { p->Fresh(msg); });
}
