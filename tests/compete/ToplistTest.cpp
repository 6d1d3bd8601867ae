// The rankings as a player uses them: tabs and level boxes, cached pages,
// the own rank card, the rows by kind, the contest rankings and their
// assisting alliances.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArtBoxes.h"
#include "NodeQueries.h"
#include "CompeteFixture.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceStationFightTeamPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/TopListAwardPanel.h"
#include "ui/compete/TopListCell.h"
#include "ui/compete/ToplistPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

// Income rows of the given ranks (player id 1000 + rank).
CGWeeklyIncomeToplistBeginnerRes BeginnerIncome(int first, int last) {
    CGWeeklyIncomeToplistBeginnerRes res;
    // Both ends are included, so ranks 1 to 5 make n = 5 rows. The income set below falls as the
    // rank grows, 1000000 for rank 1 and 250000 for rank 4, which keeps the rows in ranking order.
    const int n = last - first + 1;
    auto** list = new CGWeeklyIncomeToplistBeginnerElement*[n];
    for (int i = 0; i < n; ++i) {
        list[i] = new CGWeeklyIncomeToplistBeginnerElement();
        list[i]->SetWeekRank(static_cast<short>(first + i));
        list[i]->SetPlayerID(1000 + first + i);
        list[i]->SetWeekIncome(1000000.0 / (first + i));
    }
    // The message takes a bare pointer array, so the length has to be set with it and match the n
    // rows allocated above.
    res.SetPWeeklyIncomeToplist(list);
    res.SetWeeklyIncomeToplistLen(n);
    return res;
}

class ToplistTest : public CompeteTest {
protected:
    ToplistPanel* OpenWeekly() {
        panel->OnShowTopList(0);
        Settle();
        return panel->GettoplistPanel();
    }
    // Plays the server's answer to the beginner income list. The range may span several pages of
    // five rows: 1 to 100 fills all twenty.
    void Answer(int first, int last) {
        auto res = BeginnerIncome(first, last);
        Reply(res);
    }
    // The cards of the list now in view, in child order. Fetch them again after a page change or a
    // new answer, because the pointers belong to the list as it was.
    std::vector<TopListCell*> Cells(ToplistPanel* p) {
        std::vector<TopListCell*> out;
        for (engine::Node* child : p->GetCurList()->getChildren())
            if (auto* cell = dynamic_cast<TopListCell*>(child)) out.push_back(cell);
        return out;
    }
    // The own rank comes as a notice of its own, not in the list answer, so it can be delivered
    // before the panel opens.
    void Self(int rank) {
        CGTopListSelfNotice self;
        self.SetIncomeRank(static_cast<short>(rank));
        self.SetIncome(123456.0);
        Reply(self);
    }
    // The contest's occupation answer: n rows, the first alliance with one helper.
    void Occupation(int n, int page = 1) {
        CGAllianceStationFightMainTlsRes res;
        // Contest pages are numbered from 1. The ranks below start at 1 whatever page is given.
        res.SetPage(static_cast<short>(page));
        auto** list = new CGAllianceStationFightMainTlsElement*[n];
        for (int i = 0; i < n; ++i) {
            list[i] = new CGAllianceStationFightMainTlsElement();
            list[i]->SetRank(static_cast<short>(i + 1));
            list[i]->SetAlliedId(500 + i);
            list[i]->SetAlliedName("联盟" + std::to_string(i + 1));
            list[i]->SetLeaderID(700 + i);
            list[i]->SetScore(90.0 - i);
        }
        res.SetPList(list);
        res.SetListLen(n);
        auto** group = new CGAsfHelperElement*[1];
        group[0] = new CGAsfHelperElement();
        // The helper is tied to alliance 500, which is the first row, so the card of alliance 501
        // below it has no helper button.
        group[0]->SetMainAlliedId(500);
        group[0]->SetAlliedName("援军");
        res.SetPGroupList(group);
        res.SetGroupListLen(1);
        Reply(res);
    }
};

TEST_F(ToplistTest, EveryOpeningAsksTheFirstBeginnerPage) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ToplistPanel* p = OpenWeekly();
        auto sent = Sent<CGWeeklyIncomeToplistBeginnerReq>();
        ASSERT_EQ(sent.size(), 1u) << "asked even when cached";
        EXPECT_EQ(sent[0]->GetPage(), 0);
        Answer(1, 5);
        // The request's page 0 is shown as 01. The total of 20 does not depend on the answer,
        // which holds one page of rows.
        EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "01/20");
        auto cells = Cells(p);
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[0]->GetPlayerId(), 1001);
        EXPECT_EQ(cells[0]->GetFlag(), TLDFLAG_WEEKLY_INCOME_TOPLIST_BEGINNER);
        // Rows 4 and 5 of a page stand in the right column.
        EXPECT_EQ(cells[2]->GetRowNode()->getPosition(), engine::Vec2(0.f, 0.f));
        // The position is that of the row inside its cell, so rows 4 and 5 share the same shift of
        // (268, 273) and differ only by where the list puts their cells.
        EXPECT_EQ(cells[3]->GetRowNode()->getPosition(), engine::Vec2(268.f, 273.f));
        EXPECT_EQ(cells[4]->GetRowNode()->getPosition(), engine::Vec2(268.f, 273.f));
        EXPECT_TRUE(cells[0]->GetVisitButton()->isVisible());
        EXPECT_FALSE(cells[0]->GetHelperButton()->isVisible());
        if (opening == 0) Screenshot("weekly-income");
        panel->OnHideTopList();
        Settle();
        EXPECT_EQ(panel->GettoplistPanel(), nullptr);
    }
}

TEST_F(ToplistTest, ThePrizePictureOnlyOnTheIncomeTab) {
    ToplistPanel* p = OpenWeekly();
    Answer(1, 5);
    ASSERT_TRUE(Tap("奖品说明", p));
    ASSERT_NE(panel->GetTopListAwardPanel(), nullptr);
    EXPECT_TRUE(Shows("仅全级上周收入排行榜有奖励，新手榜及其他榜没有奖励！"));
    Screenshot("prize-picture");
    ASSERT_TRUE(TapButton(CloseOf(panel->GetTopListAwardPanel())));
    EXPECT_EQ(panel->GetTopListAwardPanel(), nullptr);
    ASSERT_TRUE(Tap("周现金", p));
    CloseBoxes();
    EXPECT_FALSE(Shows("奖品说明", p));
}

TEST_F(ToplistTest, TabsAndLevelBoxesAskTheirList) {
    ToplistPanel* p = OpenWeekly();
    (void)TakeSent();
    struct Case {
        int box;          // 0 beginner, 1 all levels, -1 leave
        const char* tab;  // null: leave
        int id;
    } cases[] = {
        {-1, "周现金", CG_WEEKLY_CASH_TOPLIST_BEGINNER_REQ},
        {1, nullptr, CG_WEEKLY_CASH_TOPLIST_REQ},
        {-1, "单利润", CG_WEEKLY_INCOME_PER_DEPART_TOPLIST_REQ},
        {-1, "周收入", CG_WEEKLY_INCOME_TOPLIST_REQ},
        {0, nullptr, 0},  // the beginner income page was answered at the opening: cached
        {-1, "周收入", 0},  // the selected tab: nothing
    };
    // This answer fills the beginner income cache before the cases run; the fifth case needs it to
    // come back to that list without a request.
    Answer(1, 5);
    // Each case starts where the last one ended. The level box chosen in the second case holds for
    // the tabs after it, so the per-departure and income taps ask the all-levels lists until the
    // fifth case returns to beginners.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + (c.tab != nullptr ? c.tab : ""));
        if (c.tab != nullptr) {
            MyButton* up = nullptr;
            // The caption may be found on either the up or the down button of a tab, depending on
            // whether it is selected. Both are compared, because the last case taps the selected
            // tab.
            for (size_t i = 0; i < 3; ++i) {
                MyButton* b = p->GetWeeklyTabs()->GetUp(static_cast<int>(i));
                MyButton* d = p->GetWeeklyTabs()->GetDown(static_cast<int>(i));
                if (FindButton(c.tab, p->GetWeeklyTabs()) == b) up = b;
                if (FindButton(c.tab, p->GetWeeklyTabs()) == d) up = d;
            }
            ASSERT_NE(up, nullptr);
            ASSERT_TRUE(TapButton(up));
        } else {
            MyButton* box = p->GetLevelBoxes()->GetUp(c.box);
            ASSERT_TRUE(box->isVisible());
            ASSERT_TRUE(TapButton(box));
        }
        auto ids = SentRequests();
        if (c.id == 0) {
            EXPECT_TRUE(ids.empty());
        } else {
            EXPECT_EQ(ids, std::vector<int>{c.id});
        }
        CloseBoxes();
    }
    EXPECT_EQ(p->GetLevelScope(), 0);
}

// The ticked level box tapped again stays ticked and asks nothing; the tab
// sound plays all the same.
TEST_F(ToplistTest, TheTickedLevelBoxTappedAgainOnlySounds) {
    ToplistPanel* p = OpenWeekly();
    Answer(1, 5);
    (void)TakeSent();
    // Time passes first, then the sound count is cleared by reading it. TabSounds reports the
    // sounds since its last call, which is why the second tap below gives 1 again and not 2.
    StepFor(2.f);
    (void)TabSounds();
    // GetDown is the ticked look of a box and GetUp the unticked one, so the button to tap depends
    // on the selection.
    MyButton* ticked = p->GetLevelBoxes()->GetDown(0);
    ASSERT_TRUE(ticked->isVisible());
    ASSERT_TRUE(TapButton(ticked));
    EXPECT_EQ(TabSounds(), 1);
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_EQ(p->GetLevelBoxes()->GetSelected(), 0);
    EXPECT_EQ(p->GetLevelScope(), 0);
    StepFor(2.f);
    ASSERT_TRUE(TapButton(p->GetLevelBoxes()->GetUp(1)));
    EXPECT_EQ(TabSounds(), 1) << "ticking the other box";
    EXPECT_EQ(p->GetLevelScope(), 1);
    CloseBoxes();
    Screenshot("all-levels-ticked");
}

TEST_F(ToplistTest, CachedPagesShowWithoutARequestAndPage20IsTheLast) {
    ToplistPanel* p = OpenWeekly();
    (void)TakeSent();
    Answer(1, 100);
    // Nineteen taps lead from page 0 to page 19, the last of the 100 / 5 = 20 cached pages.
    for (int i = 1; i < 20; ++i) ASSERT_TRUE(TapButton(p->GetPageBar()->GetNext()));
    EXPECT_TRUE(SentRequests().empty()) << "every page cached";
    EXPECT_EQ(p->GetPage(), 19);
    EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "20/20");
    EXPECT_FALSE(p->GetPageBar()->GetNext()->isEnabled());
    // The button is disabled by now, so the handler is called directly: it has to hold the limit
    // itself.
    p->OnNextPage(nullptr);
    EXPECT_EQ(p->GetPage(), 19);
    EXPECT_TRUE(SentRequests().empty());
    // The first row of page 19 is rank 19 x 5 + 1 = 96, player 1000 + 96.
    EXPECT_EQ(Cells(p)[0]->GetPlayerId(), 1096);
    Screenshot("last-page");
    ASSERT_TRUE(TapButton(p->GetPageBar()->GetPre()));
    EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "19/20");
}

TEST_F(ToplistTest, ANewRoundUnderAnOpenPanelDropsTheCaches) {
    ToplistPanel* p = OpenWeekly();
    Answer(1, 10);
    ASSERT_TRUE(Tap("周现金", p));  // the first page step stores the round
    (void)TakeSent();
    CloseBoxes();
    ASSERT_TRUE(Tap("周收入", p));
    EXPECT_TRUE(SentRequests().empty()) << "same round: cached";
    // The clock moves on while the panel stays open. The next page step, the cash tab, has to
    // notice the new round; the income page then counts as uncached although it was answered
    // before.
    AtRound(round + 1);
    ASSERT_TRUE(Tap("周现金", p));
    (void)TakeSent();
    CloseBoxes();
    ASSERT_TRUE(Tap("周收入", p));
    EXPECT_EQ(SentRequests(), std::vector<int>{CG_WEEKLY_INCOME_TOPLIST_BEGINNER_REQ}) << "asked again";
}

TEST_F(ToplistTest, TheOwnRankCardMatchesTheLevel) {
    struct Case {
        int level, box, rank;
        const char* shown;  // null: the card without texts
    } cases[] = {
        {49, 0, 12, "12"},   {49, 1, 12, nullptr}, {50, 1, 12, "12"},   {50, 0, 12, nullptr},
        {49, 0, 32767, "无"}, {49, 0, 0, nullptr},
    };
    // Level 49 belongs to the beginner box and 50 to all levels; on the other box the own card
    // stays blank even with a valid rank. Rank 0 leaves it blank as well, while 32767, the largest
    // 16-bit short, is shown as 无.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.box) + "/" + std::to_string(c.rank));
        SetLevel(c.level);
        Self(c.rank);
        ToplistPanel* p = OpenWeekly();
        Answer(1, 5);
        // The all-levels list gets no answer in this test, so the card is redrawn by an explicit
        // Refresh after the switch.
        if (c.box == 1) {
            ASSERT_TRUE(TapButton(p->GetLevelBoxes()->GetUp(1)));
            CloseBoxes();
            p->Refresh();
        }
        std::vector<std::string> texts = VisibleTexts(p->GetSelfRowNode());
        if (c.shown == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "42"), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "上周收入"), texts.end());
        }
        if (c.rank == 12 && c.level == 49 && c.box == 0) Screenshot("own-rank");
        panel->OnHideTopList();
        Settle();
    }
}

TEST_F(ToplistTest, TheContestRankingsOfACity) {
    panel->OnShowTopListByAllianceDetail(12);
    Settle();
    ToplistPanel* p = panel->GettoplistPanel();
    ASSERT_NE(p, nullptr);
    auto sent = Sent<CGAllianceStationFightMainTlsReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 12);
    // The contest request counts pages from 1, the panel from 0: after the step below, the request
    // asks for page 2 while GetPage gives 1.
    EXPECT_EQ(sent[0]->GetPage(), 1);
    EXPECT_EQ(p->getCurLabel(), ToplistPanel::kAsfMain);
    Occupation(6);
    auto cells = Cells(p);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[3]->GetRowNode()->getPosition(), engine::Vec2(0.f, 0.f)) << "contest grids place all six";
    EXPECT_TRUE(cells[0]->GetHelperButton()->isVisible()) << "the first alliance has a helper";
    EXPECT_FALSE(cells[1]->GetHelperButton()->isVisible());
    EXPECT_FALSE(cells[0]->GetVisitButton()->isVisible());
    EXPECT_EQ(cells[0]->GetPlayerId(), 700) << "the leader's head";
    EXPECT_EQ(Text(cells[0]->GetAliasLabel()), "联盟1");
    // The answer sent here has no total, so the page label is hidden and a full page of six rows
    // is the sign that more may follow. The two rows of page 2 end the list, both for the button
    // and for a direct OnNextPage.
    EXPECT_FALSE(p->GetPageBar()->GetLabel()->isVisible());
    EXPECT_FALSE(p->GetPageBar()->GetPre()->isEnabled());
    EXPECT_TRUE(p->GetPageBar()->GetNext()->isEnabled()) << "six rows: the server may hold more";
    Screenshot("occupation");
    ASSERT_TRUE(TapButton(p->GetPageBar()->GetNext()));
    sent = Sent<CGAllianceStationFightMainTlsReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPage(), 2);
    CloseBoxes();
    Occupation(2, 2);
    EXPECT_EQ(p->GetPage(), 1);
    EXPECT_FALSE(p->GetPageBar()->GetNext()->isEnabled());
    p->OnNextPage(nullptr);
    EXPECT_TRUE(SentRequests().empty()) << "fewer than six rows: no next page";

    // The helpers of the first alliance, read-only.
    Occupation(6);
    ASSERT_TRUE(TapButton(Cells(p)[0]->GetHelperButton()));
    AllianceStationFightTeamPanel* team = panel->GetASFTeamPanel();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->GetRows().size(), 1u) << "the one helper, read-only";
    EXPECT_EQ(team->GetRows()[0]->GetFlag(), TLDFLAG_ASF_GROUP_HELPER);
    EXPECT_FALSE(team->GetInviteButton()->isVisible());
    EXPECT_FALSE(team->GetQuitButton()->isVisible());
    panel->OnHideASFTeamPanel();
    Step();

    // The close button goes back to the alliance window.
    ASSERT_TRUE(TapButton(CloseOf(p)));
    Settle();
    EXPECT_EQ(panel->GettoplistPanel(), nullptr);
    // The flag that remembers the way in has to be cleared with the panel, or a later opening
    // would count as coming from the alliance window.
    EXPECT_FALSE(panel->IsTopListOpenByAllianceDetail());
}

TEST_F(ToplistTest, CellsByFlag) {
    struct Case {
        int flag;
        const char* caption;
        bool visit;
    } cases[] = {{TLDFLAG_WEEKLY_INCOME_TOPLIST, "上周收入", true},
                 {TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER, "单次利润", true},
                 {TLDFLAG_WEEKLY_CASH_TOPLIST, "上周现金", true},
                 {TLDFLAG_TASK, "数量", true},
                 {TLDFLAG_ASF_HELP, "占领分", false},
                 {TLDFLAG_ASF_PLAYER, "占领分", true}};
    CGWeeklyIncomeToplistElement income;
    income.SetWeekRank(3);
    income.SetPlayerID(9);
    CGWeeklyIncomePerDepartToplistBeginnerElement perDepart;
    perDepart.SetPlayerID(9);
    CGWeeklyCashToplistElement cash;
    cash.SetPlayerID(9);
    CGTaskTlsListElement task;
    task.SetPlayerID(9);
    task.SetNum(7);
    CGAllianceStationFightHelpTlsElement help;
    help.SetLeaderID(9);
    help.SetAlliedName("援军");
    CGAllianceStationFightAllPlayerElement one;
    one.SetPlayerID(9);
    one.SetRaName("小王");
    // Untyped pointers in the same order as cases: the flag of entry i tells the cell which type
    // to read behind the pointer, so a swapped pair would be read as the wrong type.
    void* elements[] = {&income, &perDepart, &cash, &task, &help, &one};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.flag);
        TopListData* item = new TopListData();
        item->SetFlg(c.flag);
        item->SetData(elements[i]);
        TopListCell* cell = TopListCell::create();
        Open(cell);
        cell->SetData(0, item);
        Step();
        std::vector<std::string> texts = VisibleTexts(cell);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.caption), texts.end());
        EXPECT_EQ(cell->GetVisitButton()->isVisible(), c.visit);
        EXPECT_EQ(cell->GetPlayerId(), 9);
        if (c.flag == TLDFLAG_ASF_PLAYER) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), "小王"), texts.end());
        }
        // The cell goes first, then the item's pointer to the local element is cleared, and last
        // the reference taken with new is given back.
        cell->removeFromParent();
        item->SetData(nullptr);  // the element is the test's
        item->release();
    }
}

}  // namespace
}  // namespace competetest

namespace competetest {
namespace {

// What the note of a rankings page may not cover: the rows and the own rank
// card, the red line and the prize button.
void ExpectNoteInsideAndClear(ToplistPanel* p, const char* note) {
    const engine::Rect inner = testkit::ArtScreenBox(testkit::FindSprite(p, "background_1.png"));
    ASSERT_GT(inner.size.width, 0.f);
    MyLabelTTF* label = testkit::FindLabel(p, note);
    ASSERT_NE(label, nullptr) << note;
    const engine::Rect box = testkit::TextBox(label);
    EXPECT_TRUE(testkit::Inside(box, inner))
        << note << " at " << testkit::Describe(box) << " leaves the panel " << testkit::Describe(inner);
    std::vector<engine::Rect> others;
    // Rows and the own card are found by the picture they are drawn with. A renamed frame would
    // drop out of this list, which the count further down is there to notice.
    for (const char* frame : {"rank_black_card.png", "rank_card.png"})
        for (engine::Sprite* s : testkit::FindSprites(p, frame)) others.push_back(testkit::ArtScreenBox(s));
    // Pages without a prize button skip this part. Where there is one, it must itself lie inside
    // the panel and off the rank_card.png cards before it joins the things the note has to avoid.
    if (MyButton* award = testkit::FindButtonUnder(p, "奖品说明")) {
        const engine::Rect button = testkit::ArtBoxAt(award, "b_rectanglebluebutton_up.png");
        EXPECT_TRUE(testkit::Inside(button, inner)) << "奖品说明 " << testkit::Describe(button);
        for (engine::Sprite* s : testkit::FindSprites(p, "rank_card.png"))
            EXPECT_FALSE(testkit::Overlap(button, testkit::ArtScreenBox(s))) << "奖品说明 " << testkit::Describe(button);
        others.push_back(button);
    }
    if (MyLabelTTF* red = testkit::FindLabel(p, "如未收到排行榜奖励，退出游戏重进即可！"))
        others.push_back(testkit::TextBox(red));
    // With nothing collected the last loop would pass without checking anything, so at least three
    // boxes are required.
    EXPECT_GE(others.size(), 3u);
    for (const engine::Rect& o : others)
        EXPECT_FALSE(testkit::Overlap(box, o)) << note << " " << testkit::Describe(box) << " covers "
                                               << testkit::Describe(o);
}

TEST_F(ToplistTest, TheNotesStandInsideThePanelClearOfTheRows) {
    ToplistPanel* p = OpenWeekly();
    // Rows and own rank are delivered before measuring, because the note is checked against what
    // these answers put on the page.
    Answer(1, 5);
    Self(7);
    ExpectNoteInsideAndClear(p, "注：排行榜周三零点发放奖励及开始新一轮排名，仅全服收入排行榜有奖品");
    Screenshot("weekly-note");
    panel->OnHideTopList();
    Settle();

    panel->OnShowTopListByAllianceDetail(12);
    Settle();
    p = panel->GettoplistPanel();
    ASSERT_NE(p, nullptr);
    Occupation(6);
    ExpectNoteInsideAndClear(p, "注：争夺赛排行榜只显示前一天的排行和分数");
    Screenshot("contest-note");
}

}  // namespace
}  // namespace competetest
