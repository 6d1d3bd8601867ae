// The joint-transport event as a player uses it: the event window and its
// tabs, the ranking with the own card, the shop's cards, search and
// purchases, the gift shop, the award and rule pop-ups.
#include <gtest/gtest.h>

#include <algorithm>

#include "QuestScreenFixture.h"
#include "Sounds.h"
#include "data/GamePlayer.h"
#include "platform/SimpleAudioEngine.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/RulePopup.h"
#include "ui/common/SearchBox.h"
#include "util/SoundFactory.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/TopListCell.h"
#include "ui/shop/TaskAwardPanel.h"
#include "ui/shop/TaskPanel.h"
#include "ui/shop/TaskRulePanel.h"
#include "ui/shop/TaskShopListCellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

using utiltest::Row;
using utiltest::Table;

namespace queststest {
namespace {

// Both are in milliseconds: 24 * 3600 * 1000 = 86400000. Notices carry times as double, which
// holds whole numbers of this size exactly, so the casts lose nothing.
const int64_t kNow = 1700000000000LL;
const int64_t kDay = 86400000LL;

// Each test opens the window through the main panel, answers as the server with Event and
// BuyCounts, and then reads the widgets. The event answer must come before a shop or gift tab is
// tapped, because those tabs show only while the event runs.
class TaskPanelTest : public QuestScreenTest {
protected:
    void WriteTables() override {
        // The base tables come first: the goods below point at their award groups 400 to 402. In a
        // goods row, column 3 is the price, column 4 the gift score a buy adds and column 5 the
        // buying limit.
        QuestScreenTest::WriteTables();
        // Goods 1 sells two trains (group 400), 2 a part of train 7, 3 gold;
        // goods 4..6 fill a second page.
        root.Write("static_data/StaticTaskShop.js",
                   Table({Row({{0, "1"}, {1, "\"双车\""}, {2, "400"}, {3, "100"}, {4, "10"}, {5, "2"}}),
                          Row({{0, "2"}, {1, "\"车头\""}, {2, "401"}, {3, "50"}, {4, "5"}, {5, "1"}}),
                          Row({{0, "3"}, {1, "\"金币\""}, {2, "402"}, {3, "10"}, {4, "1"}, {5, "9"}}),
                          Row({{0, "4"}, {1, "\"四\""}, {2, "401"}, {3, "10"}, {4, "1"}, {5, "9"}}),
                          Row({{0, "5"}, {1, "\"五\""}, {2, "401"}, {3, "10"}, {4, "1"}, {5, "9"}})}));
        root.Write("static_data/StaticTaskGiftShop.js",
                   Table({Row({{0, "1"}, {1, "\"礼物\""}, {2, "400"}, {3, "20"}, {4, "5"}})}));
        root.Write("static_data/StaticActiveRule.js", Table({Row({{0, "4"}, {1, "\"规则\""}, {2, "\"联运规则正文\""}})}));
    }
    void SetUp() override {
        QuestScreenTest::SetUp();
        SetServerNow(kNow);
    }
    // The pointer is good only until the panel is hidden or closed; after that a test has to call
    // Open again.
    TaskPanel* Open() {
        panel->OnShowTaskPanel();
        Settle();
        return panel->getTaskPanel();
    }
    void Event(int res, int64_t start, int64_t end, int score = 120, int giftscore = 30, int round = 3) {
        CGTaskTlsRes r;
        r.SetRes(static_cast<short>(res));
        r.SetStartTm(static_cast<double>(start));
        r.SetEndTm(static_cast<double>(end));
        // Shown on the own card in units of ten thousand: 1234567 reads as 123万.
        r.SetNum(1234567);
        r.SetScore(score);
        r.SetGiftscore(giftscore);
        r.SetRound(round);
        auto** list = new CGTaskTlsListElement*[4]();
        // The player is 42, so the own rank is 2 unless a test changes the player's id.
        const int ids[3] = {7, 42, 9};
        for (int i = 0; i < 3; ++i) {
            list[i] = new CGTaskTlsListElement();
            list[i]->SetRank(i + 1);
            list[i]->SetPlayerID(ids[i]);
            // The numbers fall as the rank grows: 900, 899, 898.
            list[i]->SetNum(900 - i);
        }
        r.SetPList(list);
        r.SetListLen(3);
        Reply(r);
    }
    // Each pair is a goods id and the number already bought. An empty list is still an answer and
    // means that nothing was bought.
    void BuyCounts(std::vector<std::pair<int, int>> counts) {
        CGTaskBuyNumRes r;
        auto** list = new CGTaskBuyNumistElement*[counts.size() + 1]();
        for (size_t i = 0; i < counts.size(); ++i) {
            list[i] = new CGTaskBuyNumistElement();
            list[i]->SetIdx(static_cast<short>(counts[i].first));
            list[i]->SetNum(counts[i].second);
        }
        r.SetPList(list);
        r.SetListLen(static_cast<int>(counts.size()));
        Reply(r);
    }
    // Holds the cards of the page now showing, so fetch them again after a page turn.
    std::vector<TaskShopListCellRenderer*> Cards(TaskPanel* t) {
        std::vector<TaskShopListCellRenderer*> out;
        for (ICellRenderer* c : t->GetShopList()->GetCells())
            if (auto* s = dynamic_cast<TaskShopListCellRenderer*>(c)) out.push_back(s);
        return out;
    }
    // Reads the rows behind all pages, repeats included, in shop order.
    std::vector<int> ShopIds(TaskPanel* t) {
        std::vector<int> ids;
        for (StaticTaskShopBean* r : t->GetShopRows()) ids.push_back(r->ID);
        return ids;
    }
    // The shop tab of a new event screen; the counts are asked for on the
    // first visit of the run only, and arrive (or come again) either way.
    TaskPanel* OpenShop(int score = 120, std::vector<std::pair<int, int>> counts = {}, bool first = true) {
        // The order matters: the event answer makes the shop tab visible, and dropping the sent
        // messages before the tap leaves only what the tap itself sends. Pass first as false when
        // the shop was already visited in the same test, since the counts outlive the panel.
        TaskPanel* t = Open();
        Event(0, kNow - kDay, kNow + kDay, score);
        (void)TakeSent();
        EXPECT_TRUE(TapButton(t->GetTab(TaskPanel::kShop).Shown()));
        EXPECT_EQ(SentIds(), first ? std::vector<int>{CG_TASK_BUY_NUM_REQ} : std::vector<int>{});
        BuyCounts(std::move(counts));
        return t;
    }
};

// Before an answer has come, the request carries -100; later it carries the round of the last
// answer, here 3. The round survives hiding the panel, so it is not kept in the panel itself.
TEST_F(TaskPanelTest, TheFirstRequestAsksRoundMinus100ThenTheKeptRound) {
    TaskPanel* t = Open();
    auto first = Sent<CGTaskTlsReq>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->GetRound(), -100);
    Event(0, kNow - kDay, kNow + kDay);
    ASSERT_TRUE(TapButton(t->GetTab(0).Shown()));  // the current tab: nothing changes
    panel->OnHideTaskPanel();
    Settle();
    Open();
    // The first call to Sent took the earlier request away, so exactly one here means that the tap
    // on the current tab asked for nothing and the reopening asked once.
    auto second = Sent<CGTaskTlsReq>();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->GetRound(), 3);
}

// The event runs strictly between its two times: a start equal to now and an end equal to now both
// count as closed. A non-zero result closes it whatever the times say.
TEST_F(TaskPanelTest, TheEventWindowDecidesTheShopTabsAndTheTimeLine) {
    struct Case {
        const char* name;
        int res;
        int64_t start, end;
        bool active;
    } cases[] = {{"before", 0, kNow + 1000, kNow + kDay, false},
                 {"at the start", 0, kNow, kNow + kDay, false},
                 {"inside", 0, kNow - 1000, kNow + kDay, true},
                 {"at the end", 0, kNow - kDay, kNow, false},
                 {"after", 0, kNow - 2 * kDay, kNow - kDay, false},
                 {"refused", 1, kNow - 1000, kNow + kDay, false}};
    TaskPanel* t = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetServerNow(kNow);
        Event(c.res, c.start, c.end);
        // Set again after the answer, so that the two boundary cases are compared with exactly
        // kNow even if the clock moved on while the answer was handled.
        SetServerNow(kNow);
        t->Fresh(false);
        EXPECT_EQ(t->IsActive(), c.active);
        EXPECT_EQ(t->GetTab(TaskPanel::kShop).IsVisible(), c.active);
        EXPECT_EQ(t->GetTab(TaskPanel::kGift).IsVisible(), c.active);
        EXPECT_TRUE(t->GetTab(TaskPanel::kRank).IsVisible());
        const std::string time = Text(t->GetTimeLabel());
        // A find from position 0 that returns 0 is a test for the prefix; the times after the line
        // break are left open.
        if (c.active) EXPECT_EQ(time.rfind("联运活动时间：\n", 0), 0u) << time;
        else EXPECT_EQ(time, "活动未开始");
    }
    Screenshot("task-closed");
}

TEST_F(TaskPanelTest, TheRankingAndTheOwnCard) {
    TaskPanel* t = Open();
    Event(0, kNow - kDay, kNow + kDay);
    EXPECT_EQ(t->GetRankList()->GetItemNum(), 3);
    EXPECT_EQ(Text(t->GetMyRankLabel()), "2") << "the player is 42";
    EXPECT_EQ(Text(t->GetMyPointsLabel()), "123万");
    EXPECT_EQ(t->GetPageBar()->GetText(), "01/01");
    int cells = 0;
    // Counts only cells bound to a player, so a cell without one would not pass as a ranking row.
    for (ICellRenderer* c : t->GetRankList()->GetCells())
        if (auto* row = dynamic_cast<TopListCell*>(c)) cells += row->GetPlayerId() > 0 ? 1 : 0;
    EXPECT_EQ(cells, 3);
    Screenshot("task-ranking");
    // The rank is looked up again by player id on a refresh, without a new answer. 77 is not in
    // the list of 7, 42 and 9, which reads as 0.
    player()->GetPlayerInfo()->SetPlayerID(77);
    t->Fresh(false);
    EXPECT_EQ(Text(t->GetMyRankLabel()), "0") << "not listed";
}

// An entry stands for one award that passes the filter, not for one goods row. Goods 1 has two
// train awards and so appears twice: 1, 1, 2, 3, 4, 5 makes six entries, four on the first page
// and two on the second.
TEST_F(TaskPanelTest, ShopListsARowOncePerPassingAwardAndSearchesByTrainName) {
    TaskPanel* t = OpenShop();
    EXPECT_EQ(ShopIds(t), (std::vector<int>{1, 1, 2, 3, 4, 5})) << "goods 1 twice: two train awards";
    EXPECT_EQ(t->GetPageBar()->GetText(), "01/02");
    EXPECT_EQ(Text(t->GetCoinLabel()), "120");
    auto cards = Cards(t);
    ASSERT_EQ(cards.size(), 4u);
    // Both cards of goods 1 show the same train, because the picture comes from the goods' whole
    // group and not from the entry's own award.
    EXPECT_EQ(cards[0]->GetTrainType(), kTrainDongfeng) << "the last train award wins";
    EXPECT_TRUE(cards[2]->IsPartCard());
    EXPECT_EQ(cards[2]->GetTrainType(), kTrainHexie);
    EXPECT_EQ(cards[3]->GetTrainType(), -1) << "a gold award: no picture";
    ASSERT_TRUE(TapButton(cards[3]->GetCardButton()));
    EXPECT_FALSE(t->GetPropPopup()->IsShown()) << "its tap does nothing";
    ASSERT_TRUE(TapButton(cards[0]->GetCardButton()));
    EXPECT_TRUE(t->GetPropPopup()->IsShown());
    Screenshot("task-shop");
    // Any touch of the panel's menus hides the properties; the arrows click.
    auto& audio = engine::SimpleAudioEngine::shared();
    // Lets earlier sounds run out before the record is cleared, so the count of one below belongs
    // to the arrow alone.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(t->GetPageBar()->GetNext()));
    EXPECT_FALSE(t->GetPropPopup()->IsShown());
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    // Back to page 1, because the card tapped next must be one with a train to show.
    ASSERT_TRUE(TapButton(t->GetPageBar()->GetPre()));
    ASSERT_TRUE(TapButton(Cards(t)[0]->GetCardButton()));
    ASSERT_TRUE(t->GetPropPopup()->IsShown());
    // Calls the handler directly with no sender; it must hide the properties without looking at
    // who called.
    t->OnClickMenu(nullptr);
    EXPECT_FALSE(t->GetPropPopup()->IsShown());
    t->GetShopSearch()->SetText("和谐");
    ASSERT_TRUE(TapButton(t->GetShopSearch()->GetButton()));
    // The search works on the awards: goods 1 stays once, for 和谐号, while its 东风号 award drops out.
    // Goods 2, 4 and 5 stay through the part of train 7, and goods 3, which gives gold, has no
    // train to match.
    EXPECT_EQ(ShopIds(t), (std::vector<int>{1, 2, 4, 5}));
    t->GetShopSearch()->SetText("没有");
    ASSERT_TRUE(TapButton(t->GetShopSearch()->GetButton()));
    EXPECT_TRUE(ShopIds(t).empty());
    // Switching tabs drops the search and keeps the text.
    ASSERT_TRUE(TapButton(t->GetTab(TaskPanel::kRank).Shown()));
    ASSERT_TRUE(TapButton(t->GetTab(TaskPanel::kShop).Shown()));
    BuyCounts({});
    // All six entries are back although the search box still holds a text that matches nothing:
    // the filter changes on the search button, not with the text.
    EXPECT_EQ(ShopIds(t).size(), 6u);
    EXPECT_EQ(t->GetShopSearch()->GetText(), "没有");
}

// A buy needs coins of at least the price and a count below the limit. Goods 1 costs 100 with a
// limit of 2: 100 coins are enough, 99 are not, and after two buys 500 coins do not help, since 2
// - 2 leaves none.
TEST_F(TaskPanelTest, TheBuyButtonByCoinsAndLimit) {
    struct Case {
        const char* name;
        int score;
        int bought;
        bool enabled;
        int remaining;
    } cases[] = {{"coins at the price", 100, 0, true, 2},
                 {"one coin short", 99, 0, false, 2},
                 {"limit reached", 500, 2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first case expects the request for the counts. The address test works because c
        // is a reference into the array; a copy would never match.
        TaskPanel* t = OpenShop(c.score, {{1, c.bought}}, &c == &cases[0]);
        auto cards = Cards(t);
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards[0]->GetRemaining(), c.remaining);
        EXPECT_EQ(cards[0]->GetBuyButton()->isEnabled(), c.enabled);
        // Hidden at the end of each case so that the next one opens a new screen with its own
        // score.
        panel->OnHideTaskPanel();
        Settle();
    }
}

// The first page holds entries 1, 1, 2, 3, so the first card of page 2 is goods 4. It costs 10 and
// adds 1 to the gift score: 300 - 10 = 290 coins, 30 + 1 = 31 coupons, one bought.
TEST_F(TaskPanelTest, ABuyKeepsThePageAndMovesTheBalances) {
    TaskPanel* t = OpenShop(300);
    ASSERT_TRUE(TapButton(t->GetPageBar()->GetNext()));
    auto cards = Cards(t);
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(TapButton(cards[0]->GetBuyButton()));
    EXPECT_TRUE(Shows("你确认要购买“四”吗?\n花费：10联运币"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGTaskBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGoodsID(), 4);
    // Left at its defaults, which count as success. The test names no goods in it, so the changes
    // below follow from the buy that was confirmed.
    CGTaskBuyRes ok;
    Reply(ok);
    // The list is drawn again after a buy, and this checks that it does not fall back to page 1.
    EXPECT_EQ(t->GetPageBar()->GetText(), "02/02");
    EXPECT_EQ(Text(t->GetCoinLabel()), "290");
    EXPECT_EQ(player()->getTaskTls()->GetGiftscore(), 31);
    EXPECT_EQ(player()->GetTaskBuyNumByGoodsID(4), 1);
    ASSERT_TRUE(TapButton(t->GetTab(TaskPanel::kGift).Shown()));
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_TASK_GIFT_BUY_NUM_REQ}));
    CGTaskGiftBuyNumRes gifts;
    Reply(gifts);
    EXPECT_EQ(Text(t->GetCouponLabel()), "兑换券：31");
    EXPECT_EQ(t->GetGiftList()->GetItemNum(), 2) << "the gift's group holds two trains";
    Screenshot("task-gifts");
}

// Each tab's list stands on the screen under the title and the close
// button: its cells are centred on the list's place. The shop asks for its
// bought counts on the first visit only, the gift shop on every visit.
TEST_F(TaskPanelTest, EachListStaysOnTheScreenUnderTheTitle) {
    TaskPanel* t = OpenShop();
    const struct {
        int tab;
        const char* shot;
    } tabs[] = {{TaskPanel::kRank, "task-ranking-placed"}, {TaskPanel::kShop, "task-shop-placed"},
                {TaskPanel::kGift, "task-gifts-placed"}};
    // The shop was visited in OpenShop, so its turn in this loop is a second visit, while the gift
    // tab is visited for the first time.
    for (const auto& c : tabs) {
        SCOPED_TRACE(c.shot);
        ASSERT_TRUE(TapButton(t->GetTab(c.tab).Shown()));
        if (c.tab == TaskPanel::kShop) {
            const std::vector<int> ids = SentIds();
            EXPECT_EQ(std::count(ids.begin(), ids.end(), CG_TASK_BUY_NUM_REQ), 0)
                << "the shop's counts are kept from the first visit";
        }
        if (c.tab == TaskPanel::kGift) {
            const std::vector<int> ids = SentIds();
            EXPECT_EQ(std::count(ids.begin(), ids.end(), CG_TASK_GIFT_BUY_NUM_REQ), 1) << "asked on every visit";
            CGTaskGiftBuyNumRes gifts;
            // Answered before the gift list is read below.
            Reply(gifts);
        }
        MyPageList* list = c.tab == TaskPanel::kRank ? t->GetRankList()
                           : c.tab == TaskPanel::kShop ? t->GetShopList()
                                                       : t->GetGiftList();
        // An empty list has no cell that could lie outside, so without this check the next one
        // would pass on nothing.
        ASSERT_FALSE(list->GetCells().empty());
        // Cells must lie within 960 by 500; the part of the screen above 500 is left to the title
        // and the close button.
        EXPECT_TRUE(testkit::CellsOutside(list, 0.f, 0.f, 960.f, 500.f).empty())
        << testkit::Join(testkit::CellsOutside(list, 0.f, 0.f, 960.f, 500.f));
        Screenshot(c.shot);
    }
}

// The close button clicks and plays the close sound, once each.
TEST_F(TaskPanelTest, TheCloseClicksAndCloses) {
    TaskPanel* t = Open();
    Event(0, kNow - kDay, kNow + kDay);
    ScreenFrame* frame = nullptr;
    // The cast result is overwritten for each child, so the loop has to stop at the match; if it
    // ran on, a later child would set the frame back to null.
    for (engine::Node* child : t->getChildren())
        if ((frame = dynamic_cast<ScreenFrame*>(child)) != nullptr) break;
    ASSERT_NE(frame, nullptr);
    StepFor(2.f);  // the last sounds over
    engine::SimpleAudioEngine::shared().clearCalls();
    ASSERT_TRUE(TapButton(frame->GetClose()));
    EXPECT_EQ(testkit::EffectsPlayed(SND_BTN_CLICK), 1);
    EXPECT_EQ(testkit::EffectsPlayed(SND_PAGE_CLOSE), 1);
    // The panel goes away only after its fly-out, so the pointer is checked once that is over.
    Settle();
    EXPECT_EQ(panel->getTaskPanel(), nullptr) << "closing removes the event";
}

TEST_F(TaskPanelTest, TheAwardPicturesAndTheRules) {
    TaskPanel* t = Open();
    Event(0, kNow - kDay, kNow + kDay);
    ASSERT_TRUE(Tap("奖励", t));
    TaskAwardPanel* award = panel->GetTaskAwardPanel();
    ASSERT_NE(award, nullptr);
    // A frame has to pass before the event's visibility is read, here and again after the pop-up
    // is hidden.
    Step();
    EXPECT_FALSE(t->isVisible()) << "the event hides while the pictures show";
    ASSERT_TRUE(TapButton(award->GetTabs()->GetUp(1)));
    ASSERT_TRUE(TapButton(award->GetPages()->GetNext()));
    EXPECT_EQ(award->GetPages()->GetPage(), 2);
    // The page was moved to 2 first, so that a return to page 1 can be seen.
    ASSERT_TRUE(TapButton(award->GetTabs()->GetUp(0)));
    EXPECT_EQ(award->GetPages()->GetPage(), 1) << "another tab starts on page 1";
    Screenshot("task-award");
    panel->OnHideTaskAwardPanel();
    Step();
    EXPECT_TRUE(t->isVisible());
    // Looks for the button under the event panel, which must be visible again by now.
    ASSERT_TRUE(Tap("规则", t));
    Step();
    ASSERT_NE(panel->GetTaskRulePanel(), nullptr);
    EXPECT_TRUE(Shows("联运规则正文"));
    Screenshot("task-rule");
}

}  // namespace
}  // namespace queststest
