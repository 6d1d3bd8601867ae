// The alliance activity screen as a member uses it: the tabs of the open
// activities, the energy of the train lines, the stamps, the ranking pages
// and the rule of the tab shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceTaskPanel.h"
#include "ui/alliance/AllianceTaskRulePanel.h"
#include "ui/alliance/AllianceTaskTopListAwardPanel.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

using T = AllianceTaskPanel;

// One activity answer in plain values, which TaskOf turns into the message. The open value is read
// by decimal digits: the hundreds digit opens tabs 0 to 2, the tens digit tab 3 and the ones digit
// tab 4, so the default 111 opens all five. Lines pair a line id with its score, scores pair a
// group with its score, and stamps pair a group with a bit mask.
struct Task_t {
    int open = 111;
    int trainSt = 0;
    std::vector<std::pair<int, double>> lines = {{1, 500.0}, {2, 300.0}, {3, 800.0}, {4, 400.0}};
    std::vector<std::pair<int, double>> scores;
    std::vector<std::pair<int, int>> stamps;
};

// Builds the answer and its three element arrays on the heap. The caller has to settle who owns
// the result, as ReplyTask does.
CGAllianceTaskInfoRes* TaskOf(const Task_t& t) {
    auto* r = new CGAllianceTaskInfoRes();
    r->SetOpenSt(static_cast<short>(t.open));
    r->SetTrainSt(t.trainSt);
    // Each array has one slot more than its list, so an empty list still gets an array. That last
    // slot is never filled, so the length set below must stay the vector's size.
    auto** lines = new CGAllianceTaskTrainInfoElement*[t.lines.size() + 1];
    for (size_t i = 0; i < t.lines.size(); ++i) {
        lines[i] = new CGAllianceTaskTrainInfoElement();
        lines[i]->SetLineid(static_cast<unsigned char>(t.lines[i].first));
        lines[i]->SetScore(t.lines[i].second);
    }
    r->SetPAttList(lines);
    r->SetAttListLen(static_cast<int>(t.lines.size()));
    auto** scores = new CGAllianceTaskBuyInfoElement*[t.scores.size() + 1];
    for (size_t i = 0; i < t.scores.size(); ++i) {
        scores[i] = new CGAllianceTaskBuyInfoElement();
        scores[i]->SetGroupid(static_cast<unsigned char>(t.scores[i].first));
        scores[i]->SetScore(t.scores[i].second);
    }
    r->SetPAtbList(scores);
    r->SetAtbListLen(static_cast<int>(t.scores.size()));
    auto** stamps = new CGAllianceTaskPlayerBuyInfoElement*[t.stamps.size() + 1];
    for (size_t i = 0; i < t.stamps.size(); ++i) {
        stamps[i] = new CGAllianceTaskPlayerBuyInfoElement();
        stamps[i]->SetGroupid(static_cast<unsigned char>(t.stamps[i].first));
        stamps[i]->SetSt(t.stamps[i].second);
    }
    r->SetPAtpbList(stamps);
    r->SetAtpbListLen(static_cast<int>(t.stamps.size()));
    return r;
}

class TasksTest : public AllianceFixture {
protected:
    void SetUp() override {
        AllianceFixture::SetUp();
        OpenAs(kAsMember);
    }
    // The activity button and its answer.
    T* Open(const Task_t& t) {
        // A failed check here is recorded but does not leave the method: gtest's ASSERT macros
        // need a void function, and this one returns the panel. The result can be null, since an
        // answer with nothing open shows no panel, so callers check it before use.
        EXPECT_TRUE(Tap("联盟活动", window()));
        EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_TASK_INFO_REQ});
        ReplyTask(t);
        return ui()->getAllianceTaskPanel();
    }
    void ReplyTask(const Task_t& t) {
        CGAllianceTaskInfoRes* res = TaskOf(t);
        Reply(*res);
        // The flag is read only after the answer was dispatched. A message whose flag is then off
        // stays alive, because its receiver may still hold it.
        if (res->deleteAfterDispatch) delete res;
        Step();
    }
    void Close() {
        ui()->OnHideAllianceTaskPanel();
        Step();
    }
    // Collects the shown tabs in rising order, so a test can compare them with a plain list such
    // as {0, 1, 2, 4}.
    std::vector<int> ShownTabs(T* p) {
        std::vector<int> out;
        for (int t = 0; t < T::kTabCount; ++t)
            if (p->IsTabShown(t)) out.push_back(t);
        return out;
    }
    // Answers the ranking request with one page of rows. The total allNum is separate from rows: a
    // total of 8 with 7 rows means that a second page exists. Ranks start at 1 on every call, also
    // when the answer stands for a later page.
    void Ranking(int myRank, int allNum, int rows) {
        auto* r = new CGAllianceTaskTopListRes();
        r->SetMyRank(myRank);
        r->SetAllnum(allNum);
        auto** list = new CGAllianceTaskTopListElement*[rows + 1];
        for (int i = 0; i < rows; ++i) {
            list[i] = new CGAllianceTaskTopListElement();
            list[i]->SetRank(i + 1);
            list[i]->SetRaname("联盟" + std::to_string(i));
            list[i]->SetLeaderid(100 + i);
            // Scores fall with the rank: with 7 rows the first gets 7000 and the last 1000.
            list[i]->SetScore(1000.0 * (rows - i));
        }
        r->SetPList(list);
        r->SetListLen(rows);
        Reply(*r);
        if (r->deleteAfterDispatch) delete r;
    }
};

TEST_F(TasksTest, OpenActivitiesPickTheTabsAndTheFirstTab) {
    // Each case gives the open value, the tabs it shows and the tab selected first, which is the
    // lowest one shown. For 101 the hundreds and ones digits are set, giving tabs 0, 1, 2 and 4
    // with tab 0 selected; for 11 only tabs 3 and 4 are left and 3 is selected.
    struct Case {
        int open;
        std::vector<int> tabs;
        int tab;
    } cases[] = {{111, {0, 1, 2, 3, 4}, 0}, {100, {0, 1, 2}, 0}, {10, {3}, 3},
                 {11, {3, 4}, 3},         {1, {4}, 4},          {101, {0, 1, 2, 4}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Task_t t;
        t.open = c.open;
        T* p = Open(t);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(window()->isVisible());
        EXPECT_EQ(ShownTabs(p), c.tabs);
        EXPECT_EQ(p->GetCurTab(), c.tab);
        // The selected tab's node is visible and the other four are not, so no two contents lie
        // over each other.
        for (int tab = 0; tab < T::kTabCount; ++tab) EXPECT_EQ(p->GetTabNode(tab)->isVisible(), tab == c.tab);
        Screenshot("tasks-" + std::to_string(c.open));
        Close();
        // The window must be back before the next case, which taps the activity button inside it.
        EXPECT_TRUE(window()->isVisible());
    }
    Task_t closed;
    closed.open = 0;
    EXPECT_TRUE(Tap("联盟活动", window()));
    (void)TakeSent();
    ReplyTask(closed);
    // With no digit set the answer creates no panel at all; the player gets a message box over the
    // window instead.
    EXPECT_EQ(ui()->getAllianceTaskPanel(), nullptr);
    EXPECT_EQ(BoxText(), "活动未开始。");
}

TEST_F(TasksTest, TheTabStaysOnAnOpenActivity) {
    // Each case is the current tab, the new open value and the tab expected after it. A tab whose
    // activity is still open stays, as 1 does under 111. Otherwise the first open tab is taken: 3
    // under 1 moves to 4, and 4 under 100 moves to 0. With nothing open there is no tab to move
    // to, so 4 under 0 stays 4.
    struct Case {
        int cur, open, tab;
    } cases[] = {{0, 10, 3}, {2, 1, 4},  {1, 111, 1}, {3, 100, 0}, {3, 1, 4},
                 {4, 100, 0}, {4, 10, 3}, {4, 0, 4},   {4, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.open));
        EXPECT_EQ(T::TabAfter(c.cur, c.open), c.tab);
    }
    // A second answer reaching the screen on the red-gem tab.
    Task_t gems;
    gems.open = 1;
    T* p = Open(gems);
    ASSERT_EQ(p->GetCurTab(), 4);
    Task_t points;
    points.open = 10;
    // Fresh is called on the open panel directly, without the button, so the selection made by the
    // first answer is still in place when the open value changes from 1 to 10.
    p->Fresh(TaskOf(points));
    EXPECT_EQ(p->GetCurTab(), 3) << "no hidden tab stays selected";
    EXPECT_EQ(ShownTabs(p), std::vector<int>{3});
}

// Each tab's own handler selects it as a tap does; taps and handlers leave
// the tabs of closed activities out of sight.
TEST_F(TasksTest, EachTabsHandlerSelectsItAndClosedActivitiesStayHidden) {
    Task_t t;
    t.open = 111;
    T* p = Open(t);
    ASSERT_NE(p, nullptr);
    // Holding the handlers as member pointers lets one loop check all five. The ids are the
    // requests expected on entering the tab: the ranking asks the server, while the others draw on
    // the answer already received. The energy tab comes last, so that it is entered from another
    // tab.
    struct Case {
        void (T::*handler)(engine::Ref*);
        int tab;
        std::vector<int> ids;
    } cases[] = {
        {&T::OnChgCrystalAward, T::kCrystal, {}}, {&T::OnChgTopList, T::kRank, {CG_ALLIANCE_TASK_TOP_LIST_REQ}},
        {&T::OnChgTokenAward, T::kToken, {}},     {&T::OnChgTrainAward, T::kAward, {}},
        {&T::OnChgTrainInfo, T::kEnergy, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        (p->*c.handler)(nullptr);
        EXPECT_EQ(p->GetCurTab(), c.tab);
        for (int tab = 0; tab < T::kTabCount; ++tab) EXPECT_EQ(p->GetTabNode(tab)->isVisible(), tab == c.tab);
        EXPECT_EQ(SentIds(), c.ids);
        // The ranking request gets its answer before the handler runs a second time, so the check
        // below sees the handler on a tab that is loaded and open.
        if (c.tab == T::kRank) Ranking(1, 1, 1);
        (p->*c.handler)(nullptr);
        EXPECT_TRUE(SentIds().empty()) << "the open tab's handler asks nothing";
    }
    Close();
    Task_t two;
    // With 11 the three tabs of the train activity are closed. Both ways of changing the tab, the
    // tap and then the handler, must leave them hidden.
    two.open = 11;
    p = Open(two);
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kCrystal));
    EXPECT_EQ(ShownTabs(p), (std::vector<int>{3, 4})) << "a tap shows no closed activity's tab";
    p->OnChgTokenAward(nullptr);
    EXPECT_EQ(ShownTabs(p), (std::vector<int>{3, 4}));
    EXPECT_EQ(p->GetCurTab(), T::kToken);
    Screenshot("tasks-points-by-its-handler");
}

// What the player reads stays clear: no tab covers the title, and the own
// alliance's line of the ranking lies clear of the ranking's cards.
TEST_F(TasksTest, TabsStandBelowTheTitleAndTheOwnLineAboveTheRanking) {
    Task_t t;
    t.open = 111;
    T* p = Open(t);
    ASSERT_NE(p, nullptr);
    // The frame is looked up by type among the panel's direct children. The title is built of
    // several nodes, so the box of each one is collected and compared.
    ScreenFrame* frame = nullptr;
    for (engine::Node* child : p->getChildren())
        if ((frame = dynamic_cast<ScreenFrame*>(child)) != nullptr) break;
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetTitle(), nullptr);
    std::vector<engine::Rect> title;
    for (engine::Node* layer : frame->GetTitle()->getChildren()) title.push_back(layer->getWorldBoundingBox());
    ASSERT_FALSE(title.empty());
    // A tab has one button for its raised and one for its pressed look. Both are checked, as
    // either may be the one on screen.
    for (int tab = 0; tab < T::kTabCount; ++tab)
        for (MyButton* b : {p->GetTabs()->GetUp(tab), p->GetTabs()->GetDown(tab)})
            for (const engine::Rect& r : title)
                EXPECT_FALSE(b->getWorldBoundingBox().intersectsRect(r)) << "tab " << tab << " over the title";
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kRank));
    (void)TakeSent();
    Ranking(4, 8, 7);
    const engine::Rect own = p->GetMyRankLabel()->getWorldBoundingBox();
    // Counting the cells keeps the test from passing on an empty list, where the loop would
    // compare nothing.
    int cells = 0;
    for (engine::Node* cell : p->GetRankList()->getChildren()) {
        if (dynamic_cast<ICellRenderer*>(cell) == nullptr) continue;
        ++cells;
        // The boxes of the cell's parts are compared rather than the cell's own box, since the
        // parts are what is drawn.
        for (engine::Node* part : cell->getChildren())
            EXPECT_FALSE(part->getWorldBoundingBox().intersectsRect(own)) << "a card under the own line";
    }
    EXPECT_GT(cells, 0);
    Screenshot("tasks-ranking-clear");
}

// The default lines hold 500, 300, 800 and 400, so the energy is 300, both as a number and in the
// labels.
TEST_F(TasksTest, TheEnergyIsTheLowestLineAndZeroWithALineMissing) {
    T* p = Open(Task_t());
    EXPECT_EQ(p->GetBlessEnergy(), 300);
    EXPECT_EQ(std::string(p->GetEnergyLabel()->GetString()), "300");
    EXPECT_EQ(std::string(p->GetLineLabel(3)->GetString()), "800");
    EXPECT_EQ(std::string(p->GetBlessLabel()->GetString()), "祝福能量：300");
    Close();
    Task_t missing;
    missing.lines = {{1, 500.0}, {2, 300.0}, {4, 400.0}};
    p = Open(missing);
    EXPECT_EQ(std::string(p->GetEnergyLabel()->GetString()), "0");
    EXPECT_EQ(std::string(p->GetMyBlessLabel()->GetString()), "祝福能量：0");
    Close();
    Task_t scores;
    // Group 8 feeds the points label and group 16 the red-gem label. Group 3 is there to show that
    // a foreign group changes neither.
    scores.scores = {{8, 25000.0}, {16, 7.0}, {3, 99.0}};
    p = Open(scores);
    EXPECT_EQ(std::string(p->GetTokenScoreLabel()->GetString()), "点券积分：25000");
    EXPECT_EQ(std::string(p->GetCrystalScoreLabel()->GetString()), "红宝石积分：7");
}

TEST_F(TasksTest, StampsFollowTheBitsOnceAFresh) {
    Task_t t;
    // Three train positions, two each for points and red gems; bits past
    // the positions stamp nothing, other groups neither.
    t.trainSt = 0x5;
    // The mask 0x5 sets bits 0 and 2, which gives two of the three train stamps. Group 8 with 0x3
    // fills both of its positions. Group 16 with 0x6 sets bits 1 and 2, but bit 2 is past its two
    // positions, so one stamp remains.
    t.stamps = {{8, 0x3}, {16, 0x6}, {5, 0xff}};
    T* p = Open(t);
    EXPECT_EQ(p->CountStamps(T::kAward), 2);
    EXPECT_EQ(p->CountStamps(T::kToken), 2);
    EXPECT_EQ(p->CountStamps(T::kCrystal), 1);
    p->Fresh(TaskOf(t));
    EXPECT_EQ(p->CountStamps(T::kToken), 2) << "a second answer does not add them again";
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kToken));
    Screenshot("tasks-stamps");
}

TEST_F(TasksTest, TheRankingPagesBySevenAndShowsTheOwnRank) {
    T* p = Open(Task_t());
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kRank));
    auto ask = Sent<CGAllianceTaskTopListReq>();
    ASSERT_EQ(ask.size(), 1u);
    EXPECT_EQ(ask[0]->GetPage(), 0);
    EXPECT_EQ(ask[0]->GetMyAlliedID(), 9);
    // A total of 7 fills exactly one page, so neither page button may send a request. An own rank
    // of 0 stands for an alliance outside the ranking and is shown as words, not as a number.
    Ranking(0, 7, 7);
    EXPECT_EQ(std::string(p->GetMyRankLabel()->GetString()), "未上榜");
    EXPECT_EQ(std::string(p->GetMyAllianceLabel()->GetString()), "铁路联盟");
    EXPECT_EQ(p->GetRankList()->GetItemNum(), 7);
    Screenshot("tasks-ranking");
    p->OnClickNextPage(nullptr);
    EXPECT_TRUE(SentIds().empty()) << "seven alliances make one page";
    p->OnClickPrePage(nullptr);
    EXPECT_TRUE(SentIds().empty());
    // The open tab does not ask again, so the test leaves the ranking and comes back to get a new
    // request to answer.
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kEnergy));
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kRank));
    (void)TakeSent();
    // One alliance more than a page holds makes a second page. Pages count from 0 in the request,
    // so the next one is page 1.
    Ranking(3, 8, 7);
    EXPECT_EQ(std::string(p->GetMyRankLabel()->GetString()), "3");
    p->OnClickNextPage(nullptr);
    ask = Sent<CGAllianceTaskTopListReq>();
    ASSERT_EQ(ask.size(), 1u);
    EXPECT_EQ(ask[0]->GetPage(), 1);
    Ranking(3, 8, 1);
    EXPECT_EQ(p->GetPage(), 1);
}

TEST_F(TasksTest, TheRuleIsTheTabsAndThePrizesPage) {
    T* p = Open(Task_t());
    // The rule shown depends on the selected tab, so the tab is chosen before the rule button is
    // tapped.
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kToken));
    ASSERT_TRUE(Tap("规则", p));
    Step();
    AllianceTaskRulePanel* rule = ui()->GetAllianceTaskRulePanel();
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(std::string(rule->GetRuleLabel()->GetString()), RuleText(16));
    Screenshot("tasks-rule");
    ui()->OnHideAllianceTaskRulePanel();
    Step();
    EXPECT_TRUE(p->isVisible());
    ASSERT_TRUE(TapItem(p->GetTabs(), T::kRank));
    (void)TakeSent();
    Ranking(1, 1, 1);
    ASSERT_TRUE(Tap("排名奖励", p));
    Step();
    AllianceTaskTopListAwardPanel* prizes = ui()->GetAllianceTaskTopListAwardPanel();
    ASSERT_NE(prizes, nullptr);
    RulePopup* pages = prizes->GetPopup();
    // The prizes have two pages, counted from 1, unlike the ranking's. On the first the back
    // button is off, and after one step forward the next button is off.
    EXPECT_FALSE(pages->GetPre()->isEnabled());
    ASSERT_TRUE(TapButton(pages->GetNext()));
    EXPECT_EQ(pages->GetPage(), 2);
    EXPECT_FALSE(pages->GetNext()->isEnabled());
    Screenshot("tasks-prizes");
}

}  // namespace
}  // namespace alliancetest
