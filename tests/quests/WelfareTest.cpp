// The welfare screen as a player uses it: the five tabs and their requests,
// the tab lock, sign-in and make-up signing, the VIP and daily recharge
// shops with their counts, the cards and the first-recharge tab.
#include <gtest/gtest.h>

#include "ArtBoxes.h"
#include "Sounds.h"
#include "NodeQueries.h"
#include "QuestScreenFixture.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "platform/SimpleAudioEngine.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

using utiltest::Row;
using utiltest::Table;

namespace queststest {
namespace {

const int64_t kNow = 1700000000000LL;
const int64_t kDay = 86400000LL;

// The screen asks for data tab by tab and locks the tabs until the answer comes, so the helpers
// here stand for those answers. After a tab is tapped, a test has to send that tab's notice before
// it can move on to another one.
class WelfareTest : public QuestScreenTest {
protected:
    void WriteTables() override {
        QuestScreenTest::WriteTables();
        // Round 1: day -> award group 501..507; day 3 a part, day 7 a train.
        root.Write("static_data/StaticSevenDays.js",
                   Table({Row({{0, "1"}, {1, "1"}, {2, "501"}}), Row({{0, "1"}, {1, "2"}, {2, "502"}}),
                          Row({{0, "1"}, {1, "3"}, {2, "503"}}), Row({{0, "1"}, {1, "4"}, {2, "504"}}),
                          Row({{0, "1"}, {1, "5"}, {2, "505"}}), Row({{0, "1"}, {1, "6"}, {2, "506"}}),
                          Row({{0, "1"}, {1, "7"}, {2, "507"}}), Row({{0, "2"}, {1, "3"}, {2, "508"}}),
                          Row({{0, "2"}, {1, "7"}, {2, "509"}})}));
        // One award row per day group. Column 7 holds the amount that the day texts show. Groups
        // 508 and 509 name part 99 and train 98, which no table here holds, to reach the text for
        // unknown items.
        root.Write("static_data/StaticAward.js",
                   Table({Row({{0, "501"}, {1, "7"}, {7, "1000"}}), Row({{0, "502"}, {1, "8"}, {7, "20"}}),
                          Row({{0, "503"}, {1, "3"}, {2, "11"}, {7, "1"}}), Row({{0, "504"}, {1, "16"}, {7, "5"}}),
                          Row({{0, "505"}, {1, "12"}, {7, "3"}}), Row({{0, "506"}, {1, "8"}, {7, "50"}}),
                          Row({{0, "507"}, {1, "1"}, {2, "7"}, {7, "1"}}), Row({{0, "508"}, {1, "3"}, {2, "99"}, {7, "1"}}),
                          Row({{0, "509"}, {1, "1"}, {2, "98"}, {7, "1"}})}));
        // Column 1 is the recharge total a level needs: 0, 100 and 500. Level 2 is the last row
        // and so the top.
        root.Write("static_data/StaticVip.js",
                   Table({Row({{0, "0"}, {1, "0"}}), Row({{0, "1"}, {1, "100"}}), Row({{0, "2"}, {1, "500"}})}));
        root.Write("static_data/StaticVipGift.js",
                   Table({Row({{0, "1"}, {1, "0"}, {2, "3"}}), Row({{0, "2"}, {1, "1"}, {2, "3"}}),
                          Row({{0, "3"}, {1, "1"}, {2, "3"}}), Row({{0, "4"}, {1, "2"}, {2, "3"}}),
                          Row({{0, "5"}, {1, "2"}, {2, "3"}})}));
        // The thousands of the id give the round: 1001 and 1002 belong to round 1, 2001 to round
        // 2.
        root.Write("static_data/StaticRechargeDailyShop.js",
                   Table({Row({{0, "1001"}}), Row({{0, "1002"}}), Row({{0, "2001"}})}));
        // Column 3 is the price in gems, which the question before the purchase repeats.
        root.Write("static_data/StaticCommodity.js",
                   Table({Row({{0, "250"}, {1, "\"月卡\""}, {3, "30"}}), Row({{0, "251"}, {1, "\"周卡\""}, {3, "12"}})}));
    }
    void SetUp() override {
        QuestScreenTest::SetUp();
        SetServerNow(kNow);
    }
    WelfareMainPanel* Open() {
        panel->OnShowWelfarePanel();
        Settle();
        return panel->GetWelfarePanel();
    }
    // The arguments are the round, the current day, the days signed and the days missed. The last
    // three are sent as single bytes.
    void Sign(int round, int cur, int signNum, int notSign) {
        CGSevenDaysNotice n;
        n.SetRound(round);
        n.SetCurDay(static_cast<unsigned char>(cur));
        n.SetSignNum(static_cast<unsigned char>(signNum));
        n.SetNotSignNum(static_cast<unsigned char>(notSign));
        Reply(n);
    }
    // The total is a double and may hold a fraction, while the week's sum is whole. The server
    // states the VIP level itself; it is not worked out from the total here.
    void Totals(double total, int week, int vip) {
        CGTotalNumAndVipNotice n;
        n.SetTotalNum(total);
        n.SetWeekNum(week);
        n.SetVipLv(static_cast<unsigned char>(vip));
        Reply(n);
    }
    // The month card's end and next claim time, followed by the same pair for the week card, all
    // in milliseconds.
    void Cards(int64_t end, int64_t get, int64_t wend, int64_t wget) {
        CGMonthAndWeekCardNotice n;
        n.SetEndTm(static_cast<double>(end));
        n.SetGetTm(static_cast<double>(get));
        n.SetWEndTm(static_cast<double>(wend));
        n.SetWGetTm(static_cast<double>(wget));
        Reply(n);
    }
    // The pairs are goods ids and numbers bought. They hold for the given week only, and a buy in
    // another week throws them away.
    void VipCounts(int week, std::vector<std::pair<int, int>> counts) {
        CGVipGiftNumRes res;
        res.SetWeek(week);
        auto** list = new CGVipGiftNumListElement*[counts.size() + 1]();
        for (size_t i = 0; i < counts.size(); ++i) {
            list[i] = new CGVipGiftNumListElement();
            list[i]->SetGoodsId(static_cast<short>(counts[i].first));
            list[i]->SetNum(static_cast<short>(counts[i].second));
        }
        res.SetPList(list);
        res.SetListLen(static_cast<int>(counts.size()));
        Reply(res);
    }
    // The round travels in the week field. No bought counts are set, so the goods start from zero.
    void DailyCounts(int score, int64_t buyEnd, int round) {
        CGRechargeDailyBuyNumRes res;
        res.SetScore(score);
        res.SetBuyEndTm(static_cast<double>(buyEnd));
        res.SetWeek(static_cast<unsigned char>(round));
        Reply(res);
    }
    // Taps whichever of the tab's two faces is showing, so it also works on the tab that is
    // already selected.
    bool TapTab(WelfareMainPanel* w, int tab) { return TapButton(w->GetTab(tab).Shown()); }
};

// The lock is tied to the tab's own answer: opening sends two requests, but only the sign-in
// notice frees the tabs, as that is the tab on display.
TEST_F(WelfareTest, OpeningAsksSignInAndTotalsAndLocksTheTabsUntilTheAnswer) {
    WelfareMainPanel* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_SEVEN_DAYS_REQ, CG_TOTAL_NUM_AND_VIP_REQ}));
    EXPECT_TRUE(w->IsRequestPending());
    Totals(0, 0, 0);
    EXPECT_TRUE(w->IsRequestPending()) << "the totals do not answer the sign-in tab";
    EXPECT_TRUE(w->GetTab(WelfareMainPanel::kFirstRecharge).IsVisible());
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kVip));
    // The tap itself succeeds, so the touch did reach the tab; the panel then turns the tab back,
    // which the index of 0 shows.
    EXPECT_TRUE(SentIds().empty()) << "a touch while locked is undone";
    EXPECT_EQ(w->GetTab(WelfareMainPanel::kVip).GetIndex(), 0);
    Sign(1, 3, 2, 0);
    EXPECT_FALSE(w->IsRequestPending());
    EXPECT_TRUE(w->GetNode(WelfareMainPanel::kSign)->isVisible());
    Screenshot("welfare-sign");

    // Each tab's requests.
    struct Case {
        int tab;
        std::vector<int> ids;
    } cases[] = {{WelfareMainPanel::kVip, {CG_TOTAL_NUM_AND_VIP_REQ, CG_VIP_GIFT_NUM_REQ}},
                 {WelfareMainPanel::kDailyRecharge, {CG_RECHARGE_DAILY_BUY_NUM_REQ}},
                 {WelfareMainPanel::kCards, {CG_MONTH_AND_WEEK_CARD_REQ}},
                 {WelfareMainPanel::kFirstRecharge, {CG_TOTAL_NUM_AND_VIP_REQ}},
                 {WelfareMainPanel::kSign, {CG_SEVEN_DAYS_REQ}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(TapTab(w, c.tab));
        EXPECT_EQ(SentIds(), c.ids);
        EXPECT_EQ(w->GetCurrentTab(), c.tab);
        EXPECT_TRUE(w->IsRequestPending());
        // Answers with the notices the tapped tab waits for. The VIP tab has sent two requests and
        // gets both answers before the lock is checked.
        switch (c.tab) {
        case WelfareMainPanel::kVip:
            Totals(0, 0, 0);
            VipCounts(1, {});
            break;
        case WelfareMainPanel::kDailyRecharge: DailyCounts(0, kNow + kDay, 1); break;
        case WelfareMainPanel::kCards: Cards(0, 0, 0, 0); break;
        case WelfareMainPanel::kFirstRecharge: Totals(0, 0, 0); break;
        default: Sign(1, 3, 2, 0); break;
        }
        EXPECT_FALSE(w->IsRequestPending());
        EXPECT_TRUE(w->GetNode(c.tab)->isVisible());
        // The recharge button is shared by the tabs and has to be switched on each change; it
        // shows on three of the five.
        EXPECT_EQ(w->GetRechargeButton()->isVisible(),
                  c.tab == WelfareMainPanel::kVip || c.tab == WelfareMainPanel::kDailyRecharge ||
                      c.tab == WelfareMainPanel::kFirstRecharge);
        Screenshot("welfare-tab-" + std::to_string(c.tab));
    }
    // Re-touching the current tab sends nothing.
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kSign));
    EXPECT_TRUE(SentIds().empty());
    // An index of 1 means selected: the second touch must not flip the tab off.
    EXPECT_EQ(w->GetTab(WelfareMainPanel::kSign).GetIndex(), 1);
}

// On day 3 with two days signed, today is open; with three signed, it is done. On day 5 with two
// signed and two missed, both buttons work. A signed count of 9 is more than the week holds and
// must light just the seven stamps that exist.
TEST_F(WelfareTest, SignInButtonsAndStamps) {
    struct Case {
        int cur, signNum, notSign;
        bool sign, fill;
        int stamps;
    } cases[] = {{3, 2, 0, true, false, 2}, {3, 3, 0, false, false, 3}, {5, 2, 2, true, true, 2},
                 {7, 9, 0, true, false, 7}};
    WelfareMainPanel* w = Open();
    // The same panel takes one notice after another, so buttons and stamps must also switch off
    // again: the second case disables what the first one enabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cur << "," << c.signNum << "," << c.notSign);
        Sign(1, c.cur, c.signNum, c.notSign);
        EXPECT_EQ(w->GetSignButton()->isEnabled(), c.sign);
        EXPECT_EQ(w->GetFillSignButton()->isEnabled(), c.fill);
        int shown = 0;
        // Days count from 1, not from 0.
        for (int day = 1; day <= 7; ++day) shown += w->GetStamp(day)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.stamps);
    }
    // Awards that are counted read as a name and an amount; a part or a train reads as its own
    // name, looked up by the id in column 2.
    EXPECT_EQ(w->GetDayText(1), "金币+1000");
    EXPECT_EQ(w->GetDayText(2), "点卷+20");
    EXPECT_EQ(w->GetDayText(3), "和谐车头");
    EXPECT_EQ(w->GetDayText(4), "红宝石+5");
    EXPECT_EQ(w->GetDayText(5), "电池+3");
    EXPECT_EQ(w->GetDayText(6), "点卷+50");
    EXPECT_EQ(w->GetDayText(7), "和谐号");
    // Both come from the row of train 7, the award of day 7: its weight is 50, and five holds
    // agree with 2 + 3 in columns 10 and 11.
    EXPECT_TRUE(Shows("重量：50", w));
    EXPECT_TRUE(Shows("5仓", w));
    // Round 2 names a part and a train the data lacks.
    Sign(2, 3, 1, 0);
    EXPECT_EQ(w->GetDayText(3), "未知");
    EXPECT_EQ(w->GetDayText(7), "未知");
    // A day without a row must lose the text of round 1 instead of keeping it.
    EXPECT_EQ(w->GetDayText(1), "");
}

// The button goes off at the tap, before the server has answered, so a quick second tap cannot
// claim twice. The next notice then decides its state.
TEST_F(WelfareTest, SigningDisablesTheButtonUntilTheNextNotice) {
    WelfareMainPanel* w = Open();
    (void)TakeSent();
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(Tap("签到", w));
    auto sent = Sent<CGSevenDaysGetAwardReq>();
    ASSERT_EQ(sent.size(), 1u);
    // Type 0 is the plain sign-in; making up a missed day uses the same message with type 1.
    EXPECT_EQ(sent[0]->GetType(), 0);
    EXPECT_FALSE(w->GetSignButton()->isEnabled()) << "a second tap sends nothing";
    // Calls the handler past the disabled button, which shows that the handler guards itself as
    // well.
    w->OnClickSign(nullptr);
    EXPECT_TRUE(SentIds().empty());
    Sign(1, 3, 3, 0);
    // Still off, now because day 3 is signed: the stamp below tells this apart from a button that
    // is merely waiting.
    EXPECT_FALSE(w->GetSignButton()->isEnabled());
    EXPECT_TRUE(w->GetStamp(3)->isVisible());
}

// The gems are checked after the player says yes, so the question comes up in both cases. With 28
// the request goes out; with 27 nothing is sent, an error box appears and the panel closes.
TEST_F(WelfareTest, MakeUpSigningNeedsTwentyEightGems) {
    struct Case {
        int gems;
        bool sent;
    } cases[] = {{28, true}, {27, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // Opened anew in each case, because a case ends with the panel gone.
        WelfareMainPanel* w = Open();
        // Two missed days, so the make-up button is enabled.
        Sign(1, 5, 2, 2);
        (void)TakeSent();
        player()->GetPlayerInfo()->SetRmb(c.gems);
        ASSERT_TRUE(Tap("补签", w));
        EXPECT_EQ(TopBoxTexts().empty(), false);
        EXPECT_TRUE(Shows("您确定花费28宝石进行补签吗？"));
        ASSERT_TRUE(TapBox("是"));
        auto sent = Sent<CGSevenDaysGetAwardReq>();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetType(), 1);
            EXPECT_NE(panel->GetWelfarePanel(), nullptr);
            // A successful request leaves the panel open, so the test closes it itself; in the
            // other branch it has closed already.
            panel->OnHideWelfarePanel();
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(TopBoxTexts().empty()) << "the lack-of-gems error";
            EXPECT_EQ(panel->GetWelfarePanel(), nullptr) << "the panel closed";
        }
        // Removes the error box, which would otherwise lie over the panel in a following case.
        CloseBoxes();
        Settle();
    }
}

TEST_F(WelfareTest, VipTabTextsAndCounts) {
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kVip));
    // Nothing has been answered yet, so there is no list to read.
    EXPECT_EQ(w->GetVipGiftList(), nullptr);
    // Counts that come before the totals are kept and drawn with the node.
    VipCounts(4, {{2, 1}});
    EXPECT_EQ(w->getVipGiftNum(2), 1);
    ASSERT_NE(w->GetVipGiftList(), nullptr);
    // The fraction is cut off, so 250.9 reads as 250, set against the 500 that the next level
    // needs.
    Totals(250.9, 250, 1);
    EXPECT_EQ(Text(w->GetVipLevelLabel()), "VIP:1 (250/500)");
    // The week's sum of 250 is capped at the 100 of level 1 instead of reading as 250/100.
    EXPECT_EQ(Text(w->GetVipWeekLabel()), "周累计：100/100");
    ASSERT_NE(w->GetVipGiftList(), nullptr);
    EXPECT_EQ(w->GetVipGiftList()->GetItemNum(), 5) << "every VIP gift row";
    EXPECT_EQ(w->GetVipPageBar()->GetText(), "01/02");
    EXPECT_TRUE(testkit::CellsOutside(w->GetVipGiftList(), 0.f, 0.f, 960.f, 500.f).empty())
        << testkit::Join(testkit::CellsOutside(w->GetVipGiftList(), 0.f, 0.f, 960.f, 500.f))
        << "the cards stay under the title and the close button";
    Screenshot("welfare-vip");
    // A card's train properties go at the arrow's touch, which clicks.
    StaticTrainBean train;
    train.TrainTypeID = 7;
    train.Name = "和谐号";
    w->ShowTrainPropInfo(&train, 134.f, 73.5f, false);
    ASSERT_TRUE(w->GetPropPopup()->IsShown());
    auto& audio = engine::SimpleAudioEngine::shared();
    // Old sounds have to end before the record is cleared, or the count of one below could include
    // them.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(w->GetVipPageBar()->GetNext()));
    EXPECT_EQ(w->GetVipGiftList()->GetCurPage(), 2);
    EXPECT_FALSE(w->GetPropPopup()->IsShown());
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    // Shown a second time, because the arrow has just hidden it and the menu touch needs something
    // to hide.
    w->ShowTrainPropInfo(&train, 134.f, 73.5f, false);
    w->OnClickMenu(nullptr);
    EXPECT_FALSE(w->GetPropPopup()->IsShown());
    // Same week: counted on; another week: started again.
    w->onBuyVipGift(2, 4);
    EXPECT_EQ(w->getVipGiftNum(2), 2);
    EXPECT_EQ(w->GetVipPageBar()->GetText(), "02/02") << "the page is kept";
    // Week 5 differs from the 4 held: the old counts are cleared first, so goods 2 drops to 0 and
    // goods 3 starts at 1.
    w->onBuyVipGift(3, 5);
    EXPECT_EQ(w->getVipGiftNum(2), 0);
    EXPECT_EQ(w->getVipGiftNum(3), 1);
    EXPECT_EQ(w->GetVipGiftWeek(), 5);
    // The top of the VIP table.
    Totals(900, 10, 2);
    EXPECT_EQ(Text(w->GetVipLevelLabel()), "VIP:2 已满级");
    EXPECT_EQ(w->getVipLv(), 2);
}

// Goods can be bought when today's recharge is at least the amount asked for and the buying end
// has not been reached. The list shows the goods of the current round only.
TEST_F(WelfareTest, DailyRechargeShopAndItsBuyingRule) {
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kDailyRecharge));
    const int64_t end = kNow + kDay;
    // A score of 99 sits right at the boundary: it pays for goods at 99 but not at 100.
    DailyCounts(99, end, 1);
    EXPECT_EQ(Text(w->GetTodayRechargeLabel()), "今日充值：99");
    EXPECT_EQ(w->GetDailyGiftList()->GetItemNum(), 2) << "this round's goods: 1001, 1002";
    EXPECT_FALSE(w->checkRechargeDailyGoodsCanBuy(100));
    EXPECT_TRUE(w->checkRechargeDailyGoodsCanBuy(99));
    // Asks again without a change of tab, as the new round is to arrive while the tab stays open.
    player()->reqRechargeDailyBuyNum();
    DailyCounts(100, end, 2);
    EXPECT_TRUE(w->checkRechargeDailyGoodsCanBuy(100));
    EXPECT_EQ(w->GetDailyGiftList()->GetItemNum(), 1) << "round 2: 2001";
    // The last millisecond before the end still counts; the end itself does not.
    SetServerNow(end - 1);
    EXPECT_TRUE(w->checkRechargeDailyGoodsCanBuy(100));
    SetServerNow(end);
    EXPECT_FALSE(w->checkRechargeDailyGoodsCanBuy(100)) << "at the buying end";
    // Bought twice, to show that the count is raised by one each time instead of being set to one.
    w->onBuyRechargeDailyGift(2001);
    w->onBuyRechargeDailyGift(2001);
    EXPECT_EQ(w->getRechargeDailyGiftNum(2001), 2);
    EXPECT_TRUE(testkit::CellsOutside(w->GetDailyGiftList(), 0.f, 0.f, 960.f, 500.f).empty())
        << testkit::Join(testkit::CellsOutside(w->GetDailyGiftList(), 0.f, 0.f, 960.f, 500.f));
    Screenshot("welfare-daily");
}

// A claim needs a card that has not ended and a claim time that is not in the future; a claim time
// equal to now is enough. The last case is due but ended, so the end time alone keeps the button
// off.
TEST_F(WelfareTest, CardClaimsByEndAndNextClaimTimes) {
    struct Case {
        const char* name;
        int64_t end, get;
        bool enabled;
    } cases[] = {{"running, due", kNow + 10 * kDay, kNow - 1, true},
                 {"running, due now", kNow + 10 * kDay, kNow, true},
                 {"claimed today", kNow + 10 * kDay, kNow + kDay / 2, false},
                 {"ended yesterday", kNow - kDay, kNow - 2 * kDay, false}};
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kCards));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same times go to both cards, so the two buttons must agree.
        Cards(c.end, c.get, c.end, c.get);
        EXPECT_EQ(w->GetMonthGetButton()->isEnabled(), c.enabled);
        EXPECT_EQ(w->GetWeekGetButton()->isEnabled(), c.enabled);
    }
    // Enables the month card's claim for the tap below, while the week card gets zero times.
    Cards(kNow + 10 * kDay, kNow - 1, 0, 0);
    // Checks the start of the text only; the date that follows is left open.
    EXPECT_EQ(Text(w->GetMonthEndLabel()).rfind("月卡到期时间", 0), 0u);
    Screenshot("welfare-cards");
    (void)TakeSent();
    ASSERT_TRUE(TapButton(w->GetMonthGetButton()));
    auto sent = Sent<CGGetMonthCardAwardReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetType(), 0);
    // Off at the tap and not at the answer, which prevents a second claim in between.
    EXPECT_FALSE(w->GetMonthGetButton()->isEnabled()) << "off until the card notice";
    // After the claim the next time lies a day ahead, so the notice itself now keeps the button
    // off.
    Cards(kNow + 10 * kDay, kNow + kDay, 0, 0);
    EXPECT_FALSE(w->GetMonthGetButton()->isEnabled());
    // Buying a card asks first.
    ASSERT_TRUE(Tap("购买", w));
    EXPECT_TRUE(Shows("你确定花费30宝石购买月卡么？"));
    ASSERT_TRUE(TapBox("是"));
    auto bought = Sent<CGThirdBuyReq>();
    ASSERT_EQ(bought.size(), 1u);
    // Buying a card sends an ordinary purchase of commodity 250, one piece, with the price of 30
    // taken from the table.
    EXPECT_EQ(bought[0]->GetCoid(), 250);
    EXPECT_EQ(bought[0]->GetNum(), 1);
}

TEST_F(WelfareTest, FirstRechargeTabOnlyForANewPayer) {
    WelfareMainPanel* w = Open();
    // The totals come before the sign-in answer here: they decide whether the tab is visible, and
    // that does not depend on the tab on display.
    Totals(0, 0, 0);
    EXPECT_TRUE(w->GetTab(WelfareMainPanel::kFirstRecharge).IsVisible());
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kFirstRecharge));
    Totals(0, 0, 0);
    EXPECT_TRUE(Shows("神州客货型", w));
    Screenshot("welfare-first");
    // Any total above zero would end the offer; 6 is used here. The tab has to go even though it
    // is the one open at the moment.
    Totals(6, 6, 0);
    EXPECT_FALSE(w->GetTab(WelfareMainPanel::kFirstRecharge).IsVisible());
}

// The welfare screen is one link in a chain of screens, and its close button starts the next one.
// The player's flag shows that the step was taken.
TEST_F(WelfareTest, ClosingRunsTheLadderStepOfTheChain) {
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TapButton(w->GetCloseButton()));
    Settle();
    EXPECT_EQ(panel->GetWelfarePanel(), nullptr);
    EXPECT_TRUE(player()->IsOpenTodayLadderMatch()) << "closing goes on to today's ladder card";
}

// Leaving for the recharge screen also removes the welfare panel, but must not start the next step
// of the chain, or a further screen would come up over the recharge.
TEST_F(WelfareTest, GoingToRechargeClosesItWithoutTheLadderStep) {
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kVip));
    // Both answers are needed to free the tab and draw its contents before the button is tapped.
    Totals(0, 0, 0);
    VipCounts(1, {});
    ASSERT_TRUE(Tap("去充值"));
    Settle();
    EXPECT_EQ(panel->GetWelfarePanel(), nullptr);
    ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
    EXPECT_TRUE(panel->GetBuyGoldPanel()->isVisible());
    EXPECT_FALSE(player()->IsOpenTodayLadderMatch()) << "only the close button goes on with the chain";
    Shot(panel->GetBuyGoldPanel(), "recharge-from-welfare");
}

// On a screen wider than the design, the sign-in tab stands in its window;
// its day texts, the day-7 train and its attributes, the price, the gem,
// the note and the two buttons stand apart (the stamps are marks laid over
// the days).
TEST_F(WelfareTest, TheSignInTabStandsInItsWindowAndItsPiecesApart) {
    // Set before the panel opens, so that it is laid out for the wide screen from the start.
    SetScreenSize(1136.f, 640.f);
    WelfareMainPanel* w = Open();
    ASSERT_NE(w, nullptr);
    Sign(1, 3, 2, 0);
    engine::Node* node = w->GetNode(WelfareMainPanel::kSign);
    ASSERT_NE(node, nullptr);
    const engine::Rect inner = testkit::ArtScreenBox(testkit::FindSprite(w, "background_1.png"));
    // A picture that was not found could leave an empty box, and the comparisons below would then
    // mean nothing.
    ASSERT_GT(inner.size.width, 0.f);
    // The first day's stamp stands 115 left of the window's middle, as in
    // the design.
    const engine::Vec2 stamp = w->GetStamp(1)->getParent()->convertToWorldSpace(w->GetStamp(1)->getPosition());
    EXPECT_FLOAT_EQ(stamp.x - inner.getMidX(), 365.f - 480.f);

    struct Piece {
        std::string name;
        engine::Rect box;
    };
    std::vector<Piece> pieces;
    for (const char* text : {"金币+1000", "点卷+20", "和谐车头", "红宝石+5", "电池+3", "点卷+50", "和谐号", "重量：50",
                             "5仓", "补签：28", "注：每周日0点重置"}) {
        MyLabelTTF* label = testkit::FindLabel(node, text);
        // Stops the test here, since the label's box is read right after.
        ASSERT_NE(label, nullptr) << text;
        pieces.push_back({text, testkit::TextBox(label)});
    }
    pieces.push_back({"the gem", testkit::ArtScreenBox(testkit::FindSprite(node, "56baoshi.png"))});
    // Buttons are measured by the size of their picture, placed where the button stands.
    pieces.push_back({"签到", testkit::ArtBoxAt(w->GetSignButton(), "b_rectanglebluebutton_up.png")});
    pieces.push_back({"补签", testkit::ArtBoxAt(w->GetFillSignButton(), "b_rectanglebluebutton_up.png")});
    engine::Node* day7 = node->getChildByName("day7");
    ASSERT_NE(day7, nullptr);
    // The train is found by its type among the children of day 7, and its body is what gets
    // measured.
    SceneTrain* train = nullptr;
    for (engine::Node* child : day7->getChildren())
        if (auto* t = dynamic_cast<SceneTrain*>(child)) train = t;
    ASSERT_NE(train, nullptr);
    ASSERT_NE(train->GetBody(), nullptr);
    pieces.push_back({"the train", testkit::ScreenBox(train->GetBody())});
    // Eleven texts, the gem, two buttons and the train make 15.
    EXPECT_EQ(pieces.size(), 15u);
    for (size_t a = 0; a < pieces.size(); ++a) {
        EXPECT_TRUE(testkit::Inside(pieces[a].box, inner))
            << pieces[a].name << " " << testkit::Describe(pieces[a].box) << " leaves " << testkit::Describe(inner);
        // Starts behind a, so a piece is not compared with itself and each pair is tested once: 15
        // * 14 / 2 = 105 pairs.
        for (size_t b = a + 1; b < pieces.size(); ++b)
            EXPECT_FALSE(testkit::Overlap(pieces[a].box, pieces[b].box))
                << pieces[a].name << " " << testkit::Describe(pieces[a].box) << " covers " << pieces[b].name << " "
                << testkit::Describe(pieces[b].box);
    }
    Screenshot("sign-in-wide");
}

// The VIP tab's rule button stands left of "记录", both at their art's size,
// apart.
TEST_F(WelfareTest, TheVipTabsRuleButtonStandsBesideTheLogButton) {
    WelfareMainPanel* w = Open();
    Sign(1, 3, 2, 0);
    ASSERT_TRUE(TapTab(w, WelfareMainPanel::kVip));
    // The counts come before the totals here; the tab is complete only once both have arrived.
    VipCounts(4, {});
    Totals(250.9, 250, 1);
    engine::Node* node = w->GetNode(WelfareMainPanel::kVip);
    ASSERT_NE(node, nullptr);
    MyButton* log = testkit::FindButtonUnder(node, "记录");
    ASSERT_NE(log, nullptr);
    engine::Sprite* rule = testkit::FindSprite(node, "guide_uip.png");
    ASSERT_NE(rule, nullptr);
    const engine::Rect logBox = testkit::ArtBoxAt(log, "b_rectanglebluebutton_up.png");
    const engine::Rect ruleBox = testkit::ArtBoxAt(rule->getParent(), "guide_uip.png");
    // Comparing the middles settles which one is on the left, and the overlap check below settles
    // that they stand apart; neither one alone would do.
    EXPECT_LT(ruleBox.getMidX(), logBox.getMidX());
    EXPECT_FALSE(testkit::Overlap(ruleBox, logBox)) << testkit::Describe(ruleBox) << " " << testkit::Describe(logBox);
    Screenshot("vip-rule-and-log");
}

}  // namespace
}  // namespace queststest
