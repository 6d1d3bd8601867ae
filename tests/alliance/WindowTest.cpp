// The alliance window as its members use it: the tabs and what each asks
// the server, the info tab by role, leaving and disbanding, the texts, the
// rank tab's pages and the automatic refusal of applications.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "ArtBoxes.h"
#include "NodeQueries.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceCellRenderer.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceMemberListUI.h"
#include "ui/common/TabGroup.h"
#include "ui/alliance/AllianceScreens.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Gives the tests lookups by text, caption and input count over the open window, and one helper
// that answers whatever a tab asked. The lookups read the window as it stands at the call, so a
// test repeats them after a tab change or a reopening.
class AllianceWindowTest : public AllianceFixture {
protected:
    // The inputs under a node, depth first.
    static int CountInputs(engine::Node* node) {
        // Visibility plays no part here, so the inputs of a tab that is not open are counted too.
        // The role tests rely on this when they count the manage tab's input while the info tab is
        // showing.
        int n = dynamic_cast<MyInput*>(node) != nullptr ? 1 : 0;
        for (engine::Node* child : node->getChildren()) n += CountInputs(child);
        return n;
    }
    // Compares whole strings, so a longer text that merely contains the wanted one does not count:
    // "16/30" does not satisfy a search for "6/30".
    bool HasText(const std::string& text) {
        std::vector<std::string> texts = VisibleTexts(window());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    MyButton* Button(const std::string& caption) { return FindButton(caption, window()); }
    // Answers what the data tabs asked, so nothing is left waiting.
    void AnswerAll() {
        // The two list replies are given only while their request is registered with the player;
        // the four below go out whether or not they were asked for, so the helper fits after any
        // tab. The final drain drops what was sent so far, and the next look at the sent messages
        // starts empty.
        if (player()->__fReq("AlliedMemberListReq") != nullptr) Reply(*MemberPage({}, 0));
        if (player()->__fReq("AlliedListReq") != nullptr) Reply(*AlliancePage({}, 0));
        CGGetAllianceMatchLogRes log;
        Reply(log);
        CGAllianceStationFightMyInfoRes city;
        Reply(city);
        CGAllianceStoreGoodsRes shop;
        Reply(shop);
        CGAllianceDonateRes donate;
        Reply(donate);
        (void)TakeSent();
    }
};

// ---- tabs ----------------------------------------------------------------------------------------

TEST_F(AllianceWindowTest, EachTabAsksItsDataOnceAndTheOpenTabAgainNothing) {
    // The window opens on the info tab, which is why that tab is the last row of the table: as the
    // first row its tap would hit the tab already open, and the row would test no change.
    SetAlliance(kAsMember);
    OpenWindow();
    (void)TakeSent();
    Screenshot("info-tab");
    struct Case {
        const char* tab;
        std::vector<int> ids;
        // Whether the window's own arrows and page label show. The member row expects false
        // although members come in pages, because the member list carries its own arrows and
        // label.
        bool arrows;
    } cases[] = {
        {"成员", {CG_ALLIED_MEMBER_LIST_REQ}, false},
        {"管理", {}, false},
        {"排行", {CG_ALLIED_LIST_REQ}, true},
        {"淘汰赛", {CG_GET_ALLIANCE_MATCH_LOG_REQ}, true},
        {"争夺赛", {CG_ALLIANCE_STATION_FIGHT_MY_INFO_REQ}, true},
        {"商店", {CG_ALLIANCE_STORE_GOODS_REQ}, true},
        {"捐献", {CG_ALLIANCE_DONATE_REQ}, false},
        {"信息", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        TapTab(c.tab);
        // Compares the complete list of ids, so an extra request fails the row just as a missing
        // one does.
        EXPECT_EQ(SentIds(), c.ids);
        // Answered before the second tap, so the silence checked further down comes from the tab
        // being open already and not from a request still waiting for its reply.
        AnswerAll();
        EXPECT_EQ(window()->GetArrowLeft()->isVisibleInTree(), c.arrows);
        EXPECT_EQ(window()->GetPageLabel()->isVisibleInTree(), c.arrows);
        EXPECT_FALSE(BoxShown());
        // The distance from the start of the array is the row's index, which names the pictures
        // tab-0 to tab-7. This needs c to be a reference; a copy would have an unrelated address.
        Screenshot("tab-" + std::to_string(&c - cases));
        TapTab(c.tab);
        EXPECT_TRUE(SentIds().empty()) << "the open tab tapped again asks nothing";
        // Counts over the whole range of tabs instead of asking the tapped one alone, so content
        // left visible by the previous tab is caught as well.
        int open = 0;
        for (int t = 0; t < AllianceDetailPanel::kTabCount; ++t)
            open += window()->GetTabNode(static_cast<AllianceDetailPanel::Tab>(t))->isVisible() ? 1 : 0;
        EXPECT_EQ(open, 1) << "one tab's content shows";
    }
    auto member = Sent<CGAlliedMemberListReq>();
    EXPECT_TRUE(member.empty());
}

// What other screens call: each tab's own handler selects its tab the way
// a tap on it does, and the handler of the open tab changes nothing.
TEST_F(AllianceWindowTest, EachTabsHandlerSelectsItAsATapDoes) {
    SetAlliance(kAsMember);
    OpenWindow();
    (void)TakeSent();
    using P = AllianceDetailPanel;
    struct Case {
        // A pointer to the handler lets a row call it on the window directly, with a null sender,
        // since a caller elsewhere has no tab button to pass. The handlers therefore have to work
        // without looking at the sender.
        void (P::*handler)(engine::Ref*);
        P::Tab tab;
        std::vector<int> ids;
    } cases[] = {
        {&P::OnChangeShop, P::kTabShop, {CG_ALLIANCE_STORE_GOODS_REQ}},
        {&P::OnChangeDonate, P::kTabDonate, {CG_ALLIANCE_DONATE_REQ}},
        {&P::OnChangeTopList, P::kTabRank, {CG_ALLIED_LIST_REQ}},
        {&P::OnChangeMatch, P::kTabMatch, {CG_GET_ALLIANCE_MATCH_LOG_REQ}},
        {&P::OnChangeStationFight, P::kTabCityContest, {CG_ALLIANCE_STATION_FIGHT_MY_INFO_REQ}},
        {&P::OnChangeMemberInfo, P::kTabMembers, {CG_ALLIED_MEMBER_LIST_REQ}},
        {&P::OnChangeManage, P::kTabManage, {}},
        {&P::OnChangeAllianceInfo, P::kTabInfo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        (window()->*c.handler)(nullptr);
        // One frame runs before the state is read, as the handler was called from outside the
        // frame loop.
        Step();
        EXPECT_EQ(window()->GetOpenTab(), c.tab);
        EXPECT_TRUE(window()->GetTabNode(c.tab)->isVisible());
        EXPECT_TRUE(window()->GetTabs()->GetDown(c.tab)->isVisible()) << "the tab shows pressed";
        EXPECT_EQ(SentIds(), c.ids);
        AnswerAll();
        (window()->*c.handler)(nullptr);
        // Read with no step in between, so this covers what the handler sends within its own call.
        EXPECT_TRUE(SentIds().empty()) << "the open tab's handler asks nothing";
        EXPECT_EQ(window()->GetOpenTab(), c.tab);
    }
    // The last row left the info tab open, so choosing the shop is a real change again. It is
    // answered before the picture is taken.
    window()->OnChangeShop(nullptr);
    Step();
    AnswerAll();
    Screenshot("shop-by-its-handler");
}

// The page is kept in the manager, not in the window: it is set before the window opens, and the
// tab's request has to carry that same number.
TEST_F(AllianceWindowTest, TheMembersTabAsksTheHeldPage) {
    SetAlliance(kAsMember);
    mgr().SetAmlPage(1);
    OpenWindow();
    (void)TakeSent();
    TapTab("成员");
    auto sent = Sent<CGAlliedMemberListReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPage(), 1);
    EXPECT_TRUE(window()->GetMemberList()->isVisible());
    auto page = MemberPage({kLeader, kDeputy, kOwn}, 3);
    Reply(*page);
    // The reply named three members, yet the list has six cells, the other three being fillers.
    // The number of cells therefore does not tell how many members there are.
    EXPECT_EQ(window()->GetMemberList()->GetList()->GetCells().size(), 6u) << "empty slots filled";
    EXPECT_EQ(window()->GetMemberList()->GetPageLabel()->GetString(), std::string("001/001"));
    // With a single page there is nothing to either side, so both arrows are off.
    EXPECT_FALSE(window()->GetMemberList()->GetArrowLeft()->isEnabled());
    EXPECT_FALSE(window()->GetMemberList()->GetArrowRight()->isEnabled());
    Screenshot("members");
}

// The first four tabs of the table ask again when the window reopens on them. Rank and members do
// not, although a tap on them from another tab does ask, and the info tab has nothing to ask.
TEST_F(AllianceWindowTest, ReopeningAsksAgainOnlyForTheOpenDataTab) {
    struct Case {
        const char* tab;
        std::vector<int> ids;
    } cases[] = {
        {"淘汰赛", {CG_GET_ALLIANCE_MATCH_LOG_REQ}},
        {"争夺赛", {CG_ALLIANCE_STATION_FIGHT_MY_INFO_REQ}},
        {"捐献", {CG_ALLIANCE_DONATE_REQ}},
        {"商店", {CG_ALLIANCE_STORE_GOODS_REQ}},
        {"排行", {}},
        {"成员", {}},
        {"信息", {}},
    };
    SetAlliance(kAsLeader);
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // The window may still stand on the tab of the previous row. Passing through the info tab
        // makes the next tap a change of tab, and for the info row itself no further tap is
        // needed.
        if (window()->GetOpenTab() != AllianceDetailPanel::kTabInfo) TapTab("信息");
        if (std::string(c.tab) != "信息") TapTab(c.tab);
        // Answers and drains the request of the tap, so the ids compared after the reopening
        // belong to the reopening alone.
        AnswerAll();
        ui()->OnHideAllianceDetailPanel();
        // The hiding is given 1.2 seconds of frames to finish; IsShow is read after that, and the
        // window is opened again only once it is really gone.
        StepFor(1.2f);
        EXPECT_FALSE(window()->IsShow());
        OpenWindow();
        EXPECT_EQ(SentIds(), c.ids);
        EXPECT_TRUE(window()->IsShow());
        AnswerAll();
    }
}

// ---- the info tab by role ------------------------------------------------------------------------------

TEST_F(AllianceWindowTest, RolesShapeTheInfoAndManageTabs) {
    struct Case {
        Role role;
        const char* name;
        // Stands for the right to edit as a whole: two inputs in place of the plain labels, and
        // both edit buttons enabled.
        bool inputs;
        const char* dissolve;
        // The recruit flag covers both recruit boxes, and invite also decides the button that
        // handles applications. The deputy is the row that tells the rights apart: he has invite,
        // but not the other three.
        bool mgrButton, recruit, invite, pay;
    } cases[] = {
        {kAsLeader, "leader", true, "解散联盟", true, true, true, true},
        {kAsDeputy, "deputy", true, "退出联盟", false, false, true, false},
        {kAsMember, "member", false, "退出联盟", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAlliance(c.role);
        OpenWindow();
        if (window()->GetOpenTab() != AllianceDetailPanel::kTabInfo) TapTab("信息");
        EXPECT_EQ(window()->GetDescInput() != nullptr, c.inputs);
        EXPECT_EQ(window()->GetAnnInput() != nullptr, c.inputs);
        EXPECT_EQ(window()->GetDescLabel() != nullptr, !c.inputs);
        // Counting under the whole tab, besides asking the getters, also finds inputs left over
        // from the role of the previous round. The member row comes after two managers and must
        // find none.
        EXPECT_EQ(CountInputs(window()->GetTabNode(AllianceDetailPanel::kTabInfo)), c.inputs ? 2 : 0);
        if (c.inputs) {
            EXPECT_EQ(alliancescreens::TextOf(window()->GetDescInput()), "旧介绍");
        } else {
            EXPECT_TRUE(HasText("旧介绍"));
            EXPECT_TRUE(HasText("旧公告"));
        }
        // The testkit lookup is used where a null result is a valid answer, as for the internal
        // management button that two roles lack. Button serves the captions that exist in each
        // role and differ only in being enabled.
        EXPECT_NE(testkit::FindButtonUnder(window(), c.dissolve), nullptr);
        EXPECT_EQ(testkit::FindButtonUnder(window(), "内部管理") != nullptr, c.mgrButton);
        EXPECT_EQ(Button("修改介绍")->isEnabled(), c.inputs);
        EXPECT_EQ(Button("修改公告")->isEnabled(), c.inputs);
        EXPECT_EQ(ItemEnabled(window()->GetRecruitBoxes(), 0), c.recruit);
        EXPECT_EQ(ItemEnabled(window()->GetRecruitBoxes(), 1), c.recruit);
        Screenshot(std::string("info-") + c.name);
        TapTab("管理");
        EXPECT_EQ(window()->GetInviteInput() != nullptr, c.invite);
        EXPECT_EQ(Button("发出邀请")->isEnabled(), c.invite);
        EXPECT_EQ(Button("管理支付")->isEnabled(), c.pay);
        EXPECT_EQ(Button("处理申请")->isEnabled(), c.invite) << "managers handle the two applications";
        Screenshot(std::string("manage-") + c.name);
        TapTab("信息");
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
}

TEST_F(AllianceWindowTest, ARoleChangeBetweenOpeningsLeavesNoOldTexts) {
    // Member stands between and around the two manager roles, so the sequence covers both
    // promotions and both demotions: member to deputy and back, then member to leader and back.
    const Role roles[] = {kAsMember, kAsDeputy, kAsMember, kAsLeader, kAsMember};
    for (Role role : roles) {
        SCOPED_TRACE(role);
        SetAlliance(role);
        OpenWindow();
        engine::Node* info = window()->GetTabNode(AllianceDetailPanel::kTabInfo);
        const bool manager = role != kAsMember;
        EXPECT_EQ(CountInputs(info), manager ? 2 : 0);
        // The window's two labels are searched by identity among the tab's direct children. A
        // member must have both there; a manager, who has inputs instead, must have neither.
        int yellow = 0;
        for (engine::Node* child : info->getChildren())
            if (child == window()->GetDescLabel() || child == window()->GetAnnLabel()) ++yellow;
        EXPECT_EQ(yellow, manager ? 0 : 2);
        // The info tab is the open one here, so this reads the manage tab while it is hidden. Its
        // single input is the one for invitations, which a plain member does not get.
        EXPECT_EQ(CountInputs(window()->GetTabNode(AllianceDetailPanel::kTabManage)), manager ? 1 : 0);
        // After a demotion nothing handles applications any more.
        TapTab("管理");
        EXPECT_EQ(Button("处理申请")->isEnabled(), manager);
        TapTab("信息");
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
}

TEST_F(AllianceWindowTest, LabelsOfTheInfoTab) {
    struct Case {
        // The best rank is shown as a number up to and including 1000. From 1001 on, and for -1,
        // the unknown text takes its place, while 0 still counts as a number and is shown as it
        // is.
        int best;
        const char* shown;
    } cases[] = {{1000, "第1000名"}, {1001, "未知"}, {-1, "未知"}, {0, "第0名"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        CGAlliedInfoNotice* info = SetAlliance(kAsMember, 6, 30);
        // The notice is changed before the window opens, so that the labels are filled from the
        // changed value.
        info->SetBestRank(c.best);
        OpenWindow();
        EXPECT_TRUE(HasText(c.shown));
        EXPECT_TRUE(HasText("6/30"));
        EXPECT_TRUE(HasText("第12名"));
        EXPECT_TRUE(HasText("第34名"));
        EXPECT_TRUE(HasText("3名")) << "the rank inside counts from 0";
        EXPECT_TRUE(HasText("铁路联盟"));
        std::string score;
        // The expected text comes from the formatting function itself, so this checks which number
        // is shown and that it goes through that format, without fixing how the format looks.
        Func::formatToE(1234567, score);
        EXPECT_TRUE(HasText(score));
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
    CGAlliedInfoNotice* info = SetAlliance(kAsMember);
    // An id of 0 means that there is no deputy: the name becomes the text for none and no avatar
    // is made, while the leader's avatar must still be there.
    info->SetMgrID(0);
    OpenWindow();
    EXPECT_TRUE(HasText("无")) << "no deputy";
    EXPECT_EQ(window()->GetDeputyAvatar(), nullptr);
    EXPECT_NE(window()->GetLeaderAvatar(), nullptr);
}

// ---- leaving and disbanding -------------------------------------------------------------------------------

TEST_F(AllianceWindowTest, DisbandingNeedsTenMembersAtMost) {
    // Eleven is the smallest count that is refused and ten, used further down, the largest that is
    // allowed, so the two halves fix the limit from both sides.
    SetAlliance(kAsLeader, 11);
    OpenWindow();
    (void)TakeSent();
    Tap("解散联盟", window());
    EXPECT_EQ(BoxText(), "联盟成员在10人以下才能解散！");
    Screenshot("disband-refused");
    PressBox("确定");
    EXPECT_TRUE(SentIds().empty());

    SetAlliance(kAsLeader, 10);
    // The window is closed and opened again so that the second half works on the new member count.
    ui()->OnHideAllianceDetailPanel();
    StepFor(1.2f);
    OpenWindow();
    Tap("解散联盟", window());
    EXPECT_EQ(BoxText(), "您真的要无情的解散吗？您的联盟成员将无家可归。");
    Screenshot("disband-asked");
    PressBox("否");
    EXPECT_TRUE(SentIds().empty());
    // Answering no must leave the window usable: the same button asks again, and only the yes
    // after it sends the request.
    Tap("解散联盟", window());
    PressBox("是");
    // Without a lock code the disband goes at once.
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIED_DISBAND_REQ});
}

TEST_F(AllianceWindowTest, LeavingSendsTheOwnId) {
    // The leader is left out because his window shows the disband button instead of this one.
    for (Role role : {kAsMember, kAsDeputy}) {
        SCOPED_TRACE(role);
        SetAlliance(role);
        OpenWindow();
        (void)TakeSent();
        Tap("退出联盟", window());
        EXPECT_EQ(BoxText(), "您确定要退出联盟吗？");
        PressBox("是");
        auto sent = Sent<CGAlliedRemoveMemberReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetMemberID(), kOwn);
        // A reply left at its default values reports success, as the box text that follows shows.
        CGAlliedRemoveMemberRes res;
        Reply(res);
        EXPECT_EQ(BoxText(), "退出联盟成功!");
        PressBox("确定");
        // The closing starts once the success box is confirmed, and these frames let it finish
        // before IsShow is read.
        StepFor(1.2f);
        EXPECT_FALSE(window()->IsShow()) << "the window closes";
    }
}

TEST_F(AllianceWindowTest, OnlyAChangedTextIsSent) {
    // A deputy has both inputs, so the edit buttons are enabled for him. The inputs start out
    // holding the present texts, which is why the first two taps find nothing changed.
    SetAlliance(kAsDeputy);
    OpenWindow();
    (void)TakeSent();
    Tap("修改介绍", window());
    EXPECT_EQ(BoxText(), "没有任何修改，请点击输入框重新输入。");
    PressBox("确定");
    Tap("修改公告", window());
    EXPECT_EQ(BoxText(), "没有任何修改，请点击输入框重新输入。");
    PressBox("确定");
    EXPECT_TRUE(SentIds().empty());
    // Typing adds to the text already in the input, so the request must carry the old description
    // with the new character at its end, not the new character alone.
    Type(window()->GetDescInput(), "新");
    Tap("修改介绍", window());
    auto desc = Sent<CGAlliedUpdateDescReq>();
    ASSERT_EQ(desc.size(), 1u);
    EXPECT_EQ(desc[0]->GetNewDesc(), "旧介绍新");
    CGAlliedUpdateDescRes ok;
    Reply(ok);
    // The reply puts up a box of its own, which is closed before the next button is tapped.
    PressBox("确定");
    // The content is set directly because typing would only add to it. An empty text differs from
    // the old one, so it has to be sent rather than refused as unchanged.
    window()->GetAnnInput()->setContentStr("");
    Tap("修改公告", window());
    auto ann = Sent<CGAlliedUpdateAnnReq>();
    ASSERT_EQ(ann.size(), 1u) << "an emptied announcement is a change";
    EXPECT_EQ(ann[0]->GetNewAnn(), "");
}

// ---- the rank tab --------------------------------------------------------------------------------------------

TEST_F(AllianceWindowTest, RankPagesComeFromTheServer) {
    SetAlliance(kAsMember);
    OpenWindow();
    TapTab("排行");
    auto first = Sent<CGAlliedListReq>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->GetPage(), 1);
    // The last argument is the total over all pages, not the number of entries in this reply. A
    // total of 2 gives one page; further down 13 gives three, although that reply carries a single
    // alliance.
    auto one = AlliancePage({Alliance(1, 20001, 3, 30, 0, "一"), Alliance(2, 20011, 9, 10, 0, "二")}, 2);
    Reply(*one);
    EXPECT_EQ(window()->GetPageLabel()->GetString(), std::string("001/001"));
    EXPECT_FALSE(window()->GetArrowLeft()->isEnabled());
    EXPECT_FALSE(window()->GetArrowRight()->isEnabled());
    ASSERT_FALSE(window()->GetRankPageList()->GetCells().empty());
    auto* card = dynamic_cast<AllianceCellRenderer*>(window()->GetRankPageList()->GetCells()[0]);
    ASSERT_NE(card, nullptr);
    // The card class brings a join button along, and in this tab it has to exist but stay hidden.
    // The pointer is therefore asserted before its visibility is read.
    ASSERT_NE(card->GetJoinButton(), nullptr);
    EXPECT_FALSE(card->GetJoinButton()->isVisible()) << "no join button in the rank tab";
    Screenshot("rank-one-page");

    // Three pages, on the first: the left arrow does nothing.
    player()->ReqAlliedList(1);
    (void)TakeSent();
    // The request made just before gives this reply something to answer. It was drained from the
    // sent messages, so what is read after the arrows comes from the arrows.
    auto three = AlliancePage({Alliance(1, 20001, 3, 30, 0)}, 13);
    Reply(*three);
    EXPECT_EQ(window()->GetPageLabel()->GetString(), std::string("001/003"));
    EXPECT_FALSE(window()->GetArrowLeft()->isEnabled());
    EXPECT_TRUE(window()->GetArrowRight()->isEnabled());
    // The arrow is disabled, so its handler is called directly. The handler has to stop at the
    // first page by itself, without relying on the button's state.
    window()->OnClickArrowLeft(nullptr);
    EXPECT_TRUE(SentIds().empty()) << "no page before the first";
    TapButton(window()->GetArrowRight());
    auto next = Sent<CGAlliedListReq>();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]->GetPage(), 2);
    auto second = AlliancePage({Alliance(7, 20071, 3, 30, 0)}, 13);
    Reply(*second);
    EXPECT_EQ(window()->GetPageLabel()->GetString(), std::string("002/003"));
    EXPECT_TRUE(window()->GetArrowLeft()->isEnabled());
    // Going back asks page 1 from the server again, although that page was received before:
    // earlier pages are not reused.
    TapButton(window()->GetArrowLeft());
    auto back = Sent<CGAlliedListReq>();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GetPage(), 1);
}

// ---- the automatic refusal -------------------------------------------------------------------------------------

TEST_F(AllianceWindowTest, TheAutomaticRefusalRefusesOneByOneEvenHidden) {
    // The last argument is the number of waiting applications, so three refusals are expected in
    // this test.
    SetAlliance(kAsLeader, 6, 30, 3);
    OpenWindow();
    ui()->OnHideAllianceDetailPanel();
    StepFor(1.2f);
    (void)TakeSent();
    mgr().SetAutoRefusedApp(true);
    std::vector<int64_t> sentAt;
    // Each round moves the test clock by 500 ms, so 40 rounds allow 20 seconds. Three refusals at
    // least 3 seconds apart and the pass that switches off fit well inside that, and the limit
    // ends the loop even if the switch stays on.
    for (int i = 0; i < 40 && mgr().GetAutoRefusedApp(); ++i) {
        Func::AdvanceTestNow(500);
        Step();
        auto sent = Sent<CGRefusedApplicantReq>();
        if (sent.empty()) continue;
        ASSERT_EQ(sent.size(), 1u);
        // The request carries 0 here, not the id of a particular applicant.
        EXPECT_EQ(sent[0]->GetApplicantID(), 0);
        EXPECT_FALSE(BoxShown()) << "no wait box";
        sentAt.push_back(Func::MillisecondNow());
        // Each refusal is answered with success before the clock moves on, so the next one follows
        // an accepted one. A failed reply takes the other path, tested below.
        CGRefusedApplicantRes ok;
        Reply(ok);
    }
    ASSERT_EQ(sentAt.size(), 3u);
    // Only a lower bound can be checked, because the clock moves in jumps of 500 ms and a refusal
    // may be noticed somewhat after it falls due.
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 3000);
    EXPECT_FALSE(mgr().GetAutoRefusedApp()) << "the fourth pass switches it off";
    EXPECT_EQ(mgr().GetAin()->GetApplicantNum(), 0);
}

TEST_F(AllianceWindowTest, AFailedRefusalStopsTheAutomaticRefusal) {
    SetAlliance(kAsLeader, 6, 30, 3);
    OpenWindow();
    (void)TakeSent();
    mgr().SetAutoRefusedApp(true);
    // One jump just beyond the 3000 ms spacing, so a single frame is enough to send the first
    // refusal.
    Func::AdvanceTestNow(3001);
    Step();
    ASSERT_EQ(Sent<CGRefusedApplicantReq>().size(), 1u);
    CGRefusedApplicantRes failed;
    // A result other than 0 marks the reply as failed.
    failed.SetRes(1);
    Reply(failed);
    EXPECT_FALSE(mgr().GetAutoRefusedApp());
    // Ten seconds is more than three spacings, so a refusal still running would have sent
    // something by now.
    Func::AdvanceTestNow(10000);
    StepFor(0.5f);
    EXPECT_TRUE(Sent<CGRefusedApplicantReq>().empty());
}

// ---- layout ----------------------------------------------------------------------------------------------

// The visible labels under a node, depth first.
void CollectLabels(engine::Node* node, std::vector<MyLabelTTF*>& out) {
    // A hidden node ends the walk for its whole subtree, so texts on the closed tabs are not taken
    // for overlaps with the open one.
    if (node == nullptr || !node->isVisible()) return;
    if (auto* label = dynamic_cast<MyLabelTTF*>(node)) {
        // Empty labels are left out, as they show nothing that could be covered. The walk does not
        // go into a label's children, so one text is listed once.
        if (label->GetString() != nullptr && *label->GetString() != '\0') out.push_back(label);
        return;
    }
    for (engine::Node* child : node->getChildren()) CollectLabels(child, out);
}

// The label stands inside the window's inner panel and covers no other
// text of the window, nor any of the given frames.
void ExpectInsideAndClear(AllianceDetailPanel* w, MyLabelTTF* label, const std::vector<const char*>& frames) {
    // A failed ASSERT leaves this helper only, and the calling test goes on. Stopping here matters
    // because the lines below read the label.
    ASSERT_NE(label, nullptr);
    const std::string text = label->GetString();
    const engine::Rect inner = testkit::ArtScreenBox(testkit::FindSprite(w, "background_1.png"));
    // A panel box without width would make the inside check meaningless, so it is ruled out first.
    ASSERT_GT(inner.size.width, 0.f);
    const engine::Rect box = testkit::TextBox(label);
    EXPECT_TRUE(testkit::Inside(box, inner))
        << text << " at " << testkit::Describe(box) << " leaves the panel " << testkit::Describe(inner);
    std::vector<MyLabelTTF*> labels;
    CollectLabels(w, labels);
    for (MyLabelTTF* other : labels) {
        // The walk from the window finds the label itself too, and it would overlap with itself.
        if (other == label) continue;
        EXPECT_FALSE(testkit::Overlap(box, testkit::TextBox(other)))
            << text << " covers " << other->GetString() << " " << testkit::Describe(testkit::TextBox(other));
    }
    for (const char* frame : frames)
        for (engine::Sprite* s : testkit::FindSprites(w, frame))
            EXPECT_FALSE(testkit::Overlap(box, testkit::ArtScreenBox(s)))
                << text << " covers " << frame << " " << testkit::Describe(testkit::ArtScreenBox(s));
}

TEST_F(AllianceWindowTest, TheSeasonLineAndTheNotesStandInsideThePanel) {
    SetAlliance(kAsMember);
    OpenWindow();
    std::string season;
    AllianceMgr::GetGameTimeSection(season);
    // The size counts bytes, and a Chinese character takes three of them in UTF-8. The check keeps
    // an empty or cut text from passing the layout test simply by being short.
    ASSERT_GT(season.size(), 30u) << "the season number and both dates";
    ExpectInsideAndClear(window(), testkit::FindLabel(window(), season), {});
    Screenshot("info-season-line");

    TapTab("排行");
    // The empty reply settles the tab's request, so the note is measured without a list still
    // pending.
    Reply(*AlliancePage({}, 0));
    ExpectInsideAndClear(window(), testkit::FindLabel(window(), "注：联盟排名每天刷新一次，联盟积分每周重置一次！"),
                         {"rank_black_card.png"});
    MyButton* forum = testkit::FindButtonUnder(window(), "访问论坛");
    ASSERT_NE(forum, nullptr);
    // The button is measured by its art, as the eye sees it, and has to lie inside the same panel
    // as the texts.
    const engine::Rect forumBox = testkit::ArtBoxAt(forum, "a_rectanglebluebutton_up.png");
    EXPECT_TRUE(testkit::Inside(forumBox, testkit::ArtScreenBox(testkit::FindSprite(window(), "background_1.png"))))
        << "访问论坛 " << testkit::Describe(forumBox);
    Screenshot("rank-note");

    TapTab("成员");
    Reply(*MemberPage({kLeader, kDeputy, kOwn}, 3));
    ExpectInsideAndClear(window(), testkit::FindLabel(window(), "注：点击玩家头像可访问其车库。按本轮联盟分排序！"),
                         {"rank_black_card.png"});
    Screenshot("members-note");
}

// The info tab's row of buttons, each at its art's size, stand apart.
TEST_F(AllianceWindowTest, TheInfoTabsButtonsStandApart) {
    // The internal management button is there for the leader only, so his is the fullest row of
    // buttons.
    SetAlliance(kAsLeader);
    OpenWindow();
    struct Piece {
        std::string name;
        engine::Rect box;
    };
    std::vector<Piece> pieces;
    for (const char* caption : {"解散联盟", "联盟活动", "内部管理", "联盟日志"}) {
        MyButton* b = testkit::FindButtonUnder(window(), caption);
        ASSERT_NE(b, nullptr) << caption;
        pieces.push_back({caption, testkit::ArtBoxAt(b, "a_rectanglebluebutton_up.png")});
    }
    MyButton* award = testkit::FindButtonUnder(window(), "奖品");
    ASSERT_NE(award, nullptr);
    pieces.push_back({"奖品", testkit::ArtBoxAt(award, "openstation_place_btn.png")});
    engine::Sprite* rule = testkit::FindSprite(window(), "guide_uip.png");
    ASSERT_NE(rule, nullptr);
    // This piece has no caption to search for, so it is found by its art and measured through the
    // node that holds it, as the others are measured through their button.
    pieces.push_back({"rules", testkit::ArtBoxAt(rule->getParent(), "guide_uip.png")});
    // The inner loop starts after the outer index, so each pair is compared once and no piece with
    // itself: six pieces make 15 pairs.
    for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b)
            EXPECT_FALSE(testkit::Overlap(pieces[a].box, pieces[b].box))
                << pieces[a].name << " " << testkit::Describe(pieces[a].box) << " covers " << pieces[b].name << " "
                << testkit::Describe(pieces[b].box);
    Screenshot("info-buttons");
}

}  // namespace
}  // namespace alliancetest
