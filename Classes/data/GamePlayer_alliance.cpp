// GamePlayer: alliance state and membership (the settlement guards, the
// alliance requests and their replies and notices).
#include <algorithm>
#include <cstring>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer_social.h"
#include "data/LadderLog.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceListUI.h"
#include "ui/alliance/AllianceMgrPanel.h"
#include "zel/control/ParamcCaller.h"

using namespace social;

namespace {

// Invitations share m_mapReq with the pending requests. The prefix keeps their keys apart, and
// FreeSocial uses it to find every kept invitation when it clears up.
const char* const kInviteKeyPrefix = "CGAlliedInviteToJoinNotice_";

// The holder of one invitation to join: its box's buttons call the player
// with the holder as parameter.
class AllianceInviteCaller : public ParamcCaller {
public:
    // Owned by the holder, so the alliance id, guest id and alliance name stay readable after the
    // notice's dispatch ends, until the answer's reply has been handled.
    std::unique_ptr<CGAlliedInviteToJoinNotice> notice;
};

// One key per alliance: id 17 gives "CGAlliedInviteToJoinNotice_17". Invitations from different
// alliances can wait side by side, while a second one from the same alliance meets the first.
std::string InviteKey(int alliedId) { return Fmt("%s%d", kInviteKeyPrefix, alliedId); }

// The second of the day in UTC+8.
int SecondOfDay(int64_t svrMs) {
    // Milliseconds become seconds, then 28800 (8 hours) shifts UTC to UTC+8 before the day is cut
    // off. For example 57600000 ms is 16:00 UTC: 57600 + 28800 = 86400, and the remainder 0 is
    // midnight.
    int64_t s = (svrMs / 1000 + 28800) % 86400;
    // The C++ remainder takes the sign of the dividend, so a time far enough below zero would give
    // a negative second. Adding a day keeps the result within 0 to 86399.
    if (s < 0) s += 86400;
    return static_cast<int>(s);
}

// The box gets neither target nor handlers, so its buttons call nothing on the player. Without a
// message box the text is skipped, but the guards still return true and the request is still held
// back.
void Refused(const char* text) {
    if (MyMsgBox* box = MsgBox()) box->YesOrNo(nullptr, text, nullptr, nullptr, "是", "否", nullptr);
}

// Running-view member pages: the request goes under one of these by what
// is in flight, and the reply comes back in the order the requests went out.
const char* const kMemberScreen = "AlliedMemberListReq";
// Used when no screen request is pending at the time the running view asks: the running view's
// reply is then due first, even if the screen asks before it arrives.
const char* const kMemberBefore = "AlliedMemberListReq_before";
// Used when a screen request is already pending: the first reply belongs to the screen and the
// running view's comes second.
const char* const kMemberAfter = "AlliedMemberListReq_after";
// Holds a marker, not a request. It is set with either running-view key and limits the running
// view to one member request at a time.
const char* const kMemberByRun = "AlliedMemberListReq_callByRunScene";

void FreshMgrPanel() {
    With(&MainPanel::GetAllianceMgrPanel, [](AllianceMgrPanel* p) { p->Fresh(); });
}

// The alliance window shows the own information again.
void ShowAlliedInfoAgain(AllianceMgr& mgr) {
    // Draws from the two notices kept in the manager, so callers must write their changes into the
    // manager before calling this.
    With(&MainPanel::GetallianceDetailPanel,
         [&mgr](AllianceDetailPanel* p) { p->ShowAlliedInfo(mgr.GetAin(), mgr.GetAmin()); });
}

void RefreshAllianceList() {
    With(&MainPanel::GetallianceListUI, [](AllianceListUI* p) { p->RefreshData(); });
}

}  // namespace

// ---- settlement windows ---------------------------------------------------------

bool GamePlayer::isInAllianceBalanceTm() {
    // Covers 00:00:00 to 00:29:59: second 1799 is still refused, second 1800 passes. The check
    // shows the message itself, so a caller that gets true only has to return.
    if (SecondOfDay(GetSvrTm()) <= 1799) {
        Refused("联盟正在结算，请在00:30之后操作。");
        return true;
    }
    return false;
}

// Adds the evening window to the midnight one. The midnight check goes first and shows its own
// message, so at most one box appears per call.
bool GamePlayer::isInAllianceBalanceTm2() {
    if (isInAllianceBalanceTm()) return true;
    int s = SecondOfDay(GetSvrTm());
    // 72000 is 20:00, the second test limits the match to that hour, and the third to its first
    // half. At 20:29:59 s is 73799 and s % 3600 is 1799, so it is refused; at 73800 the remainder
    // is 1800 and it passes.
    if (s >= 72000 && s - 72000 < 3600 && s % 3600 < 1800) {
        Refused("联盟城市争夺赛正在结算，请在20:30之后操作。");
        return true;
    }
    return false;
}

// ---- senders ----------------------------------------------------------------------

void GamePlayer::ReqAlliedInfo(int playerId) {
    if (isInAllianceBalanceTm()) return;
    // Emptied before asking so that, if the reply shows no alliance, OnMsgAlliedInfoRes starts
    // from page 0, which fills this list again, rather than from the last page viewed.
    m_pAlliance->ClearAlVecApp();
    std::unique_ptr<CGAlliedInfoReq> req(new CGAlliedInfoReq());
    req->SetPlayerId(playerId);
    SendBefore(*this, "AlliedInfoReq", std::move(req));
}

// Page 0 is not a page to show: its reply fills the manager's AlVecApp and leads to a request for
// page 1. Pages from 1 up are shown. The reply handler reads the page back from the kept request.
void GamePlayer::ReqAlliedList(int page) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedListReq> req(new CGAlliedListReq());
    req->SetPage(static_cast<short>(page));
    SendBefore(*this, "AlliedListReq", std::move(req));
}

void GamePlayer::ReqAlliedFind(const std::string& name) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedFindReq> req(new CGAlliedFindReq());
    req->SetInputName(name);
    SendBefore(*this, "AlliedFindReq", std::move(req));
}

void GamePlayer::ReqAlliedApplicantList(int page) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedApplicantListReq> req(new CGAlliedApplicantListReq());
    // A negative page means the page last stored in the manager. OnAskApplicantPage passes -1 to
    // reload the current page after an applicant was accepted or refused.
    req->SetPage(static_cast<short>(page < 0 ? m_pAlliance->GetAalPage() : page));
    SendBefore(*this, "AlliedApplicantListReq", std::move(req));
}

// Serves two callers whose replies have the same type. The key a request is kept under is what
// lets OnMsgAlliedMemberListRes send each reply to the right one.
void GamePlayer::ReqAlliiedMemberList(int page, bool byRunningView) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedMemberListReq> req(new CGAlliedMemberListReq());
    // Here exactly -1 stands for the stored page; OnAskMemberPage uses it to reload after a member
    // was removed.
    req->SetPage(static_cast<short>(page == -1 ? m_pAlliance->GetAmlPage() : page));
    if (!byRunningView) {
        SendBefore(*this, kMemberScreen, std::move(req));
        return;
    }
    // A running-view request is still waiting, so this one is dropped silently. A second one could
    // not be told apart from the first when the replies come.
    if (__fReq(kMemberByRun) != nullptr) return;
    SendMsg(req.get());
    // The choice records the sending order. If the screen asked first, its reply comes first and
    // this request goes under the after key; otherwise it goes under the before key, which the
    // reply handler tests first.
    const char* key = __fReq(kMemberScreen) != nullptr ? kMemberAfter : kMemberBefore;
    Keep(*this, key, req.release());
    // The stored pointer is the player itself, so whoever removes this entry must not delete it.
    __sReq(kMemberByRun, this);  // a marker: the request is kept under key
}

// While this request is pending, OnMsgAlliedInfoNotice takes an arriving alliance notice as the
// one being created and marks the player as its leader.
void GamePlayer::ReqCreateAlliance(const std::string& name, const std::string& desc, int members) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGCreateAlliedReq> req(new CGCreateAlliedReq());
    req->SetPlayerId(OwnId(*this));
    req->SetAlliedName(name);
    req->SetAlliedDesc(desc);
    req->SetMaxMembers(static_cast<short>(members));
    SendBefore(*this, "CreateAlliedReq", std::move(req));
}

void GamePlayer::ReqJoinToAllied(int alliedId) {
    if (isInAllianceBalanceTm()) return;
    // Checked locally after the settlement guard. When the limit is reached the player gets a
    // message and nothing is sent, so no reply is to be expected.
    if (!m_pAlliance->GetCanApply()) {
        Ok("您已经申请了5个联盟，不能继续申请！");
        return;
    }
    std::unique_ptr<CGAlliedJoinReq> req(new CGAlliedJoinReq());
    req->SetAlliedID(alliedId);
    SendBefore(*this, "AlliedJoinReq", std::move(req));
}

void GamePlayer::ReqCancelJoin(int alliedId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGCancelJoinReq> req(new CGCancelJoinReq());
    // The reply handler takes the alliance id from this kept request when it updates the manager.
    req->SetAlliedID(alliedId);
    SendBefore(*this, "CancelJoinReq", std::move(req));
}

void GamePlayer::ReqAlliedApproval(int applicantId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedApprovalReq> req(new CGAlliedApprovalReq());
    req->SetApplicantID(applicantId);
    SendBefore(*this, "AlliedApprovalReq", std::move(req));
}

void GamePlayer::ReqRefusedApplicant(int applicantId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGRefusedApplicantReq> req(new CGRefusedApplicantReq());
    req->SetApplicantID(applicantId);
    // Applicant id 0 stands for refusing all. OnRefusedApplicantRes makes the same test on the
    // kept request, so the way of sending and the way of taking must change together.
    if (applicantId != 0) {
        SendBefore(*this, "RefusedApplicantReq", std::move(req));
        return;
    }
    // Refuse-all mode goes out without a wait box.
    SendMsg(req.get());
    Keep(*this, "RefusedApplicantReq", req.release());
}

void GamePlayer::ReqImproveAllied(int members) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGImproveAlliedReq> req(new CGImproveAlliedReq());
    // Besides being sent, the number is read back from the kept request on success and becomes the
    // new member limit in the own alliance information.
    req->SetMembers(members);
    SendBefore(*this, "ImproveAlliedReq", std::move(req));
}

void GamePlayer::ReqAlliedDisband() {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedDisbandReq> req(new CGAlliedDisbandReq());
    // The code travels in the request and is remembered only once the reply reports success, so a
    // rejected code is not stored.
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    SendBefore(*this, "AlliedDisbandReq", std::move(req));
}

// Also the way to leave: with the player's own id the reply handler shows the leaving messages
// instead of the dismissal ones.
void GamePlayer::ReqAlliedRemoveMember(int memberId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedRemoveMemberReq> req(new CGAlliedRemoveMemberReq());
    req->SetMemberID(memberId);
    SendBefore(*this, "AlliedRemoveMemberReq", std::move(req));
}

void GamePlayer::ReqAlliedUpdateAnn(const std::string& text) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedUpdateAnnReq> req(new CGAlliedUpdateAnnReq());
    req->SetNewAnn(text);
    SendBefore(*this, "AlliedUpdateAnnReq", std::move(req));
}

void GamePlayer::ReqAlliedUpdateDesc(const std::string& text) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedUpdateDescReq> req(new CGAlliedUpdateDescReq());
    req->SetNewDesc(text);
    SendBefore(*this, "AlliedUpdateDescReq", std::move(req));
}

void GamePlayer::ReqAlliedInvitedToJoin(int playerId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedInviteToJoinReq> req(new CGAlliedInviteToJoinReq());
    req->SetInvitedPID(playerId);
    req->SetPlayerID(OwnId(*this));
    SendBefore(*this, "AlliedInviteToJoinReq", std::move(req));
}

void GamePlayer::ReqAlliedInviteAccept(int alliedId, int guestId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedInviteAcceptReq> req(new CGAlliedInviteAcceptReq());
    // The alliance id links the answer to its invitation: InviteOpen compares it while the answer
    // is pending, and the reply handler builds the invitation's key from it.
    req->SetAlliedID(alliedId);
    req->SetPlayerID(guestId);
    SendBefore(*this, "AlliedInviteAcceptReq", std::move(req));
}

void GamePlayer::ReqAlliedInviteRefused(int alliedId, int guestId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedInviteRefusedReq> req(new CGAlliedInviteRefusedReq());
    req->SetAlliedID(alliedId);
    req->SetPlayerID(guestId);
    SendBefore(*this, "AlliedInviteRefusedReq", std::move(req));
}

void GamePlayer::ReqAlliedPayMgrFee(int amount) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedPayMgrFeeReq> req(new CGAlliedPayMgrFeeReq());
    req->SetAmount(amount);
    SendBefore(*this, "AlliedPayMgrFeeReq", std::move(req));
}

void GamePlayer::ReqAlliedUpdateRecruitStatusReq(int status) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGAlliedUpdateRecruitStatusReq> req(new CGAlliedUpdateRecruitStatusReq());
    // The manager is not changed here. The new status is stored when the reply reports success,
    // read from the kept request.
    req->SetRecruitStatus(static_cast<short>(status));
    SendBefore(*this, "AlliedUpdateRecruitStatusReq", std::move(req));
}

void GamePlayer::ReqSetAllianceMgr(int playerId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGSetAllianceMgrReq> req(new CGSetAllianceMgrReq());
    req->SetMgrID(playerId);
    // The key here and the one taken in onMsgSetAllianceMgrRes must stay the same string. If they
    // differ, the reply finds no request and is ignored.
    SendAfter(*this, "SetAllianceMgr", std::move(req));
}

void GamePlayer::ReqChgAllianceOwner(int playerId) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGChgAllianceOwnerReq> req(new CGChgAllianceOwnerReq());
    req->SetNewOwnerID(playerId);
    SendAfter(*this, "ChgAllianceOwner", std::move(req));
}

void GamePlayer::ReqGiveAwardToSomeone(int playerId, int type) {
    if (isInAllianceBalanceTm()) return;
    std::unique_ptr<CGGiveAwardToSomeoneReq> req(new CGGiveAwardToSomeoneReq());
    req->SetGivePlayerID(playerId);
    // The type also decides which count is lowered on success: 1 for Num1, 2 for Num2.
    req->SetType(static_cast<unsigned char>(type));
    SendAfter(*this, "GiveAwardToSomeone", std::move(req));
}

void GamePlayer::ReqGetAllianceAward() {
    if (isInAllianceBalanceTm()) return;
    SendAfter(*this, "GetAllianceAward", std::unique_ptr<CGGetAllianceAwardReq>(new CGGetAllianceAwardReq()));
}

// ---- the alliance window, lists and pages ------------------------------------------

void GamePlayer::OnMsgAlliedInfoNotice(CGAlliedInfoNotice* msg) {
    if (msg == nullptr) return;
    const int own = OwnId(*this);
    // The notice has to come before its reply. It only looks at the pending request and leaves a
    // marker; OnMsgAlliedInfoRes then takes the request and reads the marker to learn whether an
    // alliance exists.
    auto* req = static_cast<CGAlliedInfoReq*>(__fReq("AlliedInfoReq"));
    if (req != nullptr && req->GetPlayerId() == own) {
        // The leader flag describes this player, so it is worked out only when the request asked
        // for the player's own id. Information about somebody else leaves it unchanged.
        m_pAlliance->SetIsLeader(msg->GetLeaderCustomerID() == own);
        __sReq("AlliedInfoReq_notice", this);  // a marker
    } else if (__fReq("CreateAlliedReq") != nullptr) {
        __sReq("CreateAlliedReq_notice", this);  // a marker
        m_pAlliance->SetIsLeader(true);
    }
    // The manager keeps the message, so it must not be deleted when its dispatch ends. The other
    // handlers that store a message clear this flag for the same reason.
    msg->deleteAfterDispatch = false;
    m_pAlliance->SetAin(msg);
}

void GamePlayer::OnMsgAlliedInfoRes(CGAlliedInfoRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedInfoReq>(*this, "AlliedInfoReq");
    if (req == nullptr) return;
    // Removing the marker while testing it makes it count once. Left behind, it would make a later
    // reply without a notice look as if an alliance had been found.
    if (__rReq("AlliedInfoReq_notice") != nullptr) {
        Open(&MainPanel::OnShowAllianceDetailPanel);
        return;
    }
    // No alliance: the list of alliances to join.
    m_pAlliance->SetAin(nullptr);
    m_pAlliance->SetAmin(nullptr);
    // With an empty AlVecApp the page 0 step comes first and fills it. Otherwise the list reopens
    // at the page last viewed.
    ReqAlliedList(m_pAlliance->GetAlVecApp().empty() ? 0 : m_pAlliance->GetAlPage());
}

void GamePlayer::OnMsgAlliedListRes(CGAlliedListRes* msg) {
    if (msg == nullptr) return;
    // List replies answer both a page request and a search, so the pending request decides the
    // meaning. A page request is tested first.
    if (__fReq("AlliedListReq") != nullptr) {
        auto req = Take<CGAlliedListReq>(*this, "AlliedListReq");
        // The field is a signed short. Reading it as unsigned keeps large pages intact: 40000 is
        // held as -25536 and comes back as 40000.
        int page = static_cast<unsigned short>(req->GetPage());
        if (page == 0) {
            m_pAlliance->SetAlPage(1);
            // This reply only fills AlVecApp and, unlike a shown page, keeps its delete flag. The
            // page 1 request that follows brings the list for the window.
            m_pAlliance->SetAlVecApp(msg);
            ReqAlliedList(1);
            return;
        }
        msg->deleteAfterDispatch = false;
        m_pAlliance->SetAlRes(msg);
        m_pAlliance->SetAlPage(page);
        AllianceDetailPanel* window = UiRoot() != nullptr ? UiRoot()->GetallianceDetailPanel() : nullptr;
        // An alliance window already on screen is refreshed in place; otherwise the separate list
        // window is opened.
        if (window != nullptr && window->IsShow()) {
            window->RefreshData();
        } else {
            Open(&MainPanel::OnShowAllianceListUI);
        }
        return;
    }
    if (__fReq("AlliedFindReq") != nullptr) {
        // The find result: kept until the find reply says whether it counts.
        msg->deleteAfterDispatch = false;
        // The list comes before the find reply, and AlliedFindReq stays pending so that
        // OnMsgAlliedFindRes can still take it.
        KeepReq("AlliedFindRes_List", msg);
        return;
    }
    engine::log("GamePlayer : alliance list nobody asked for ignored");
}

void GamePlayer::OnMsgAlliedFindRes(CGAlliedFindRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedFindReq>(*this, "AlliedFindReq");
    if (req == nullptr) return;
    // The list is taken out before the result is checked. It was exempted from deletion after
    // dispatch, so on a failed search this owner is what frees it.
    std::unique_ptr<CGAlliedListRes> list(static_cast<CGAlliedListRes*>(__rReq("AlliedFindRes_List")));
    if (Res(msg->GetRes()) != 0) {
        Ok("未找到任何联盟！");
        return;
    }
    // The search succeeded but no list was kept, so the list on screen and its page stay as they
    // are.
    if (list == nullptr) return;
    m_pAlliance->SetAlRes(list.release());
    m_pAlliance->SetAlPage(1);
    RefreshAllianceList();
}

void GamePlayer::OnMsgAlliedApplicantListRes(CGAlliedApplicantListRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedApplicantListReq>(*this, "AlliedApplicantListReq");
    if (req == nullptr) return;
    msg->deleteAfterDispatch = false;
    m_pAlliance->SetAalRes(msg);
    // The page comes from the request. This is the value that a later request with page -1 asks
    // for again.
    m_pAlliance->SetAalPage(static_cast<unsigned short>(req->GetPage()));
    Open(&MainPanel::OnShowAllianceApplicanListUI);
}

void GamePlayer::OnMsgAlliedMemberListRes(CGAlliedMemberListRes* msg) {
    if (msg == nullptr) return;
    auto toRunningView = [this, msg](const char* key) {
        // The kept request is a real object and is deleted, while the marker on the next line is
        // only removed because it points to the player. Clearing both lets the running view ask
        // again.
        delete static_cast<CGAlliedMemberListReq*>(__rReq(key));
        __rReq(kMemberByRun);
        GameSceneLayer* views = g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr;
        // A null scene, or one of another type, gives a null cast. The reply then goes nowhere,
        // but its request has already been cleared, so the next reply is still matched correctly.
        if (auto* run = dynamic_cast<RunScene*>(views != nullptr ? views->GetRunScene() : nullptr))
            run->OnAlliedMemberListRes(msg);
    };
    // The test order is the sending order. If the running view asked first and the screen second,
    // the first reply clears the before key and goes to the running view, and the second finds the
    // screen key. With the after key the screen is served first.
    if (__fReq(kMemberBefore) != nullptr) {
        toRunningView(kMemberBefore);
    } else if (__fReq(kMemberScreen) != nullptr) {
        auto req = Take<CGAlliedMemberListReq>(*this, kMemberScreen);
        msg->deleteAfterDispatch = false;
        m_pAlliance->SetAmlRes(msg);
        m_pAlliance->SetAmlPage(static_cast<unsigned short>(req->GetPage()));
        With(&MainPanel::GetallianceDetailPanel, [](AllianceDetailPanel* p) { p->RefreshMemberList(); });
    } else if (__fReq(kMemberAfter) != nullptr) {
        toRunningView(kMemberAfter);
    } else {
        engine::log("GamePlayer : member page nobody asked for ignored");
    }
}

void GamePlayer::OnMsgAlliedMemberInfoNotice(CGAlliedMemberInfoNotice* msg) {
    if (msg == nullptr) return;
    msg->deleteAfterDispatch = false;
    m_pAlliance->SetAmin(msg);
}

void GamePlayer::OnMsgAlliedApprovedNotice(CGAlliedApprovedNotice* msg) {
    if (msg == nullptr) return;
    // The stored applications are dropped before the refresh, so the list is redrawn without them.
    m_pAlliance->ClearAlVecApp();
    RefreshAllianceList();
}

// ---- creating, joining, applicants ----------------------------------------------------

void GamePlayer::OnMsgCreateAlliedRes(CGCreateAlliedRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGCreateAlliedReq>(*this, "CreateAlliedReq");
    if (req == nullptr) return;
    // The marker goes whatever the result is, so it does not outlive the request it belongs to.
    __rReq("CreateAlliedReq_notice");
    switch (Res(msg->GetRes())) {
        // The windows do not change here: OnCreateAlliedOk is handed to the message box and swaps
        // the create panel for the alliance window.
        case 0: Ok("创建联盟成功！", this, &GamePlayer::OnCreateAlliedOk); break;
        case 32767: Ok("联盟名称不合法！"); break;
        case 32766: Ok("联盟描述不合法！"); break;
        default: ShowError(Res(msg->GetRes())); break;
    }
}

void GamePlayer::OnCreateAlliedOk(engine::Ref*) {
    Open(&MainPanel::OnHideAllianceCreatePanel);
    Open(&MainPanel::OnShowAllianceDetailPanel);
}

void GamePlayer::OnMsgAlliedJoinRes(CGAlliedJoinRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedJoinReq>(*this, "AlliedJoinReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("成功申请！");
    // The id comes from the request, and the manager is updated before the list is refreshed so
    // that the redraw can show the new state.
    m_pAlliance->OnApplySucceed(req->GetAlliedID());
    RefreshAllianceList();
}

void GamePlayer::OnMsgCancelJoinRes(CGCancelJoinRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGCancelJoinReq>(*this, "CancelJoinReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("成功撤销！");
    m_pAlliance->OnCancelSucceed(req->GetAlliedID());
    RefreshAllianceList();
}

namespace {

void LowerApplicantNum(AllianceMgr& mgr) {
    CGAlliedInfoNotice* info = mgr.GetAin();
    // The count is a signed short read as unsigned: 32768 is held as -32768 and still counts as
    // above zero. Without the test, 0 would become -1 and read as 65535.
    if (info != nullptr && static_cast<unsigned short>(info->GetApplicantNum()) > 0)
        info->SetApplicantNum(static_cast<short>(info->GetApplicantNum() - 1));
}

int ApplicantNum(AllianceMgr& mgr) {
    // Without own alliance information the count is 0, so callers need no null check.
    return mgr.GetAin() != nullptr ? static_cast<unsigned short>(mgr.GetAin()->GetApplicantNum()) : 0;
}

}  // namespace

void GamePlayer::OnMsgAlliedApprovalRes(CGAlliedApprovalRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedApprovalReq>(*this, "AlliedApprovalReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The handler passed to the box reloads the applicant page, so the list comes fresh from the
    // server as well as being corrected locally below.
    Ok(Fmt("成员ID：%d 成功加入!", req->GetApplicantID()), this, &GamePlayer::OnAskApplicantPage);
    m_pAlliance->RemvoeApplicant(req->GetApplicantID());
    LowerApplicantNum(*m_pAlliance);
}

void GamePlayer::OnRefusedApplicantRes(CGRefusedApplicantRes* msg) {
    if (msg == nullptr) return;
    auto* pending = static_cast<CGRefusedApplicantReq*>(__fReq("RefusedApplicantReq"));
    if (pending == nullptr) return;
    // The id is read before the request is taken, since it decides how to take it, and it is still
    // needed for the messages afterwards.
    const int id = pending->GetApplicantID();
    // Refuse-all requests showed no wait box: no box to close.
    auto req = id != 0 ? Take<CGRefusedApplicantReq>(*this, "RefusedApplicantReq")
                       : TakeQuiet<CGRefusedApplicantReq>(*this, "RefusedApplicantReq");
    const int res = Res(msg->GetRes());
    if (res != 0) {
        if (id != 0) {
            ShowError(res);
        } else {
            // A failed refuse-all shows no error box. The automatic refusal is switched off in the
            // manager and the button redrawn to match.
            m_pAlliance->SetAutoRefusedApp(false);
            With(&MainPanel::GetallianceDetailPanel, [](AllianceDetailPanel* p) { p->RefreshAutoRefusedBtn(); });
        }
        return;
    }
    LowerApplicantNum(*m_pAlliance);
    if (id != 0) {
        m_pAlliance->RemvoeApplicant(id);
        Ok(Fmt("已拒绝公司编号：%d 成功!", id), this, &GamePlayer::OnAskApplicantPage);
    } else {
        const int left = ApplicantNum(*m_pAlliance);
        With(&MainPanel::GetallianceDetailPanel, [left](AllianceDetailPanel* p) { p->RefreshAppNum(left); });
    }
}

void GamePlayer::OnAskApplicantPage(engine::Ref*) { ReqAlliedApplicantList(-1); }

void GamePlayer::OnAskMemberPage(engine::Ref*) { ReqAlliiedMemberList(-1, false); }

void GamePlayer::OnHideAllianceWindow(engine::Ref*) { Open(&MainPanel::OnHideAllianceDetailPanel); }

// ---- managing the alliance --------------------------------------------------------------

void GamePlayer::OnMsgImproveAlliedRes(CGImproveAlliedRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGImproveAlliedReq>(*this, "ImproveAlliedReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok(Fmt("联盟扩建成功!扩建后成员上限%d人", req->GetMembers()));
    // The new limit is written into the kept information first, because the redraw on the next
    // line shows that same object. Without kept information only the redraw is asked for.
    if (CGAlliedInfoNotice* info = m_pAlliance->GetAin()) info->SetMaxMember(static_cast<short>(req->GetMembers()));
    ShowAlliedInfoAgain(*m_pAlliance);
}

void GamePlayer::OnMsgAlliedDisbandRes(CGAlliedDisbandRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedDisbandReq>(*this, "AlliedDisbandReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // Read as unsigned for the same reason as the page numbers: a code of 50000 is held as -15536
    // in the short.
    SetRememberedLockCode(static_cast<unsigned short>(req->GetKeyCode()));
    Ok("联盟解散成功!", this, &GamePlayer::OnHideAllianceWindow);
}

void GamePlayer::OnMsgAlliedRemoveMemberRes(CGAlliedRemoveMemberRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedRemoveMemberReq>(*this, "AlliedRemoveMemberReq");
    if (req == nullptr) return;
    // The request holds the id the reply is about, so comparing it with the own id tells leaving
    // from dismissing. Leaving closes the alliance window through the box's handler; a dismissal
    // reloads the member page.
    const bool leaving = req->GetMemberID() == OwnId(*this);
    const int res = Res(msg->GetRes());
    if (leaving) {
        if (res == 0) Ok("退出联盟成功!", this, &GamePlayer::OnHideAllianceWindow);
        else Ok("退出联盟失败！");
    } else if (res == 0) {
        Ok(Fmt("成员ID:%d已被开除！", req->GetMemberID()), this, &GamePlayer::OnAskMemberPage);
    } else {
        ShowError(res);
    }
}

namespace {

// A reply whose result 0 shows ok, 32767 shows bad, others the error table.
void TextReply(GamePlayer& player, int res, const char* ok, const char* bad) {
    if (res == 0) Ok(ok);
    else if (res == 32767) Ok(bad);
    else player.ShowError(res);
}

}  // namespace

void GamePlayer::OnMsgAlliedUpdateAnnRes(CGAlliedUpdateAnnRes* msg) {
    // The taken request is only tested and then freed at once, since nothing in it is needed. A
    // null message returns before the take, leaving the request pending.
    if (msg == nullptr || Take<CGAlliedUpdateAnnReq>(*this, "AlliedUpdateAnnReq") == nullptr) return;
    TextReply(*this, Res(msg->GetRes()), "联盟公告已经更新", "联盟公告不合法！");
}

void GamePlayer::OnMsgAlliedUpdateDescRes(CGAlliedUpdateDescRes* msg) {
    if (msg == nullptr || Take<CGAlliedUpdateDescReq>(*this, "AlliedUpdateDescReq") == nullptr) return;
    TextReply(*this, Res(msg->GetRes()), "联盟介绍已经更新", "联盟介绍不合法！");
}

void GamePlayer::OnMsgAlliedPayMgrFeeRes(CGAlliedPayMgrFeeRes* msg) {
    if (msg == nullptr || Take<CGAlliedPayMgrFeeReq>(*this, "AlliedPayMgrFeeReq") == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("续费成功！");
    // The manager applies the payment before the window is drawn again; the other way round the
    // window would show the state from before it.
    m_pAlliance->OnPayMgrFeeSucceed();
    ShowAlliedInfoAgain(*m_pAlliance);
}

void GamePlayer::OnMsgAlliedUpdateRecruitStatusRes(CGAlliedUpdateRecruitStatusRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedUpdateRecruitStatusReq>(*this, "AlliedUpdateRecruitStatusReq");
    if (req == nullptr) return;
    // A failure shows nothing and leaves the stored status as it was.
    if (Res(msg->GetRes()) == 0) m_pAlliance->OnSetRecruitStatus(static_cast<unsigned short>(req->GetRecruitStatus()));
}

void GamePlayer::onMsgSetAllianceMgrRes(CGSetAllianceMgrRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGSetAllianceMgrReq>(*this, "SetAllianceMgr");
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        // The new deputy is written into the kept information before the panels refresh. The
        // argument 1 below goes with this change; a change of owner passes 0.
        if (CGAlliedInfoNotice* info = m_pAlliance->GetAin()) info->SetMgrID(req->GetMgrID());
        With(&MainPanel::GetallianceDetailPanel, [](AllianceDetailPanel* p) { p->ChangeLeaderMgrName(1); });
        FreshMgrPanel();
        Ok(Fmt("公司编号%d成为副联盟长", req->GetMgrID()));
    } else if (res == 2) {
        Ok("这个人不是联盟成员");
    } else {
        ShowError(res);
    }
}

void GamePlayer::onMsgChgAllianceOwnerRes(CGChgAllianceOwnerRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGChgAllianceOwnerReq>(*this, "ChgAllianceOwner");
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        if (CGAlliedInfoNotice* info = m_pAlliance->GetAin()) info->SetLeaderCustomerID(req->GetNewOwnerID());
        // The player has just given the alliance away, so the leader flag is cleared at once
        // instead of waiting for new information, and the management panel is closed with it.
        m_pAlliance->SetIsLeader(false);
        Open(&MainPanel::OnHideAllianceMgrPanel);
        With(&MainPanel::GetallianceDetailPanel, [](AllianceDetailPanel* p) { p->ChangeLeaderMgrName(0); });
        Open(&MainPanel::OnHideAllianceDetailPanel);
        Ok(Fmt("成功转让联盟给公司编号%d", req->GetNewOwnerID()));
    } else if (res == 2) {
        Ok("这个人不是联盟成员");
    } else {
        ShowError(res);
    }
}

void GamePlayer::onMsgGiveAwardToSomeoneRes(CGGiveAwardToSomeoneRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGGiveAwardToSomeoneReq>(*this, "GiveAwardToSomeone");
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        Ok(Fmt("成功发将给公司：%d", req->GetGivePlayerID()));
        // The remaining awards are counted down locally, before the panel refresh, without asking
        // the server again. With type 1, a Num1 of 3 becomes 2, and the test keeps a count of 0
        // from going negative.
        if (CGGetAllianceAwardRes* award = m_pAlliance->GetAllAward()) {
            if (req->GetType() == 1 && award->GetNum1() > 0) award->SetNum1(award->GetNum1() - 1);
            if (req->GetType() == 2 && award->GetNum2() > 0) award->SetNum2(award->GetNum2() - 1);
        }
        FreshMgrPanel();
    } else if (res == 2) {
        Ok("奖励只能发给本联盟的人");
    } else {
        ShowError(res);
    }
}

void GamePlayer::onMsgGetAllianceAwardRes(CGGetAllianceAwardRes* msg) {
    if (msg == nullptr) return;
    if (Take<CGGetAllianceAwardReq>(*this, "GetAllianceAward") == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        msg->deleteAfterDispatch = false;
        // The player owns the award message and the manager gets the same pointer. The reset frees
        // the previous message, so the manager must be given the new one right away or it would
        // keep pointing to freed memory.
        m_pAllianceAward.reset(msg);
        m_pAlliance->SetAllAward(msg);
        FreshMgrPanel();
    } else if (res == 2) {
        Ok("获取失败");
    } else {
        ShowError(res);
    }
}

// ---- invitations -------------------------------------------------------------------------

void GamePlayer::OnMsgAlliedInviteToJoinRes(CGAlliedInviteToJoinRes* msg) {
    if (msg == nullptr || Take<CGAlliedInviteToJoinReq>(*this, "AlliedInviteToJoinReq") == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) Ok("邀请信息已经成功发送！");
    else if (res == 3) Ok("被邀请公司今日公休，邀请发送失败！");
    else ShowError(res);
}

namespace {

// Drops an invitation: its box may no longer call it, then it goes.
void DropInvite(AllianceInviteCaller* caller) {
    if (caller == nullptr) return;
    // The box must forget the holder before it is released; otherwise a later button press would
    // call an object that may be gone.
    if (MyMsgBox* box = MsgBox()) box->DropTarget(caller);
    caller->release();
}

// Whether a kept invitation is still open: its box is on the stack, or its
// answer went out and waits for the reply.
bool InviteOpen(GamePlayer& player, AllianceInviteCaller* caller, int alliedId) {
    // Looks for this very holder as the target of a stacked box, so boxes shown for other purposes
    // do not count.
    if (MyMsgBox* box = MsgBox())
        for (const MyMsgBox::BoxInfo_t* entry : box->GetStack())
            if (entry != nullptr && entry->GetTarget() == caller) return true;
    // Once a button is pressed the box may already have left the stack, but the holder is still
    // needed for the reply, so a pending answer to the same alliance also counts as open.
    if (auto* accept = static_cast<CGAlliedInviteAcceptReq*>(player.__fReq("AlliedInviteAcceptReq")))
        if (accept->GetAlliedID() == alliedId) return true;
    if (auto* refuse = static_cast<CGAlliedInviteRefusedReq*>(player.__fReq("AlliedInviteRefusedReq")))
        if (refuse->GetAlliedID() == alliedId) return true;
    return false;
}

}  // namespace

void GamePlayer::OnMsgAlliedInviteToJoinNotice(CGAlliedInviteToJoinNotice* msg) {
    if (msg == nullptr) return;
    const std::string key = InviteKey(msg->GetAlliedID());
    if (auto* kept = static_cast<AllianceInviteCaller*>(__fReq(key))) {
        // A repeated invitation is ignored while the first is open. The new message is not kept
        // here and its delete flag stays untouched.
        if (InviteOpen(*this, kept, msg->GetAlliedID())) return;  // on screen, or its answer is on its way
        // Its box was closed some other way (a wait box closed over it, an
        // answer that could not go out): the new invitation replaces it.
        DropInvite(static_cast<AllianceInviteCaller*>(__rReq(key)));
    }
    AllianceInviteCaller* caller = new AllianceInviteCaller();
    msg->deleteAfterDispatch = false;
    caller->notice.reset(msg);
    // The holder passes itself as the parameter, which is how the two button handlers get back to
    // the notice with its ids.
    caller->m_pParam = caller;
    caller->m_pTarget = this;
    caller->m_pFunc0 = engine::handler(&GamePlayer::OnAlliedInviteToJoinNoticeOk);
    caller->m_pFunc1 = engine::handler(&GamePlayer::OnAlliedInviteToJoinNoticeCancel);
    // The map entry keeps the holder reachable until its reply, a newer invitation or FreeSocial
    // removes it; each of these then calls DropInvite.
    __sReq(key, caller);
    // Without a message box the invitation stays kept but unseen. InviteOpen then finds nothing
    // open for it, so the next one from the same alliance replaces it.
    if (MyMsgBox* box = MsgBox()) {
        box->YesOrNo(caller, Fmt("联盟[%s]邀请您加入，是否接受?", msg->GetAlliedName().c_str()).c_str(),
                     engine::handler(&ParamcCaller::CallFunc0), engine::handler(&ParamcCaller::CallFunc1), "接受",
                     "拒绝", nullptr);
    }
}

void GamePlayer::OnAlliedInviteToJoinNoticeOk(engine::Node*, engine::Ref* param) {
    auto* caller = static_cast<AllianceInviteCaller*>(param);
    if (caller == nullptr || caller->notice == nullptr) return;
    // The holder stays in the map on purpose: the reply handler still needs the alliance name from
    // its notice and drops the holder afterwards.
    ReqAlliedInviteAccept(caller->notice->GetAlliedID(), caller->notice->GetGuestID());
}

void GamePlayer::OnAlliedInviteToJoinNoticeCancel(engine::Node*, engine::Ref* param) {
    auto* caller = static_cast<AllianceInviteCaller*>(param);
    if (caller == nullptr || caller->notice == nullptr) return;
    // The holder is kept here too and dropped when the reply to the refusal arrives.
    ReqAlliedInviteRefused(caller->notice->GetAlliedID(), caller->notice->GetGuestID());
}

void GamePlayer::OnMsgAlliedInviteAcceptRes(CGAlliedInviteAcceptRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedInviteAcceptReq>(*this, "AlliedInviteAcceptReq");
    if (req == nullptr) return;
    // Taken out of the map but not yet released, because the success message below reads the name
    // from its notice.
    auto* caller = static_cast<AllianceInviteCaller*>(__rReq(InviteKey(req->GetAlliedID())));
    const int res = Res(msg->GetRes());
    if (res == 0) {
        // The invitation may already be gone by the time the reply comes; the message then shows
        // an empty name between the brackets.
        std::string name = caller != nullptr && caller->notice != nullptr ? caller->notice->GetAlliedName() : "";
        Ok(Fmt("接受邀请成功！加入[%s]", name.c_str()));
    } else if (res == 5) {
        Ok("您已经加入联盟了！");
    } else {
        ShowError(res);
    }
    // Runs for every result, so a failed acceptance ends the invitation too. It must stay last,
    // after the notice has been read.
    DropInvite(caller);
}

void GamePlayer::OnMsgAlliedInviteRefusedRes(CGAlliedInviteRefusedRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAlliedInviteRefusedReq>(*this, "AlliedInviteRefusedReq");
    if (req == nullptr) return;
    DropInvite(static_cast<AllianceInviteCaller*>(__rReq(InviteKey(req->GetAlliedID()))));
}

void GamePlayer::FreeSocial() {
    for (auto it = m_mapReq.begin(); it != m_mapReq.end();) {
        // Only keys that start with the prefix hold an AllianceInviteCaller, so this test is what
        // makes the cast below valid. Other entries stay in the map.
        if (it->first.compare(0, strlen(kInviteKeyPrefix), kInviteKeyPrefix) == 0) {
            DropInvite(static_cast<AllianceInviteCaller*>(it->second));
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
            // advances by itself only for entries it keeps.
            it = m_mapReq.erase(it);
        } else {
            ++it;
        }
    }
    // The logs are deleted through the vector alone. m_mapLadderLogs is just cleared, so none of
    // its entries is left for later use.
    for (LadderLog* log : m_vLadderLogs) delete log;
    m_vLadderLogs.clear();
    m_mapLadderLogs.clear();
    clearTopListCache();
}
