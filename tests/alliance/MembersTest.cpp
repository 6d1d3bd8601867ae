// Members and applicants: the member cards' kick and garage buttons by who
// looks, kicking, handling an application and refusing them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceApplicanCellRenderer.h"
#include "ui/alliance/AllianceApplicanListUI.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceMemberCellRenderer.h"
#include "ui/alliance/AllianceMemberListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// A plain member, neither leader, deputy nor the player. The number has to stay 9, because the
// kick texts further down spell it out, as in "成员ID:9已被开除！".
const int kOther = 9;

// Both helpers work on the open alliance window. Card reads the list on the members tab, so a test
// calls ShowMembers first.
class AllianceMembersTest : public AllianceFixture {
protected:
    // The members tab showing the leader, the deputy, the player and another.
    void ShowMembers(Role role) {
        // The order matters: role and window come first, then the tab. What opening them sent is
        // taken away, so that a later Sent or SentIds sees just what the test itself causes. The
        // page is answered last, as the cards are built from it.
        SetAlliance(role);
        OpenWindow();
        TapTab("成员");
        (void)TakeSent();
        // The second number is the alliance's total, not the count on this page. It decides how
        // many pages the label shows.
        Reply(*MemberPage({kLeader, kDeputy, kOwn, kOther}, 4));
    }
    // Finds a card by player number, so the tests don't depend on the order of the cards. A page
    // reply replaces the cards, so look a card up again after each Reply instead of keeping the
    // pointer.
    AllianceMemberCellRenderer* Card(int playerId) {
        for (ICellRenderer* cell : window()->GetMemberList()->GetList()->GetCells()) {
            auto* card = dynamic_cast<AllianceMemberCellRenderer*>(cell);
            // A card without an action button is skipped like a cell of another type, so a caller
            // may use the button of a card it gets without checking it.
            if (card != nullptr && card->GetActionButton() != nullptr && card->GetPlayerId() == playerId) return card;
        }
        return nullptr;
    }
};

TEST_F(AllianceMembersTest, KickButtonsByViewerAndCard) {
    // The flags tell on whose card the kick button is lit for this viewer.
    struct Case {
        Role viewer;
        const char* name;
        bool leader, deputy, self, other;
    } cases[] = {
        {kAsLeader, "leader", false, true, false, true},
        {kAsDeputy, "deputy", false, false, false, true},
        {kAsMember, "member", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowMembers(c.viewer);
        // As leader the player stands in for 7; as deputy for 8.
        const int leaderCard = c.viewer == kAsLeader ? kOwn : kLeader;
        const int deputyCard = c.viewer == kAsDeputy ? kOwn : kDeputy;
        // A fatal check, since the next lines follow the pointer. Without it a lost page reply
        // would crash the run instead of failing this test.
        ASSERT_NE(Card(kOther), nullptr);
        EXPECT_EQ(Card(kOther)->GetActionButton()->isEnabled(), c.other);
        EXPECT_FALSE(Card(kOwn)->GetActionButton()->isEnabled()) << "never oneself";
        EXPECT_FALSE(Card(kOwn)->GetVisitButton()->isEnabled()) << "no garage visit of oneself";
        EXPECT_TRUE(Card(kOther)->GetVisitButton()->isEnabled());
        // When the player is the leader, leaderCard is kOwn and was already checked above, so this
        // check is skipped. The deputy's check below drops out in the same way for the deputy.
        if (leaderCard != kOwn) {
            EXPECT_EQ(Card(leaderCard)->GetActionButton()->isEnabled(), c.leader);
        }
        if (deputyCard != kOwn) {
            EXPECT_EQ(Card(deputyCard)->GetActionButton()->isEnabled(), c.deputy);
        }
        EXPECT_EQ(std::string(Card(kOther)->GetActionButton()->GetLabel()->GetString()), "踢出\n联盟");
        Screenshot(std::string("members-") + c.name);
        // The window is closed and given 1.2 seconds to go away, so that the next role opens it
        // afresh with its own cards.
        TapTab("信息");
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
}

// Server pages of six: one page leaves both arrows off; a seventh member
// gives a second page, which the right arrow asks for.
TEST_F(AllianceMembersTest, ThePagesComeFromTheServer) {
    ShowMembers(kAsMember);
    AllianceMemberListUI* list = window()->GetMemberList();
    EXPECT_EQ(std::string(list->GetPageLabel()->GetString()), "001/001");
    EXPECT_FALSE(list->GetArrowLeft()->isEnabled());
    EXPECT_FALSE(list->GetArrowRight()->isEnabled());
    // Asks for page 1 directly, without a tap. The answer has six members out of 7, and 7 at six a
    // page makes two pages.
    player()->ReqAlliiedMemberList(1, false);
    Reply(*MemberPage({kLeader, kDeputy, kOwn, kOther, 31, 32}, 7));
    EXPECT_EQ(std::string(list->GetPageLabel()->GetString()), "001/002");
    EXPECT_FALSE(list->GetArrowLeft()->isEnabled());
    EXPECT_TRUE(list->GetArrowRight()->isEnabled());
    Screenshot("members-page-1-of-2");
    (void)TakeSent();
    // A real tap, so the page number comes from the list's own state. The request made directly
    // above was taken away first, which leaves one request to count.
    ASSERT_TRUE(TapButton(list->GetArrowRight()));
    auto sent = Sent<CGAlliedMemberListReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPage(), 2);
    // The one member left over from page 1. The total stays 7, so the label reads 002/002, and the
    // card's running number is 6 + 1 = 7.
    Reply(*MemberPage({33}, 7));
    EXPECT_EQ(std::string(list->GetPageLabel()->GetString()), "002/002");
    EXPECT_TRUE(list->GetArrowLeft()->isEnabled());
    EXPECT_FALSE(list->GetArrowRight()->isEnabled());
    ASSERT_NE(Card(33), nullptr);
    EXPECT_TRUE(Shows("7", list)) << "the running number goes on from the first page";
    ASSERT_TRUE(TapButton(list->GetArrowLeft()));
    // The request for page 2 doesn't count any more: Sent takes away the messages it returns, so
    // one is expected here and not two.
    sent = Sent<CGAlliedMemberListReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPage(), 1);
}

TEST_F(AllianceMembersTest, KickingAsksThenAsksForThePageAgain) {
    ShowMembers(kAsLeader);
    TapButton(Card(kOther)->GetActionButton());
    EXPECT_EQ(BoxText(), "是否将公司编号[9]的成员踢出联盟？");
    Screenshot("kick-asked");
    PressBox("否");
    // SentIds covers messages of every type, so this shows that "否" sends nothing at all, not just
    // no kick.
    EXPECT_TRUE(SentIds().empty());
    TapButton(Card(kOther)->GetActionButton());
    PressBox("是");
    auto sent = Sent<CGAlliedRemoveMemberReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMemberID(), kOther);
    // The answer is left at its defaults and names nobody. The 9 in the success text is therefore
    // what the client kept from its own request.
    CGAlliedRemoveMemberRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "成员ID:9已被开除！");
    PressBox("确定");
    // After a kick the list is brought up to date by asking for its page again. The answer leaves
    // out 9 and lowers the total to 3, and the last check looks at the cards built from it.
    auto again = Sent<CGAlliedMemberListReq>();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->GetPage(), 1);
    Reply(*MemberPage({kLeader, kDeputy, kOwn}, 3));
    EXPECT_EQ(Card(kOther), nullptr);
}

class AllianceApplicantsTest : public AllianceFixture {
protected:
    // Shows the given ids as the whole list: the same count goes into the alliance's information
    // and into the page's total. The result is null if no list came up, and it may be used only
    // while the list stays open.
    AllianceApplicanListUI* OpenApplicants(std::vector<int> ids) {
        SetAlliance(kAsLeader, 6, 30, static_cast<int>(ids.size()));
        OpenWindow();
        player()->ReqAlliedApplicantList(1);
        (void)TakeSent();
        Reply(*ApplicantPage(ids, static_cast<int>(ids.size())));
        return ui()->GetAllianceApplicanListUI();
    }
    // Null has two meanings here: the list is closed, or it shows no card for that id.
    AllianceApplicanCellRenderer* Card(int id) {
        AllianceApplicanListUI* list = ui()->GetAllianceApplicanListUI();
        if (list == nullptr) return nullptr;
        for (ICellRenderer* cell : list->GetList()->GetCells()) {
            auto* card = dynamic_cast<AllianceApplicanCellRenderer*>(cell);
            if (card != nullptr && card->GetActionButton() != nullptr && card->GetPlayerId() == id) return card;
        }
        return nullptr;
    }
};

TEST_F(AllianceApplicantsTest, TheListOpensAboveTheWindowOnItsFirstPage) {
    // With kOwn among the applicants, one list holds both cards that can be handled and one that
    // can't.
    AllianceApplicanListUI* list = OpenApplicants({30001, 30002, kOwn});
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->getZOrder(), window()->getZOrder() + 20);
    EXPECT_EQ(list->GetPageLabel()->GetString(), std::string("001/001"));
    EXPECT_TRUE(Card(30001)->GetActionButton()->isEnabled());
    EXPECT_FALSE(Card(kOwn)->GetActionButton()->isEnabled()) << "the player's own application";
    // Neither the rank 3 nor the level 12 is set in this test. Both come with the page that the
    // fixture builds.
    EXPECT_TRUE(Shows("天梯3阶（12级）", list));
    Screenshot("applicants");
}

TEST_F(AllianceApplicantsTest, ApprovingAndRefusingOne) {
    OpenApplicants({30001, 30002});
    struct Case {
        const char* button;
        int id;
        int sentId;
        const char* done;
    } cases[] = {{"批准", 30001, CG_ALLIED_APPROVAL_REQ, "成员ID：30001 成功加入!"},
                 {"拒绝", 30002, CG_REFUSED_APPLICANT_REQ, "已拒绝公司编号：30002 成功!"}};
    int left = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both cases press the same button on the card. Approval and refusal part only in the box,
        // by the button pressed there.
        TapButton(Card(c.id)->GetActionButton());
        EXPECT_EQ(BoxText(), "是否批准公司编号[" + std::to_string(c.id) + "]的申请");
        Screenshot(std::string("deal-") + std::to_string(c.id));
        PressBox(c.button);
        // Compares the whole list of ids, so a second message of any type would fail here too.
        EXPECT_EQ(SentIds(), std::vector<int>{c.sentId});
        if (c.sentId == CG_ALLIED_APPROVAL_REQ) {
            CGAlliedApprovalRes ok;
            Reply(ok);
        } else {
            CGRefusedApplicantRes ok;
            Reply(ok);
        }
        // The client lowers the count itself, as neither answer carries one. It goes 2, 1, 0, and
        // is checked before the new page arrives.
        --left;
        EXPECT_EQ(BoxText(), c.done);
        EXPECT_EQ(mgr().GetAin()->GetApplicantNum(), left);
        PressBox("确定");
        auto again = Sent<CGAlliedApplicantListReq>();
        ASSERT_EQ(again.size(), 1u) << "the page is asked again";
        // The second case needs this page: after 30001 it still holds 30002, with a total of 1.
        // After 30002 it is empty, with a total of 0.
        Reply(*ApplicantPage(c.id == 30001 ? std::vector<int>{30002} : std::vector<int>{}, left));
    }
}

TEST_F(AllianceApplicantsTest, RefusingAllIsANoticeWithOneButton) {
    // The last three flags are the outcome: the list goes away, automatic refusing is on
    // afterwards, and a refusal is sent right after the box.
    struct Case {
        const char* name;
        bool alreadyOn;
        bool pressOk;  // else the box's close button
        bool closes, on, refusesNow;
    } cases[] = {
        {"off", false, true, true, true, true},
        // Already on: the window refused one on opening, the next waits 3 s.
        {"already on", true, true, true, true, false},
        {"box closed", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the list opens, because an opening window already acts on it. In
        // the "already on" case that first refusal is taken away inside OpenApplicants, so the
        // count below is 0.
        mgr().SetAutoRefusedApp(c.alreadyOn);
        AllianceApplicanListUI* list = OpenApplicants({30001, 30002});
        ASSERT_NE(list, nullptr);
        Tap("全部拒绝", list);
        EXPECT_EQ(BoxText(), "您是否要自动拒绝全部申请？");
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(testkit::ButtonCaptions(box()->GetShownNode()), std::vector<std::string>{"确定"})
            << "a notice: the one button \"确定\"";
        Screenshot(std::string("refuse-all-") + c.name);
        // Closing the box is not a yes: the list stays open and the setting stays off.
        if (c.pressOk) PressBox("确定");
        else box()->OnClickClose(nullptr);
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(ui()->GetAllianceApplicanListUI() == nullptr, c.closes);
        EXPECT_EQ(mgr().GetAutoRefusedApp(), c.on);
        // Switched on, the window refuses the first application at once.
        auto refused = Sent<CGRefusedApplicantReq>();
        EXPECT_EQ(refused.size(), c.refusesNow ? 1u : 0u);
        if (!refused.empty()) {
            // The automatic refusal carries 0 rather than 30001, the first id in the list.
            EXPECT_EQ(refused[0]->GetApplicantID(), 0);
        }
        CGRefusedApplicantRes done;
        if (!refused.empty()) Reply(done);
        // Puts everything back for the next case. Only a case that left the list open has to hide
        // it, and the setting must be off before another window opens.
        if (!c.closes) ui()->OnHideAllianceApplicanListUI();
        mgr().SetAutoRefusedApp(false);
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
}

TEST_F(AllianceApplicantsTest, ClosingRefreshesTheWindow) {
    SetAlliance(kAsLeader, 6, 30, 1);
    OpenWindow();
    // The message count and the "处理申请" button are on this tab, so it has to be the one showing.
    TapTab("管理");
    player()->ReqAlliedApplicantList(1);
    (void)TakeSent();
    Reply(*ApplicantPage({30001}, 1));
    // Changes the kept information without any message. The new text can then come only from the
    // window reading it again when the list closes.
    mgr().GetAin()->SetApplicantNum(0);
    ui()->OnHideAllianceApplicanListUI();
    EXPECT_EQ(ui()->GetAllianceApplicanListUI(), nullptr);
    EXPECT_TRUE(Shows("0条消息", window())) << "the window shows the kept information again";
    EXPECT_FALSE(FindButton("处理申请", window())->isEnabled());
}

}  // namespace
}  // namespace alliancetest

// ---- heads ------------------------------------------------------------------------------------

namespace alliancetest {
namespace {

// Only the number is set, so a name such as "公司(8)" is made from the number. The element is
// created with new and not deleted here; callers hand it straight to PushPhile.
CGPlayerHeadInfoListElement* Head(int id) {
    auto* e = new CGPlayerHeadInfoListElement();
    e->SetPlayerID(id);
    return e;
}

class AllianceHeadsTest : public AllianceFixture {};

TEST_F(AllianceHeadsTest, NamesArriveWithTheHeadInfoAndClosedScreensAskNoMore) {
    SetAlliance(kAsLeader);
    OpenWindow();
    ASSERT_NE(g_pPHIManager, nullptr);
    EXPECT_TRUE(g_pPHIManager->IsPending(kDeputy)) << "the deputy's head is asked";
    g_pPHIManager->PushPhile(Head(kDeputy));
    // The head goes straight into the manager instead of through Reply, and a step is run before
    // looking at the screen.
    Step();
    EXPECT_TRUE(Shows("公司(8)", window())) << "the deputy's name from the head info";

    TapTab("成员");
    Reply(*MemberPage({kDeputy, 31, 32}, 3));
    EXPECT_TRUE(g_pPHIManager->IsPending(31));
    // A refresh replaces the cards: only the new ones are called back.
    player()->ReqAlliiedMemberList(1, false);
    Reply(*MemberPage({kDeputy, 31, 32}, 3));
    g_pPHIManager->PushPhile(Head(31));
    Step();
    EXPECT_TRUE(Shows("公司(31)", window()));
    Screenshot("member-names");

    // Cards of a closed list are freed: the late answer reaches nobody.
    player()->ReqAlliedApplicantList(1);
    Reply(*ApplicantPage({41, 42}, 2));
    ASSERT_NE(ui()->GetAllianceApplicanListUI(), nullptr);
    EXPECT_TRUE(g_pPHIManager->IsPending(41));
    ui()->OnHideAllianceApplicanListUI();
    // The closed list gets time to be freed while 41 is still unanswered. The push that follows
    // must then find no card to call; if it did, the run would touch freed memory.
    StepFor(0.5f);
    g_pPHIManager->PushPhile(Head(41));
    Step();
    EXPECT_EQ(ui()->GetAllianceApplicanListUI(), nullptr);
}

TEST_F(AllianceHeadsTest, TheListsCardsAskTheirLeadersHeads) {
    player()->ReqAlliedInfo(kOwn);
    // The answer names the player but no alliance, which leads to the list of alliances instead of
    // the player's own window.
    CGAlliedInfoRes none;
    none.SetPlayerId(kOwn);
    Reply(none);
    Reply(*AlliancePage({}, 0));
    // The second number of each alliance is its leader, 20001 and 20011, and these are the heads
    // the cards ask for.
    Reply(*AlliancePage({Alliance(1, 20001, 3, 30, 0), Alliance(2, 20011, 3, 30, 0)}, 2));
    ASSERT_NE(ui()->GetallianceListUI(), nullptr);
    EXPECT_TRUE(g_pPHIManager->IsPending(20001));
    EXPECT_TRUE(g_pPHIManager->IsPending(20011));
    // Same order as with the applicants: close, let the cards go, and only then push the heads
    // still awaited.
    ui()->OnHideAllianceListUI();
    StepFor(0.5f);
    g_pPHIManager->PushPhile(Head(20001));
    g_pPHIManager->PushPhile(Head(20011));
    Step();
    EXPECT_EQ(ui()->GetallianceListUI(), nullptr);
}

}  // namespace
}  // namespace alliancetest
