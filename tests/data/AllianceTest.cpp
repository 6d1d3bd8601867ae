// Alliance state and membership through the real GamePlayer on a loopback
// game connection: settlement windows, pages and apply states, fees,
// applications, leaving, invitations, the member pages of the running view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/AllianceData.h"
#include "data/AllianceMgr.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "scene/RunScene.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceListUI.h"
#include "ui/alliance/AllianceMemberListUI.h"
#include "zel/control/MyLabelTTF.h"
#include "util/Func.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::SocialFixture;

namespace {

// The failure box's text of error 777 in the fixture's error table.
const char kError777[] = "777 a\n777 b\n777 c";

// One row of the alliance list, with a name made from its id. A recruit value of 0 means open to
// applicants and 1 means closed, as the apply states below show.
CGAlliedListElement* Alliance(int id, int cur, int max, int recruit) {
    CGAlliedListElement* e = new CGAlliedListElement();
    e->SetAlliedID(id);
    e->SetAlliedName("A" + std::to_string(id));
    e->SetCurMember(static_cast<short>(cur));
    e->SetMaxMember(static_cast<short>(max));
    e->SetRecruitStatus(static_cast<short>(recruit));
    return e;
}

// A list reply holding the given alliances.
CGAlliedListRes* ListOf(std::vector<CGAlliedListElement*> elements, int allNumber) {
    // The total is given apart from the elements because a reply holds just one page: 13 alliances
    // in all can come with an empty list. The result is on the heap. Tests pass it raw to
    // SetAlRes, but keep it in a unique_ptr for SetAlVecApp and Reply.
    CGAlliedListRes* res = new CGAlliedListRes();
    res->SetAllNumber(static_cast<short>(allNumber));
    CGAlliedListElement** list = new CGAlliedListElement*[elements.size()];
    for (size_t i = 0; i < elements.size(); ++i) list[i] = elements[i];
    res->SetPAlliedList(list);
    res->SetAlliedListLen(static_cast<int>(elements.size()));
    return res;
}

// The own alliance as the server announces it. The test player's id is 42, so a leader of 42 makes
// the player the leader. The three waiting applicants are the starting count for the refusal test.
CGAlliedInfoNotice* Info(int alliedId, int leader, int maxMember) {
    CGAlliedInfoNotice* n = new CGAlliedInfoNotice();
    n->SetAlliedID(alliedId);
    n->SetAlliedName("Mine");
    n->SetLeaderCustomerID(leader);
    n->SetMaxMember(static_cast<short>(maxMember));
    n->SetApplicantNum(3);
    return n;
}

// Adds shortcuts to the alliance data and its window, and builds the expected bytes of the two
// requests that several tests compare with.
class AllianceTest : public SocialFixture {
protected:
    AllianceMgr* mgr() { return player->GetAllianceMgr(); }
    AllianceDetailPanel* window() { return Ui(&MainPanel::GetallianceDetailPanel); }

    std::string InfoReq(int playerId) {
        CGAlliedInfoReq req;
        req.SetPlayerId(playerId);
        return Frame(req);
    }

    std::string MemberReq(int page) {
        CGAlliedMemberListReq req;
        req.SetPage(static_cast<short>(page));
        return Frame(req);
    }
};

// ---- settlement windows ------------------------------------------------------------

TEST_F(AllianceTest, SettlementWindowsRefuseWithTheirBox) {
    // The windows include their start and exclude their end: 00:29:59 is refused and 00:30:00 is
    // not. The second guard covers both windows and picks its text by the one that applies, while
    // the first covers only the one after midnight.
    struct Case {
        int h, m, s;
        bool first;   // isInAllianceBalanceTm refuses
        bool second;  // isInAllianceBalanceTm2 refuses
    } cases[] = {
        {0, 0, 0, true, true},      {0, 29, 59, true, true},    {0, 30, 0, false, false},
        {19, 59, 59, false, false}, {20, 0, 0, false, true},    {20, 15, 0, false, true},
        {20, 29, 59, false, true},  {20, 30, 0, false, false},  {23, 59, 59, false, false},
    };
    const std::string league = "联盟正在结算，请在00:30之后操作。";
    const std::string city = "联盟城市争夺赛正在结算，请在20:30之后操作。";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        CloseBoxes();
        (void)Sent();
        SetClockCst(c.h, c.m, c.s);
        // Asking the guard also opens its box, which is why the boxes are closed before the
        // request is tried.
        EXPECT_EQ(player->isInAllianceBalanceTm2(), c.second);
        if (c.second) {
            EXPECT_TRUE(Shows(c.first ? league : city));
        }
        CloseBoxes();
        SetClockCst(c.h, c.m, c.s);
        // Every membership sender asks the first guard only.
        player->ReqAlliedInfo(42);
        std::vector<std::string> sent = Sent();
        if (c.first) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(Shows(league));
            // A refused request must not stay registered as pending, or it would block the next
            // one.
            EXPECT_EQ(player->__fReq("AlliedInfoReq"), nullptr);
        } else {
            EXPECT_EQ(sent, std::vector<std::string>{InfoReq(42)});
            EXPECT_TRUE(Shows("请稍候……"));
        }
        // No reply comes in this test, so the pending request is taken out and deleted by hand to
        // let the next row send again. After a refusal there is none, and deleting null does
        // nothing.
        delete static_cast<CGAlliedInfoReq*>(player->__rReq("AlliedInfoReq"));
    }
}

// The member request for the running view, marked by true, has to pass the same guard as the one
// for the screen.
TEST_F(AllianceTest, RunningViewMemberRequestIsRefusedInsideTheWindowToo) {
    SetClockCst(0, 10, 0);
    player->ReqAlliiedMemberList(2, true);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Shows("联盟正在结算，请在00:30之后操作。"));
}

// ---- pages, apply states, fees -------------------------------------------------------

TEST_F(AllianceTest, PagesFollowTheKeptReply) {
    // Pages hold six alliances and there is at least one page: 12 gives 2, 13 gives 3 and 0 gives
    // 1.
    EXPECT_EQ(mgr()->GetAlMaxPage(), 1) << "no reply kept";
    // Set before any reply is kept, and brought into range when it is read: 5 reads as 3 once 13
    // alliances are known, then as 1 when there are none.
    mgr()->SetAlPage(5);
    mgr()->SetAlRes(ListOf({}, 13));
    EXPECT_EQ(mgr()->GetAlMaxPage(), 3);
    EXPECT_EQ(mgr()->GetAlPage(), 3) << "a held page above the last reads as the last";
    mgr()->SetAlRes(ListOf({}, 0));
    EXPECT_EQ(mgr()->GetAlMaxPage(), 1);
    EXPECT_EQ(mgr()->GetAlPage(), 1);
    mgr()->SetAlRes(ListOf({}, 12));
    EXPECT_EQ(mgr()->GetAlMaxPage(), 2);
}

// State 1 means the player can apply, 3 that an application is open, 0 that neither is offered.
// Alliance 2 is full and 3 is closed, so both give 0. For applied ones being full does not matter,
// so 4 stays 3, but not recruiting does, so 5 gives 0.
TEST_F(AllianceTest, ApplyStatesOfTheShownPage) {
    // Applied to 4 (full) and 5 (not recruiting).
    std::unique_ptr<CGAlliedListRes> applied(ListOf({Alliance(4, 10, 10, 0), Alliance(5, 1, 10, 1)}, 2));
    mgr()->SetAlVecApp(applied.get());
    mgr()->SetAlRes(ListOf({Alliance(1, 3, 10, 0), Alliance(2, 10, 10, 0), Alliance(3, 3, 10, 1),
                            Alliance(4, 10, 10, 0), Alliance(5, 1, 10, 1)},
                           5));
    std::vector<int> states;
    for (AllianceData* a : mgr()->GetAlVec()) states.push_back(a->GetApplyState());
    EXPECT_EQ(states, (std::vector<int>{1, 0, 0, 3, 0}));

    // The same rows are read again without a new list, so the states must react to the own
    // information being set.
    mgr()->SetAin(Info(9, 1, 10));  // in an alliance: nothing is applicable
    states.clear();
    for (AllianceData* a : mgr()->GetAlVec()) states.push_back(a->GetApplyState());
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 0, 0}));
}

// Each fee is found through a commodity chosen by the member count. Creating for 100 members costs
// 230, which is commodity 23, and for 10 it costs 140, which is commodity 14. A count without a
// commodity costs 0.
TEST_F(AllianceTest, FeesReadTheirCommodities) {
    // Commodity prices are id * 10.
    EXPECT_EQ(mgr()->GetCreateFeeByMembers(100), 230);
    EXPECT_EQ(mgr()->GetCreateFeeByMembers(10), 140);
    EXPECT_EQ(mgr()->GetManageFeeByMembers(100), 330);
    EXPECT_EQ(mgr()->GetImproveFeeByMembers(60), 0) << "no own information";
    // Extending also depends on the present limit, here 30. Only a larger size has a commodity, so
    // 40 gives 51 and 60 gives 53, while 30 and 20 give 0, as do sizes outside the table such as
    // 110 and -10.
    mgr()->SetAin(Info(9, 42, 30));
    struct Case {
        int members, coid;
    } cases[] = {{60, 53}, {40, 51}, {100, 57}, {30, 0}, {20, 0}, {5, 0}, {0, 0}, {110, 0}, {-10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        EXPECT_EQ(mgr()->GetImproveCoId(c.members), c.coid);
        EXPECT_EQ(mgr()->GetImproveFeeByMembers(c.members), c.coid * 10);
    }
    EXPECT_EQ(mgr()->GetCreateFeeByMembers(5), 0);
    EXPECT_EQ(mgr()->GetManageFeeByMembers(101), 0);
    mgr()->SetAin(Info(9, 42, 100));
    EXPECT_EQ(mgr()->GetImproveFeeByMembers(100), 0) << "row 9 is empty";
    // From a limit of 90 the same target of 100 uses commodity 78 instead of 57, so the row for
    // the present limit matters as well as the target.
    mgr()->SetAin(Info(9, 42, 90));
    EXPECT_EQ(mgr()->GetImproveCoId(100), 78);
}

// Cycles count from 0 and the text from 1, so cycle 2 reads as season 3.
TEST_F(AllianceTest, SeasonClock) {
    // Two days into season 3.
    Func::SetTestNow(ALLIED_GAME_START_MS + 2 * ALLIED_GAME_CYCLE_MS + 2 * 86400000LL);
    EXPECT_EQ(AllianceMgr::GetGameCycle(), 2);
    std::string text;
    AllianceMgr::GetGameTimeSection(text);
    EXPECT_EQ(text, "第3赛季\t01月18日 07:02 至 02月01日 00:01");
    // One millisecond before the start must give -1. A plain integer division would round towards
    // zero and give 0, the same as the first season.
    Func::SetTestNow(ALLIED_GAME_START_MS - 1);
    EXPECT_EQ(AllianceMgr::GetGameCycle(), -1);
}

// ---- opening the window ------------------------------------------------------------------

TEST_F(AllianceTest, OpeningWithAnAllianceShowsTheWindow) {
    player->ReqAlliedInfo(42);
    EXPECT_EQ(Sent(), std::vector<std::string>{InfoReq(42)});
    std::unique_ptr<CGAlliedInfoNotice> notice(Info(9, 42, 30));
    Reply(*notice);
    CGAlliedInfoRes res;
    res.SetPlayerId(42);
    Reply(res);
    EXPECT_TRUE(mgr()->GetIsLeader());
    ASSERT_NE(mgr()->GetAin(), nullptr);
    EXPECT_EQ(mgr()->GetAin()->GetAlliedID(), 9);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->IsShow()) << "the alliance window opened";
    EXPECT_EQ(Ui(&MainPanel::GetallianceListUI), nullptr);
    EXPECT_TRUE(box()->GetStack().empty()) << "the wait box closed";
    EXPECT_EQ(player->PendingCount(), 0u);
}

// Without a player id in the reply, the old own information is dropped and two lists are fetched
// in turn: page 0 for the alliances applied to, then page 1 to be shown. Both answers have the
// same type, so the page asked for decides where each one goes.
TEST_F(AllianceTest, OpeningWithoutAnAllianceListsTheAppliedThenPageOne) {
    mgr()->SetAin(Info(9, 42, 30));  // left over from before
    player->ReqAlliedInfo(42);
    (void)Sent();
    CGAlliedInfoRes res;
    Reply(res);
    EXPECT_EQ(mgr()->GetAin(), nullptr);
    CGAlliedListReq page0;
    page0.SetPage(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(page0)});

    std::unique_ptr<CGAlliedListRes> applied(ListOf({Alliance(4, 3, 10, 0)}, 1));
    Reply(*applied);
    EXPECT_EQ(mgr()->GetAlVecApp().size(), 1u);
    CGAlliedListReq page1;
    page1.SetPage(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(page1)});

    std::unique_ptr<CGAlliedListRes> shown(ListOf({Alliance(3, 3, 10, 0), Alliance(4, 3, 10, 0)}, 8));
    Reply(*shown);
    EXPECT_TRUE(Open(&MainPanel::GetallianceListUI));
    EXPECT_FALSE(window()->IsShow());
    ASSERT_EQ(mgr()->GetAlVec().size(), 2u);
    // Alliance 3 can be applied to, while 4 is marked as applied for. That needs the applied list
    // to be in place before the shown page is worked out.
    EXPECT_EQ(mgr()->GetAlVec()[0]->GetApplyState(), 1);
    EXPECT_EQ(mgr()->GetAlVec()[1]->GetApplyState(), 3);
    EXPECT_EQ(mgr()->GetAlMaxPage(), 2);
    EXPECT_TRUE(box()->GetStack().empty());
}

// The new alliance arrives through the notice, and the reply just confirms it. The window opens
// from the button of the success box, not from the reply itself.
TEST_F(AllianceTest, CreatingMakesTheLeaderAndItsBoxOpensTheWindow) {
    player->ReqCreateAlliance("Rail", "desc", 20);
    CGCreateAlliedReq sent;
    sent.SetPlayerId(42);
    sent.SetAlliedName("Rail");
    sent.SetAlliedDesc("desc");
    sent.SetMaxMembers(20);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(sent)});
    std::unique_ptr<CGAlliedInfoNotice> notice(Info(11, 42, 20));
    Reply(*notice);
    EXPECT_TRUE(mgr()->GetIsLeader());
    CGCreateAlliedRes res;
    Reply(res);
    EXPECT_TRUE(Shows("创建联盟成功！"));
    EXPECT_EQ(player->PendingCount(), 0u);
    Tap("确定");
    EXPECT_TRUE(window()->IsShow()) << "the box's button opens the alliance window";
}

// Two results have texts of their own, for a bad name and a bad description; 777 goes to the error
// table.
TEST_F(AllianceTest, CreationRefusalsHaveTheirTexts) {
    struct Case {
        int res;
        const char* text;
    } cases[] = {{32767, "联盟名称不合法！"}, {32766, "联盟描述不合法！"}, {777, kError777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        CloseBoxes();
        player->ReqCreateAlliance("x", "y", 10);
        CGCreateAlliedRes res;
        res.SetRes(static_cast<short>(c.res));
        Reply(res);
        EXPECT_TRUE(Shows(c.text));
    }
}

// ---- applications -------------------------------------------------------------------------

TEST_F(AllianceTest, ASixthApplicationIsRefusedLocally) {
    std::unique_ptr<CGAlliedListRes> applied(ListOf({Alliance(1, 1, 10, 0), Alliance(2, 1, 10, 0),
                                                     Alliance(3, 1, 10, 0), Alliance(4, 1, 10, 0)},
                                                    4));
    mgr()->SetAlVecApp(applied.get());
    mgr()->SetAlRes(ListOf({Alliance(5, 1, 10, 0), Alliance(6, 1, 10, 0)}, 2));
    EXPECT_TRUE(mgr()->GetCanApply());

    player->ReqJoinToAllied(5);
    CGAlliedJoinReq join;
    join.SetAlliedID(5);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(join)});
    CGAlliedJoinRes ok;
    // The reply names no alliance, so the one to add comes from the pending request.
    Reply(ok);
    EXPECT_TRUE(Shows("成功申请！"));
    EXPECT_EQ(mgr()->GetAlVecApp().size(), 5u);
    EXPECT_FALSE(mgr()->GetCanApply());

    CloseBoxes();
    player->ReqJoinToAllied(6);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Shows("您已经申请了5个联盟，不能继续申请！"));

    // Cancelling one makes room again.
    CloseBoxes();
    player->ReqCancelJoin(2);
    (void)Sent();
    CGCancelJoinRes cancelled;
    Reply(cancelled);
    EXPECT_TRUE(Shows("成功撤销！"));
    EXPECT_EQ(mgr()->GetAlVecApp().size(), 4u);
    EXPECT_TRUE(mgr()->GetCanApply());
}

// A single refusal takes the row out of the page and lowers both counts, 8 to 7 in the list and 3
// to 2 in the own information, without waiting for a new page.
TEST_F(AllianceTest, RefusingApplicantsOneByOneAndAll) {
    mgr()->SetAin(Info(9, 42, 30));
    CGAlliedApplicantListRes* page = new CGAlliedApplicantListRes();
    page->SetAllNumber(8);
    auto** list = new CGAlliedApplicantListElement*[3];
    for (int i = 0; i < 3; ++i) {
        list[i] = new CGAlliedApplicantListElement();
        list[i]->SetApplicantID(100 + i);
    }
    page->SetPAlliedApplicantList(list);
    page->SetAlliedApplicantListLen(3);
    mgr()->SetAalRes(page);
    // Page 2 makes the running numbers visible: they continue from page 1 and close up once the
    // middle row is gone.
    mgr()->SetAalPage(2);

    player->ReqRefusedApplicant(101);
    (void)Sent();
    CGRefusedApplicantRes ok;
    Reply(ok);
    EXPECT_TRUE(Shows("已拒绝公司编号：101 成功!"));
    ASSERT_EQ(mgr()->GetAalVec().size(), 2u);
    EXPECT_EQ(mgr()->GetAalVec()[0].element->GetApplicantID(), 100);
    EXPECT_EQ(mgr()->GetAalVec()[1].element->GetApplicantID(), 102);
    EXPECT_EQ(mgr()->GetAalVec()[1].number, 8) << "(page 2 - 1) * 6 + 2";
    EXPECT_EQ(mgr()->GetAalRes()->GetAllNumber(), 7);
    EXPECT_EQ(mgr()->GetAin()->GetApplicantNum(), 2);
    Tap("确定");
    CGAlliedApplicantListReq again;
    again.SetPage(2);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(again)}) << "the box's button asks the held page";
    // The page request just sent gets no answer here, so it is removed and deleted by hand.
    delete static_cast<CGAlliedApplicantListReq*>(player->__rReq("AlliedApplicantListReq"));
    CloseBoxes();

    // Refuse-all: no wait box; success shows the count, failure ends the mode.
    mgr()->SetAutoRefusedApp(true);
    // In this mode the id 0 stands for all applicants, and the player is not held up by a box for
    // each step.
    player->ReqRefusedApplicant(0);
    EXPECT_TRUE(box()->GetStack().empty());
    Reply(ok);
    const std::vector<std::string> texts = datatest::TextsUnder(window());
    // The single refusal left the count at 2, and this reply brings it to 1, which the tab must
    // show.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1条消息"), texts.end()) << "the manage tab's count";
    player->ReqRefusedApplicant(0);
    CGRefusedApplicantRes refused;
    refused.SetRes(777);
    Reply(refused);
    EXPECT_FALSE(mgr()->GetAutoRefusedApp());
    EXPECT_TRUE(box()->GetStack().empty()) << "refuse-all failures show nothing";
}

// ---- leaving, removing, disbanding --------------------------------------------------------

TEST_F(AllianceTest, LeavingAndRemovingTexts) {
    struct Case {
        int member, res;
        const char* text;
    } cases[] = {
        {42, 0, "退出联盟成功!"}, {42, 777, "退出联盟失败！"}, {7, 0, "成员ID:7已被开除！"}, {7, 777, kError777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CloseBoxes();
        player->ReqAlliedRemoveMember(c.member);
        CGAlliedRemoveMemberRes res;
        res.SetRes(static_cast<short>(c.res));
        Reply(res);
        EXPECT_TRUE(Shows(c.text));
    }
    (void)Sent();
    // The kick box's button asks the member page again.
    CloseBoxes();
    player->ReqAlliedRemoveMember(7);
    CGAlliedRemoveMemberRes ok;
    Reply(ok);
    (void)Sent();
    // The list on screen still holds the removed member, so confirming the box asks for the page
    // again.
    Tap("确定");
    EXPECT_EQ(Sent(), std::vector<std::string>{MemberReq(1)});
    delete static_cast<CGAlliedMemberListReq*>(player->__rReq("AlliedMemberListReq"));
}

// The code to remember is taken from the request that succeeded, not from the player's present
// value: 20000 was sent, 555 was set meanwhile, and 20000 is what remains.
TEST_F(AllianceTest, DisbandCarriesTheHeldCodeAndRemembersIt) {
    // Opened at the start, so that the window being closed at the end means something.
    panel->OnShowAllianceDetailPanel();
    player->SetRememberedLockCode(1234);
    player->ReqAlliedDisband();
    CGAlliedDisbandReq req;
    req.SetKeyCode(1234);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
    CGAlliedDisbandRes wrong;
    wrong.SetRes(777);
    Reply(wrong);
    // A refusal leaves the remembered code as it was.
    EXPECT_EQ(player->GetRememberedLockCode(), 1234);
    CloseBoxes();

    player->SetRememberedLockCode(20000);
    player->ReqAlliedDisband();
    (void)Sent();
    player->SetRememberedLockCode(555);  // changed meanwhile: the code sent is what counts
    CGAlliedDisbandRes ok;
    Reply(ok);
    EXPECT_EQ(player->GetRememberedLockCode(), 20000);
    EXPECT_TRUE(Shows("联盟解散成功!"));
    Tap("确定");
    EXPECT_FALSE(window()->IsShow());
}

// ---- invitations ----------------------------------------------------------------------------

TEST_F(AllianceTest, ARepeatedInvitationIsIgnoredUntilTheAnswerIsReplied) {
    CGAlliedInviteToJoinNotice notice;
    notice.SetAlliedID(9);
    notice.SetGuestID(42);
    notice.SetAlliedName("Nine");
    Reply(notice);
    Reply(notice);
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Shows("联盟[Nine]邀请您加入，是否接受?"));

    Tap("接受");
    CGAlliedInviteAcceptReq accept;
    accept.SetAlliedID(9);
    accept.SetPlayerID(42);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(accept)});
    Reply(notice);  // still held until the reply
    EXPECT_EQ(box()->GetStack().size(), 1u) << "only the wait box";

    CGAlliedInviteAcceptRes res;
    Reply(res);
    // The reply does not carry the alliance's name, so the text needs the invitation that is still
    // held, which is dropped only after that.
    EXPECT_TRUE(Shows("接受邀请成功！加入[Nine]"));
    EXPECT_EQ(player->PendingCount(), 0u);

    // Dropped: the next invitation from that alliance shows again, and a
    // refusal drops it whatever the reply says.
    CloseBoxes();
    Reply(notice);
    EXPECT_TRUE(Shows("联盟[Nine]邀请您加入，是否接受?"));
    Tap("拒绝");
    CGAlliedInviteRefusedReq refuse;
    refuse.SetAlliedID(9);
    refuse.SetPlayerID(42);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(refuse)});
    CGAlliedInviteRefusedRes refused;
    // Even a result other than 0 frees the held invitation and shows no box; otherwise that
    // alliance could not invite again.
    refused.SetRes(5);
    Reply(refused);
    EXPECT_EQ(player->PendingCount(), 0u);
    EXPECT_TRUE(box()->GetStack().empty());
}

// A held invitation may only block a new one while the player can still answer it. If its box has
// gone without an answer, the next notice must show again and take the place of the old one.
TEST_F(AllianceTest, AnInvitationWhoseBoxWasClosedOverShowsAgain) {
    CGAlliedInviteToJoinNotice notice;
    notice.SetAlliedID(9);
    notice.SetGuestID(42);
    notice.SetAlliedName("Nine");
    Reply(notice);
    ASSERT_TRUE(Shows("联盟[Nine]邀请您加入，是否接受?"));
    // A wait box closing at the top takes the invitation's box with it.
    box()->SetShow(false, true);
    EXPECT_TRUE(box()->GetStack().empty());
    Reply(notice);
    EXPECT_TRUE(Shows("联盟[Nine]邀请您加入，是否接受?")) << "the next invitation is not lost";
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_EQ(player->PendingCount(), 1u) << "one invitation kept, not two";
    Tap("接受");
    CGAlliedInviteAcceptReq accept;
    accept.SetAlliedID(9);
    accept.SetPlayerID(42);
    // The answer still works from the box that was opened the second time, with the same alliance
    // and player ids.
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(accept)});
    CGAlliedInviteAcceptRes res;
    Reply(res);
    EXPECT_TRUE(Shows("接受邀请成功！加入[Nine]"));
    EXPECT_EQ(player->PendingCount(), 0u);
}

// Pending requests and open invitations belong to the player and must be released with it. Six
// requests of different kinds and two invitations make the eight counted below.
TEST_F(AllianceTest, InvitationsAndRequestsStillOpenWhenThePlayerGoesAreFreed) {
    // Requests still waiting for their reply go with the player.
    player->ReqAlliedInfo(42);
    player->reqAllianceStoreGoods();
    player->reqFightGroupGetList(1);
    player->ReqWeeklyCashToplist(0);
    player->reqBuyCeleGoods(1);
    player->getDailyNewsData()->reqDailyInvite(7, 1);
    EXPECT_EQ(Sent().size(), 6u);
    CloseBoxes();
    // So do invitations on screen.
    CGAlliedInviteToJoinNotice notice;
    notice.SetAlliedID(9);
    notice.SetAlliedName("Nine");
    Reply(notice);
    // Another alliance id makes this a separate invitation, not a repeat, so both are held.
    notice.SetAlliedID(10);
    Reply(notice);
    EXPECT_EQ(player->PendingCount(), 8u);
    GamePlayer::ReleaseCurrent();  // under ASan: nothing leaks, the boxes call nothing freed
    // The fixture's pointer would otherwise refer to the released player.
    player = nullptr;
    // The boxes can outlive the player, so their buttons must do nothing once it is gone.
    Tap("接受");
    EXPECT_TRUE(Sent().empty());
}

// ---- member pages: the screen and the running view ------------------------------------------

TEST_F(AllianceTest, MemberPagesReachTheirReceiverInSendOrder) {
    // A page with one member other than the player: the running view asks
    // for that member's trains.
    auto memberPage = [](int all, int member) {
        std::unique_ptr<CGAlliedMemberListRes> res(new CGAlliedMemberListRes());
        res->SetAllNumber(static_cast<short>(all));
        auto** list = new CGAlliedMemberListElement*[1];
        list[0] = new CGAlliedMemberListElement();
        list[0]->SetPlayerID(member);
        res->SetPMemberList(list);
        res->SetMemberListLen(1);
        return res;
    };
    // The request the running view sends for a member's trains, used as the sign that a page
    // reached it.
    auto trainsOf = [](int playerId) {
        CGPlayerTrainListReq req;
        req.SetPlayerID(playerId);
        return Frame(req);
    };
    // The screen first, then the running view.
    player->ReqAlliiedMemberList(2, false);
    player->ReqAlliiedMemberList(3, true);
    player->ReqAlliiedMemberList(4, true);  // one running-view request at a time
    EXPECT_EQ(Sent(), (std::vector<std::string>{MemberReq(2), MemberReq(3)}));
    auto first = memberPage(13, 76);
    auto second = memberPage(99, 77);
    Reply(*first);
    Reply(*second);
    ASSERT_NE(mgr()->GetAmlRes(), nullptr);
    // The total of 13 belongs to the first reply; the 99 of the second must not appear on the
    // screen. At six members to a page this gives the 3 in the label below.
    EXPECT_EQ(mgr()->GetAmlRes()->GetAllNumber(), 13) << "the screen got the first reply";
    EXPECT_EQ(mgr()->GetAmlPage(), 2);
    EXPECT_EQ(std::string(window()->GetMemberList()->GetPageLabel()->GetString()), "002/003")
        << "the window shows the page";
    {
        const std::vector<std::string> out = Sent();  // the window also asks for its members' heads
        EXPECT_NE(std::find(out.begin(), out.end(), trainsOf(77)), out.end()) << "the second reply reached the running view";
    }
    // The train request stays pending without an answer and would spoil the count that follows, so
    // it is taken out here.
    delete static_cast<CGPlayerTrainListReq*>(player->__rReq("reqPlayerTrainList_callByRunScene"));
    EXPECT_EQ(player->PendingCount(), 0u);
    EXPECT_TRUE(box()->GetStack().empty());

    // The running view first, then the screen.
    player->ReqAlliiedMemberList(1, true);
    // Page -1 asks again for the page the screen holds, which is 2 from the first part.
    player->ReqAlliiedMemberList(-1, false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{MemberReq(1), MemberReq(2)}));
    auto third = memberPage(7, 78);
    auto fourth = memberPage(8, 79);
    Reply(*third);
    EXPECT_TRUE(Shows("请稍候……")) << "the screen's wait box stays for its own reply";
    Reply(*fourth);
    EXPECT_EQ(mgr()->GetAmlRes()->GetAllNumber(), 8) << "the window got the second reply";
    EXPECT_EQ(std::string(window()->GetMemberList()->GetPageLabel()->GetString()), "002/002")
        << "the window shows the page";
    {
        const std::vector<std::string> out = Sent();  // the window also asks for its members' heads
        EXPECT_NE(std::find(out.begin(), out.end(), trainsOf(78)), out.end()) << "the first reply reached the running view";
    }
    delete static_cast<CGPlayerTrainListReq*>(player->__rReq("reqPlayerTrainList_callByRunScene"));
    EXPECT_EQ(player->PendingCount(), 0u);
    EXPECT_TRUE(box()->GetStack().empty());
}

// ---- management -------------------------------------------------------------------------------

TEST_F(AllianceTest, ManagementRepliesUpdateTheOwnInformation) {
    panel->OnShowAllianceDetailPanel();
    mgr()->SetAin(Info(9, 42, 30));
    mgr()->SetIsLeader(true);
    player->ReqImproveAllied(60);
    CGImproveAlliedRes improved;
    Reply(improved);
    EXPECT_TRUE(Shows("联盟扩建成功!扩建后成员上限60人"));
    EXPECT_EQ(mgr()->GetAin()->GetMaxMember(), 60);

    CloseBoxes();
    // A known starting point for the expiry. One paid month adds 2592000000 ms, which is 30 days
    // of 86400000 ms, to the old expiry rather than to the present time.
    mgr()->GetAin()->SetMgrExpired(1000.0);
    player->ReqAlliedPayMgrFee(1);
    CGAlliedPayMgrFeeRes paid;
    Reply(paid);
    EXPECT_TRUE(Shows("续费成功！"));
    EXPECT_DOUBLE_EQ(mgr()->GetAin()->GetMgrExpired(), 1000.0 + 2592000000.0);

    CloseBoxes();
    player->ReqAlliedUpdateRecruitStatusReq(1);
    CGAlliedUpdateRecruitStatusRes recruit;
    Reply(recruit);
    EXPECT_EQ(mgr()->GetAin()->GetRecruitStatus(), 1);
    EXPECT_TRUE(box()->GetStack().empty());

    // The after-sending requests refuse a second one while pending.
    player->ReqSetAllianceMgr(7);
    player->ReqSetAllianceMgr(8);
    CGSetAllianceMgrReq mgrReq;
    mgrReq.SetMgrID(7);
    // The earlier requests of this test have not been read yet, so only the last one is compared.
    // Had the call for 8 gone out, it would be the last.
    EXPECT_EQ(Sent().back(), Frame(mgrReq));
    CGSetAllianceMgrRes mgrRes;
    Reply(mgrRes);
    EXPECT_EQ(mgr()->GetAin()->GetMgrID(), 7);
    EXPECT_TRUE(Shows("公司编号7成为副联盟长"));

    CloseBoxes();
    player->ReqChgAllianceOwner(7);
    CGChgAllianceOwnerRes owner;
    Reply(owner);
    EXPECT_EQ(mgr()->GetAin()->GetLeaderCustomerID(), 7);
    // Handing over must also clear the leader flag, because the player is now an ordinary member.
    EXPECT_FALSE(mgr()->GetIsLeader());
    EXPECT_TRUE(Shows("成功转让联盟给公司编号7"));
    EXPECT_FALSE(window()->IsShow()) << "the window closes after a hand-over";

    CloseBoxes();
    player->ReqGetAllianceAward();
    CGGetAllianceAwardRes award;
    award.SetNum1(2);
    award.SetNum2(1);
    Reply(award);
    ASSERT_NE(mgr()->GetAllAward(), nullptr);
    // The second argument picks the kind of award. Kind 2 lowers the second count from 1 to 0 and
    // leaves the first at 2.
    player->ReqGiveAwardToSomeone(7, 2);
    CGGiveAwardToSomeoneRes given;
    Reply(given);
    EXPECT_TRUE(Shows("成功发将给公司：7"));
    EXPECT_EQ(mgr()->GetAllAward()->GetNum1(), 2);
    EXPECT_EQ(mgr()->GetAllAward()->GetNum2(), 0);
    (void)Sent();
}

// A reply without a pending request must be dropped before it touches any data, opens a window or
// sends a follow-up, such as the list request that an info reply normally leads to.
TEST_F(AllianceTest, RepliesNobodyWaitsForChangeNothing) {
    CGAlliedInfoRes info;
    Reply(info);
    CGAlliedJoinRes join;
    Reply(join);
    std::unique_ptr<CGAlliedListRes> list(ListOf({Alliance(1, 1, 10, 0)}, 1));
    Reply(*list);
    CGAlliedMemberListRes members;
    Reply(members);
    EXPECT_EQ(mgr()->GetAlRes(), nullptr);
    EXPECT_EQ(mgr()->GetAmlRes(), nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Ui(&MainPanel::GetallianceListUI), nullptr);
    EXPECT_FALSE(window()->IsShow()) << "the alliance window stays closed";
    EXPECT_EQ(run->GetCurInfo(), nullptr) << "the running view took nothing";
    EXPECT_TRUE(box()->GetStack().empty());
}

}  // namespace
