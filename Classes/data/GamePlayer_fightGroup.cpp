// GamePlayer: fight groups (the own group, invitations, members joining and
// leaving, the ranking and hall-of-fame pages, opponents, the honour shop).
#include "app/Globals.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer_social.h"
#include "static/StaticMgr.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupTopListPanel.h"

using namespace social;

namespace {

// The client shows the season's days two hours after the server's StartTm.
const double kStartTmShiftMs = 7200000.0;

// Requests sent this way leave no pending key, so a repeated call sends again. Their reply
// handlers have no request to take and call CloseWait themselves, before looking at the result, so
// that an error does not leave the wait box up.
template <class M>
void SendNoKey(GamePlayer& player, M& req) {
    SendBare(player, req, "请稍后……");
}

// Redraws the group panel and (with both) the ranking, for those that exist.
void Fresh(int flag, bool ranking) {
    // The flag is passed to the panels unchanged. In this code a finished purchase uses 1 and the
    // other redraws use 0.
    With(&MainPanel::getFightGroupPanel, [flag](FightGroupPanel* p) { p->Fresh(flag); });
    if (ranking) With(&MainPanel::getFightGroupTopListPanel, [flag](FightGroupTopListPanel* p) { p->Fresh(flag); });
}

// For the replies that fill only the ranking panel, the list page and the win list, where the
// group panel has nothing new to draw.
void FreshRanking(int flag) {
    With(&MainPanel::getFightGroupTopListPanel, [flag](FightGroupTopListPanel* p) { p->Fresh(flag); });
}

}  // namespace

// ---- senders -----------------------------------------------------------------------

void GamePlayer::reqFightGroupInfo() {
    CGFightGroupInfoReq req;
    SendNoKey(*this, req);
}

void GamePlayer::reqFightGroupCreate(const std::string& name) {
    CGFightGroupCreateReq req;
    req.SetFname(name);
    SendNoKey(*this, req);
}

void GamePlayer::reqFightGroupInvite(int playerId) {
    CGFightGroupInviteReq req;
    req.SetBeInvitePlayer(playerId);
    SendNoKey(*this, req);
}

void GamePlayer::reqFightGroupKick(int playerId) {
    CGFightGroupKickReq req;
    req.SetKickPlayer(playerId);
    SendNoKey(*this, req);
}

void GamePlayer::reqFightGroupLeave() {
    CGFightGroupLeaveReq req;
    SendNoKey(*this, req);
}

// The page is narrowed to short for the message. No key is kept, so the reply is stored without
// being matched to the page that was asked for.
void GamePlayer::reqFightGroupOpp(int page) {
    CGFightGroupOppReq req;
    req.SetPage(static_cast<short>(page));
    SendNoKey(*this, req);
}

void GamePlayer::reqFightGroupBuyLog() {
    CGFightGroupBuyLogReq req;
    SendNoKey(*this, req);
}

// Unlike the senders above, this one keeps its request under a key. The reply handler must use the
// same string, or it would discard the reply as not asked for.
void GamePlayer::reqFightGroupGetList(int page) {
    std::unique_ptr<CGFightGroupGetListReq> req(new CGFightGroupGetListReq());
    req->SetPage(static_cast<short>(page));
    SendAfter(*this, "CGFightGroupGetListReq", std::move(req));
}

void GamePlayer::reqFightGroupWinList(int page) {
    std::unique_ptr<CGFightGroupWinListReq> req(new CGFightGroupWinListReq());
    req->SetPage(static_cast<short>(page));
    SendAfter(*this, "CGFightGroupWinListReq", std::move(req));
}

// The kept request is needed later: the reply handler reads the goods id from it to find the price
// and to count the purchase.
void GamePlayer::reqFightGroupBuy(int goodId) {
    std::unique_ptr<CGFightGroupBuyReq> req(new CGFightGroupBuyReq());
    req->SetGoodID(static_cast<short>(goodId));
    SendAfter(*this, "CGFightGroupBuyReq", std::move(req));
}

// ---- replies --------------------------------------------------------------------------

void GamePlayer::onMsgFightGroupInfoRes(CGFightGroupInfoRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    // The shift is written into the message before the manager receives it, so readers of the
    // stored reply see the moved time. A StartTm of 1000000 becomes 8200000. Shifting again later
    // would move the season by another two hours.
    msg->SetStartTm(msg->GetStartTm() + kStartTmShiftMs);
    m_pFightGroup->setFightGroupInfoRes(*msg);
    if (Res(msg->GetRes()) == 0) {
        Open(&MainPanel::OnShowFightGroupPanel);
    } else {
        // No group: the ranking, where one can be created.
        m_pFightGroup->setFightGroupInfoNotice(nullptr);
        Open(&MainPanel::OnShowFightGroupTopListPanel);
    }
}

void GamePlayer::onMsgFightGroupInfoNotice(CGFightGroupInfoNotice* msg) {
    if (msg == nullptr) return;
    // The manager keeps this pointer, so the dispatcher must not delete it. The join, leave and
    // purchase handlers below change this same object in place.
    msg->deleteAfterDispatch = false;
    m_pFightGroup->setFightGroupInfoNotice(msg);
    // Leadership is worked out again with each such notice by comparing the leader's id with the
    // player's own.
    m_pFightGroup->setIsLeader(msg->GetLeaderID() == OwnId(*this));
}

// Success opens the group panel without filling in any group data here; that data comes with the
// info reply and the info notice.
void GamePlayer::onMsgFightGroupCreateRes(CGFightGroupCreateRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else Open(&MainPanel::OnShowFightGroupPanel);
}

void GamePlayer::onMsgFightGroupInviteRes(CGFightGroupInviteRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    else Ok("邀请已经发出");
}

void GamePlayer::onMsgFightGroupInviteNotice(CGFightGroupInviteNotice* msg) {
    // The invitation is left to the manager, which gets only the id of the inviting player.
    if (msg != nullptr) m_pFightGroup->tryInvite(msg->GetWhoInvite());
}

void GamePlayer::onMsgFightGroupKickRes(CGFightGroupKickRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));  // on success the leave notice follows
}

// Success changes nothing here. The group state is cleared by the leave notice that names the
// player's own id.
void GamePlayer::onMsgFightGroupLeaveRes(CGFightGroupLeaveRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
}

void GamePlayer::onMsgFightGroupOppRes(CGFightGroupOppRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) != 0) ShowError(Res(msg->GetRes()));
    // The reply is kept and the panel redrawn even after an error was shown, so the manager holds
    // the latest answer in both cases.
    msg->deleteAfterDispatch = false;
    m_pFightGroup->setFightGroupOppRes(msg);
    Fresh(0, false);
}

void GamePlayer::onMsgFightGroupBuyLogRes(CGFightGroupBuyLogRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    // The log is handed over before the result is checked, so a failed reply also replaces the
    // stored one. The redraw is left out in that case.
    msg->deleteAfterDispatch = false;
    m_pFightGroup->setBuyLog(msg);
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Fresh(0, true);
}

// The request is taken first, which frees the key for the next page. A reply that nobody waits for
// returns before deleteAfterDispatch is cleared, so it stays with the dispatcher.
void GamePlayer::onMsgFightGroupGetListRes(CGFightGroupGetListRes* msg) {
    if (msg == nullptr || Take<CGFightGroupGetListReq>(*this, "CGFightGroupGetListReq") == nullptr) return;
    msg->deleteAfterDispatch = false;
    m_pFightGroup->setFightGroupGetListRes(msg);
    FreshRanking(0);
}

void GamePlayer::onMsgFightGroupWinListRes(CGFightGroupWinListRes* msg) {
    if (msg == nullptr || Take<CGFightGroupWinListReq>(*this, "CGFightGroupWinListReq") == nullptr) return;
    msg->deleteAfterDispatch = false;
    m_pFightGroup->setFightGroupWinListRes(msg);
    FreshRanking(0);
}

// Updates the score and the purchase count locally after a success, without asking the server for
// the group again. A refused purchase leaves both as they were.
void GamePlayer::onMsgFightGroupBuyRes(CGFightGroupBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGFightGroupBuyReq>(*this, "CGFightGroupBuyReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    const int good = static_cast<unsigned short>(req->GetGoodID());
    const KeyVector<StaticFightGroupShopBean>* shop = StaticMgr::GetFightGroupShopKV();
    StaticFightGroupShopBean* row = shop != nullptr ? shop->Get(good) : nullptr;
    CGFightGroupInfoNotice* info = m_pFightGroup->getFightGroupInfoNotice();
    // With a score of 500 and a price of 120 the notice then holds 380. When the shop row or the
    // group notice is missing, the score is left alone, but the purchase is still counted below.
    if (row != nullptr && info != nullptr) info->SetMyScore(static_cast<short>(info->GetMyScore() - row->Price));
    m_pFightGroup->addBuyCount(good);
    Fresh(1, true);
}

// ---- members joining and leaving ----------------------------------------------------------

void GamePlayer::onMsgFightGroupJoinNotice(CGFightGroupJoinNotice* msg) {
    if (msg == nullptr) return;
    const int joiner = msg->GetJoinPlayer();
    // The player's own joining is not announced here and does not go into the member slots.
    if (joiner == OwnId(*this)) return;
    Ok(Fmt("(公司:%d)加入了战队", joiner));
    if (CGFightGroupInfoNotice* info = m_pFightGroup->getFightGroupInfoNotice()) {
        // The first free slot is used, and a slot already holding the joiner counts as free, so a
        // repeated notice writes the same id again. With slots 25 and 0, joiner 31 goes into the
        // third player's place. When both are taken by others, nothing is stored.
        if (info->GetPlayerID2() == 0 || info->GetPlayerID2() == joiner) {
            info->SetPlayerID2(joiner);
        } else if (info->GetPlayerID3() == 0 || info->GetPlayerID3() == joiner) {
            info->SetPlayerID3(joiner);
        }
    }
    Fresh(0, false);
    // A new member means there is a group, so the ranking panel is closed if it is up. The root is
    // checked first because a notice can arrive without it.
    if (UiRoot() != nullptr && UiRoot()->getFightGroupTopListPanel() != nullptr)
        UiRoot()->OnHideFightGroupTopListPanel();
}

void GamePlayer::onMsgFightGroupLeaveNotice(CGFightGroupLeaveNotice* msg) {
    if (msg == nullptr) return;
    const int leaver = msg->GetLeavePlayer();
    if (leaver == OwnId(*this)) {
        // A new manager replaces the old one and drops the stored replies, the leader flag and the
        // purchase counts together. This happens before the panel is hidden and the message shown.
        m_pFightGroup.reset(new FightGroupMgr());
        Open(&MainPanel::OnHideFightGroupPanel);
        Ok("您离开了战队");
        return;
    }
    Ok(Fmt("(公司:%d)离开了战队", leaver));
    if (CGFightGroupInfoNotice* info = m_pFightGroup->getFightGroupInfoNotice()) {
        // The third player moves up when the second leaves, so an empty slot does not stay in
        // front of a used one. Slots 25 and 31 become 31 and 0 when 25 leaves. A leaver found in
        // neither slot changes nothing.
        if (info->GetPlayerID2() == leaver) {
            info->SetPlayerID2(info->GetPlayerID3());
            info->SetPlayerID3(0);
        } else if (info->GetPlayerID3() == leaver) {
            info->SetPlayerID3(0);
        }
    }
    Fresh(0, false);
}

// Ends in the same state as the player's own leaving: a new, empty manager and a hidden group
// panel.
void GamePlayer::onMsgFightGroupDismissNotice(CGFightGroupDismissNotice* msg) {
    if (msg == nullptr) return;
    m_pFightGroup.reset(new FightGroupMgr());
    Open(&MainPanel::OnHideFightGroupPanel);
    Ok("战队已经解散");
}
