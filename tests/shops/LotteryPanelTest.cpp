// The lucky-pack screen as a player uses it: open it from the UI root, tap
// a buy button, answer the box, see the request go out and the buttons
// wait, answer the draw and see the marker, the prize and the daily count;
// the prize icons, the rule pages and a connection lost mid-draw.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/SocketGame.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/LotteryPanel.h"
#include "ui/shop/LotteryRulePanel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// The fixed server time around which the tests lay their lottery windows, so that the edges can be
// hit exactly.
const int64_t kNow = 1800000000000LL;

}  // namespace

class LotteryPanelTest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        // Slot 0 and 17 hold trains (type 5 and a type the data lacks),
        // slot 3 gold, slot 5 a ranged gold prize, the others points.
        std::vector<std::string> rows;
        // A slot's award group is the first group plus the slot index. The tests rely on this
        // running from 1500 for slot 0 to 1517 for slot 17.
        for (int slot = 0; slot < LotteryPanel::kSlotCount; ++slot) {
            const int group = LotteryPanel::kFirstGroup + slot;
            // Columns 6 and 7 hold the lowest and highest amount. Equal values show as one number,
            // as in "点卷+50", and different ones as a range, as slot 5 does with 5000 and 8000.
            std::string bag = "8", item = "0", lo = "50", hi = "50";
            if (slot == 0) bag = "1", item = "5", lo = hi = "1";
            if (slot == 17) bag = "1", item = "999", lo = hi = "1";
            if (slot == 3) bag = "7", lo = hi = "20000";
            if (slot == 5) bag = "7", lo = "5000", hi = "8000";
            rows.push_back(Row({{0, std::to_string(group)}, {1, bag}, {2, item}, {6, lo}, {7, hi}}));
            // A second row of the group is never read.
            rows.push_back(Row({{0, std::to_string(group)}, {1, "11"}, {2, "0"}, {6, "1"}, {7, "1"}}));
        }
        std::string table = "[";
        // The text holds just the opening bracket before the first row, so its size is 1 and no
        // comma is put in front.
        for (const std::string& row : rows) table += (table.size() > 1 ? "," : "") + row;
        root.Write("static_data/StaticAward.js", table + "]");
        // Train 5 is the one train in the data. Slot 17 names 999, which gives the tests a prize
        // whose lookup fails.
        root.Write("static_data/StaticTrain.js", "[[5,\"东风型内燃机车\"]]");
        root.Write("static_data/StaticActiveRule.js",
                   Table({Row({{0, "10"}, {1, "\"r\""}, {2, "\"礼包规则第一页\""}}),
                          Row({{0, "11"}, {1, "\"r\""}, {2, "\"礼包规则第二页\""}})}));
    }

    // The player's live record. Tests write balances and the daily count straight into it, without
    // a notice from the server.
    CGPlayerInfoNotice* Me() const { return player()->GetPlayerInfo(); }

    // The lottery information, as the server answers the request after login.
    void GiveInfo(int openType, int cost, int last = -1, int64_t start = kNow - 60000, int64_t end = kNow + 60000) {
        // The request is sent and then taken out of the queue, so that it does not turn up in what
        // a test reads later.
        player()->reqLotteryInfo();
        (void)TakeSent();
        CGLotteryInfoRes info;
        info.SetOpenType(static_cast<unsigned char>(openType));
        info.SetCost(cost);
        // The message carries times as doubles. Millisecond values of this size are far below 2^53
        // and convert exactly, so a window that starts or ends right at kNow keeps its edge.
        info.SetStartTm(static_cast<double>(start));
        info.SetEndTm(static_cast<double>(end));
        info.SetLastAwardGroupID(last);
        Reply(info);
    }

    // Opened at kNow (each frame then moves the clock on).
    LotteryPanel* Open() {
        // The clock is set before the screen is built, because the daily count's visibility
        // depends on the time at opening.
        SetServerNow(kNow);
        panel->OnShowLotteryPanel();
        StepFor(1.2f);  // the fly-in
        LotteryPanel* lottery = panel->GetLotteryPanel();
        // A function that returns a value cannot use ASSERT_NE, so a failed opening is reported
        // here and the null is returned. Callers have to check it before use.
        EXPECT_NE(lottery, nullptr);
        return lottery;
    }

    // Lists the pack count of each draw request, which travels in the context field. Reading
    // empties the queue, so a second call shows just what was sent since.
    std::vector<int> Runs() {
        std::vector<int> out;
        for (auto& r : Sent<CGLotteryRunReq>()) out.push_back(r->GetContext());
        return out;
    }

    // Answers a draw. The context repeats the number of packs bought, and the daily count grows by
    // it, so a test that buys ten has to pass 10 here.
    void Draw(int res, int group, int context = 1) {
        CGLotteryRunRes r;
        r.SetContext(static_cast<short>(context));
        r.SetRes(static_cast<short>(res));
        r.SetAwardGroupId(static_cast<short>(group));
        Reply(r);
    }

    // Buys through the screen: the button, then "是".
    bool Buy(const char* caption) { return Tap(caption) && TapBox("是"); }

    // The order is the buttons for 1, 10 and 100 packs, then rules, then close. kAllOn and kAllOff
    // have five entries to match, so a button added here needs one there too.
    static std::vector<bool> Enabled(LotteryPanel* p) {
        return {p->GetBuyButton(1)->isEnabled(), p->GetBuyButton(10)->isEnabled(),
                p->GetBuyButton(100)->isEnabled(), p->GetRuleButton()->isEnabled(),
                p->GetCloseButton()->isEnabled()};
    }
    // Where a slot should be, written out apart from the panel's own table so that a mistake there
    // shows. The ring runs clockwise from the top left: 0 to 6 along the top, down the right to 9,
    // back along the bottom to 15, then up the left side with 16 and 17. The last line shifts the
    // 960 by 640 layout to the centre of the actual screen.
    static engine::Vec2 Slot(int index) {
        static const float xy[][2] = {{238, 442}, {318, 442}, {398, 442}, {478, 442}, {558, 442}, {638, 442},
                                      {721, 442}, {721, 362}, {721, 282}, {721, 202}, {638, 202}, {558, 202},
                                      {478, 202}, {398, 202}, {318, 202}, {238, 202}, {238, 282}, {238, 362}};
        return engine::Vec2(xy[index][0] + SCR_W2 - 480.f, xy[index][1] + SCR_H2 - 320.f);
    }
    // Compares whole texts, not parts of them, so a wrong price or currency within the sentence
    // fails. On failure the box's real texts are added to the report.
    bool BoxSays(const std::string& text) {
        for (const std::string& t : TopBoxTexts())
            if (t == text) return true;
        ADD_FAILURE() << "the box shows: " << testkit::Join(TopBoxTexts());
        return false;
    }
    void CloseBoxes() {
        while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    }
};

const std::vector<bool> kAllOn(5, true);
const std::vector<bool> kAllOff(5, false);

TEST_F(LotteryPanelTest, OpeningShowsTheLastPrizeAndTheDailyCountInsideTheWindow) {
    // A negative last group means no prize yet and shows a single space. The window leaves out
    // both ends: with the time at kNow, a start of kNow - 1 and an end of kNow + 1 show the count,
    // while a start or an end equal to kNow hides it.
    const struct {
        int last;
        int64_t start, end;
        const char* prize;
        bool count;
    } cases[] = {
        {-1, kNow - 1, kNow + 1, " ", true},
        {-5, kNow - 1, kNow + 1, " ", true},
        {1503, kNow - 1, kNow + 1, "金币+20000", true},
        {1505, kNow, kNow + 1, "金币+（5000~8000）", false},  // at the start: outside
        {1501, kNow - 1, kNow, "点卷+50", false},             // at the end: outside
        {1500, kNow + 5, kNow + 9, "东风型内燃机车×1", false},
    };
    Me()->SetLotteryToday(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        GiveInfo(1, 10, c.last, c.start, c.end);
        LotteryPanel* lottery = Open();
        ASSERT_NE(lottery, nullptr);
        EXPECT_TRUE(Shows("幸运礼包"));
        EXPECT_EQ(lottery->GetAwardLabel()->GetString(), std::string(c.prize));
        // A window that ends 1 ms after kNow still shows its count after the fly-in has moved the
        // clock on, so the choice is made at opening and not renewed with each frame.
        EXPECT_EQ(lottery->GetCountLabel()->isVisible(), c.count);
        if (c.count) {
            EXPECT_TRUE(Shows("累计兑换7次"));
        }
        EXPECT_EQ(lottery->GetRingMarker()->getPosition(), Slot(3)) << "the marker starts on slot 3";
        EXPECT_EQ(Enabled(lottery), kAllOn);
        Screenshot("lottery-open-" + std::to_string(c.last < 0 ? 0 : c.last));
        panel->OnHideLotteryPanel();
        // The fly-out gets its time before the pointer is expected to be null, and the next row
        // then opens a new screen.
        StepFor(1.2f);
        EXPECT_EQ(panel->GetLotteryPanel(), nullptr);
    }
}

TEST_F(LotteryPanelTest, BuyingAsksThePriceThenSendsWhenTheBalanceHoldsIt) {
    // The price is told in the lottery's currency; a balance one short
    // opens that currency's prompt and sends nothing; an unknown currency
    // names "未知" and sends nothing.
    const int cost = 7;
    // Type 4 has no currency behind it. The question is still asked with the name "未知", but the
    // answer sends nothing even when the balances are high enough.
    const struct {
        int openType;
        const char* currency;
    } types[] = {{1, "点卷"}, {2, "红宝石"}, {3, "宝石"}, {4, "未知"}};
    const struct {
        const char* caption;
        int n;
    } buys[] = {{"买一次", 1}, {"买十次", 10}, {"买百次", 100}};
    for (const auto& t : types) {
        for (const auto& b : buys) {
            for (const bool exact : {true, false}) {
                SCOPED_TRACE(std::string(t.currency) + " " + b.caption + (exact ? " exact" : " one short"));
                // With a price of 7, ten packs cost 70, so the balance is 70 in the exact case and
                // 69 in the short one.
                const int balance = cost * b.n - (exact ? 0 : 1);
                // The three balances get the same value, so the outcome depends on the amount and
                // the lottery type, not on which balance happens to be larger.
                Me()->SetToken(balance);
                Me()->SetCrystal(balance);
                Me()->SetRmb(balance);
                GiveInfo(t.openType, cost);
                LotteryPanel* lottery = Open();
                ASSERT_NE(lottery, nullptr);
                // Taken before the tap, because the buy panel's counter keeps growing over the
                // rows and just its change says whether this purchase opened it.
                const int shopShows = panel->GetBuyGoldPanel()->GetShowCount();
                ASSERT_TRUE(Tap(b.caption));
                const std::string ask = "您是否要花费" + std::to_string(cost * b.n) + t.currency + "兑换" +
                                        std::to_string(b.n) + "个礼包？";
                EXPECT_TRUE(BoxSays(ask));
                ASSERT_TRUE(TapBox("是"));
                const bool sent = exact && t.openType != 4;
                EXPECT_EQ(Runs(), sent ? std::vector<int>{b.n} : std::vector<int>{});
                EXPECT_EQ(lottery->IsRunning(), sent);
                EXPECT_EQ(Enabled(lottery), sent ? kAllOff : kAllOn);
                const bool prompt = !exact && t.openType != 4;
                // Being short of type 1 or 2 opens the buy panel; being short of type 3 puts up a
                // box instead.
                if (prompt && t.openType != 3) {
                    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShowCount(), shopShows + 1) << "the buy panel opens";
                } else if (prompt) {
                    EXPECT_FALSE(TopBoxTexts().empty()) << "the gem prompt";
                } else {
                    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShowCount(), shopShows);
                }
                if (t.openType == 1 && b.n == 100) Screenshot(exact ? "lottery-running" : "lottery-short");
                // A draw that went out has to be answered, or it would still be waiting when the
                // next row begins.
                if (sent) Draw(0, 1504, b.n);
                // What a short balance opened is cleared before the lottery closes, so the next
                // row's tap and box check meet the lottery alone.
                panel->OnHideBuyGoldPanel();
                CloseBoxes();
                panel->OnHideLotteryPanel();
                StepFor(1.2f);
            }
        }
    }
}

TEST_F(LotteryPanelTest, ALargePriceIsToldAndCheckedWhole) {
    // 100 packs at 21,474,837 cost more than a 32-bit balance can hold.
    Me()->SetToken(INT_MAX);
    // 21,474,837 times 100 is 2,147,483,700, which is 53 above INT_MAX. In 32 bits the product
    // would wrap to a negative number, which any balance would seem to cover, so both the question
    // and the check need a wider type.
    GiveInfo(1, 21474837);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(Tap("买百次"));
    EXPECT_TRUE(BoxSays("您是否要花费2147483700点卷兑换100个礼包？"));
    Screenshot("lottery-large-price");
    ASSERT_TRUE(TapBox("是"));
    EXPECT_TRUE(Runs().empty()) << "the price is above every balance";
    EXPECT_EQ(Enabled(lottery), kAllOn);
    panel->OnHideBuyGoldPanel();
    CloseBoxes();
    // The same screen must still sell after the refusal. Ten packs cost 214,748,370, which fits
    // the balance.
    ASSERT_TRUE(Buy("买十次"));
    EXPECT_EQ(Runs(), std::vector<int>{10}) << "214,748,370 is held";
}

TEST_F(LotteryPanelTest, NoOnTheBoxSendsNothing) {
    // The balance covers the price of 10 many times over, so the answer "否" is what keeps the
    // request from going out.
    Me()->SetToken(1000);
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(Tap("买一次"));
    ASSERT_TRUE(TapBox("否"));
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(Enabled(lottery), kAllOn);
}

TEST_F(LotteryPanelTest, ADrawMovesTheMarkerWritesThePrizeAndCountsThePacks) {
    // The rows run in order on one open screen, so a row that moves nothing shows what the row
    // before left. Results 0 and 3 both count as a draw and 7 as a refusal. Group 1518 lies one
    // past the last slot and 12 below the first: the marker stays at 17 and the label gives the
    // group id instead of a prize.
    const struct {
        int res;
        int group;
        bool drawn;
        int slot;  // where the marker ends
        const char* prize;
    } cases[] = {
        {0, 1503, true, 3, "金币+20000"}, {3, 1500, true, 0, "东风型内燃机车×1"},
        {0, 1517, true, 17, "×1"},  // a train type the data lacks: no name
        {7, 1509, false, 17, "×1"},  // refused: nothing moves
        {0, 1518, true, 17, "agid:1518"}, {0, 12, true, 17, "agid:12"},  // no slot: the marker stays
        {3, 1505, true, 5, "金币+（5000~8000）"},
    };
    // Enough for the whole table: each purchase costs 100 and there are seven of them.
    Me()->SetToken(100000);
    Me()->SetLotteryToday(0);
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    // The count expected on the label. Six of the seven rows are draws, including the two without
    // a slot, so it ends at 60.
    int today = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.res) + "/" + std::to_string(c.group));
        ASSERT_TRUE(Buy("买十次"));
        ASSERT_EQ(Runs(), std::vector<int>{10});
        Draw(c.res, c.group, 10);
        if (c.drawn) today += 10;
        EXPECT_FALSE(lottery->IsRunning());
        EXPECT_EQ(Enabled(lottery), kAllOn);
        EXPECT_EQ(lottery->GetShownSlot(), c.slot);
        EXPECT_EQ(lottery->GetRingMarker()->getPosition(), Slot(c.slot));
        // After the refusal this is still the "×1" of the row before, as the label is left alone.
        EXPECT_EQ(lottery->GetAwardLabel()->GetString(), std::string(c.prize));
        EXPECT_EQ(lottery->GetCountLabel()->GetString(), "累计兑换" + std::to_string(today) + "次");
        EXPECT_EQ(Me()->GetLotteryToday(), today);
        if (!c.drawn) {
            EXPECT_FALSE(TopBoxTexts().empty()) << "the error shows";
            Screenshot("lottery-refused");
            // The error box has to go before the next row taps a buy button and answers its own
            // box.
            CloseBoxes();
        } else if (c.group == 1503) {
            Screenshot("lottery-drawn-gold");
        }
    }
}

TEST_F(LotteryPanelTest, TheDailyCountStopsAt20000) {
    Me()->SetToken(100000);
    // 50 below the limit, so a hundred packs would give 20050. The label and the player's record
    // both have to stop at 20000.
    Me()->SetLotteryToday(19950);
    GiveInfo(1, 1);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    EXPECT_TRUE(Shows("累计兑换19950次"));
    ASSERT_TRUE(Buy("买百次"));
    Draw(0, 1501, 100);
    EXPECT_TRUE(Shows("累计兑换20000次"));
    EXPECT_EQ(Me()->GetLotteryToday(), 20000);
    Screenshot("lottery-count-capped");
}

TEST_F(LotteryPanelTest, ThePrizeMovesTheBalancesOnlyAfterTheScreenShowedIt) {
    Me()->SetToken(100);
    Me()->SetGold(1000);
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    // The draw has to be out before the notices arrive, as gains are held back while the screen
    // waits for its result.
    ASSERT_TRUE(Buy("买一次"));
    CGTokenChangeNotice price;
    // Notices carry changes, not totals. The loss of 10 is applied at once and takes 100 to 90;
    // the gains of 5 points and 1000 gold are held until the draw is answered and then give 95 and
    // 2000.
    price.SetToken(-10);
    Reply(price);
    CGTokenChangeNotice prize;
    prize.SetToken(5);
    Reply(prize);
    CGGoldChangeNotice gold;
    gold.SetGold(1000);
    Reply(gold);
    EXPECT_EQ(Me()->GetToken(), 90) << "the price goes at once";
    EXPECT_EQ(Me()->GetGold(), 1000) << "the prize waits for the draw";
    Draw(0, 1503);
    EXPECT_EQ(Me()->GetToken(), 95);
    EXPECT_EQ(Me()->GetGold(), 2000);
    // The held notices must be used up with the draw, or they could be added again by a later one.
    EXPECT_EQ(player()->HeldLotteryNoticeCount(), 0u);
}

TEST_F(LotteryPanelTest, AReplyAfterTheScreenClosedReachesNoScreen) {
    Me()->SetToken(100);
    Me()->SetGold(1000);
    GiveInfo(1, 10);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Buy("买一次"));
    CGGoldChangeNotice gold;
    gold.SetGold(500);
    Reply(gold);
    // Closed from elsewhere (the map is shown) while the draw is out.
    panel->OnHideLotteryPanel();
    StepFor(1.2f);
    ASSERT_EQ(panel->GetLotteryPanel(), nullptr);
    Draw(0, 1503);
    EXPECT_EQ(Me()->GetGold(), 1500) << "no screen shows the draw: the prize moves at once";
    // The last prize is written to the lottery data even without a screen, and this is what the
    // next opening reads.
    EXPECT_EQ(player()->GetLotteryData()->GetLir()->GetLastAwardGroupID(), 1503);
    // Opened again, it shows the last prize.
    LotteryPanel* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAwardLabel()->GetString(), std::string("金币+20000"));
    // The new screen must not take over the waiting state of the one closed in the middle of a
    // draw.
    EXPECT_EQ(Enabled(again), kAllOn);
}

TEST_F(LotteryPanelTest, ALostConnectionMidDrawGivesTheButtonsBack) {
    Me()->SetToken(100);
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(Buy("买一次"));
    ASSERT_EQ(Enabled(lottery), kAllOff);
    // Half a second of frames shows that time alone does not give the buttons back. Otherwise a
    // second purchase could go out before the first is answered.
    StepFor(0.5f);
    EXPECT_EQ(Enabled(lottery), kAllOff) << "waiting while the link holds";
    // No reply will come for the draw now, so the buttons have to be released by the loss of the
    // link itself.
    game->SetConnectStatus(ClientSocket::CS_CLOSED);
    Step();
    Step();
    EXPECT_EQ(main->GetSocketGame(), nullptr) << "the root dropped the broken link";
    // The fixture's own pointer is cleared too, so that nothing later in the test goes through the
    // link the root has dropped.
    game = nullptr;
    EXPECT_FALSE(lottery->IsRunning());
    EXPECT_EQ(Enabled(lottery), kAllOn);
    EXPECT_FALSE(panel->isVisible()) << "the information screen stands in for the game";
    // The next login shows the screens again: the close button works.
    panel->setVisible(true);
    Screenshot("lottery-connection-lost");
    // A real tap, because an enabled flag alone would not show that the screen can still be left.
    ASSERT_TRUE(TapButton(lottery->GetCloseButton()));
    StepFor(1.2f);
    EXPECT_EQ(panel->GetLotteryPanel(), nullptr);
}

TEST_F(LotteryPanelTest, TrainPrizesShowTheirPropertiesAndAnyMenuTouchHidesThem) {
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    // Slots 0 and 17 hold trains; the other slots have no icon.
    std::vector<MyButton*> icons;
    // The children come in slot order, so the first icon is slot 0 and the second slot 17. The
    // cast skips children that are not buttons.
    for (engine::Node* child : lottery->GetIconMenu()->getChildren())
        if (auto* b = dynamic_cast<MyButton*>(child)) icons.push_back(b);
    ASSERT_EQ(icons.size(), 2u);
    // The tag carries the train type, so an icon can be matched to its prize; 999 is kept although
    // no train has it.
    EXPECT_EQ(icons[0]->getTag(), 5);
    EXPECT_EQ(icons[1]->getTag(), 999);
    // The pop-up exists, hidden, from the start and is shown again for each icon, so the same
    // pointer stays good through the test.
    engine::Sprite* pop = lottery->GetTrainPropPop();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->isVisible());
    ASSERT_TRUE(TapButton(icons[0]));
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(Shows("东风型内燃机车"));
    // Slot 0 lies left of and above the centre: right of the icon, its top
    // 39 above it.
    const engine::Size size = pop->getContentSize();
    // The position is the pop-up's centre, so half its size is added or taken off. On a 960 by 640
    // screen slot 0 is at 238, 442, which puts the left edge at 277 and the top at 481.
    EXPECT_FLOAT_EQ(pop->getPositionX(), Slot(0).x + 39.f + size.width / 2.f);
    EXPECT_FLOAT_EQ(pop->getPositionY(), Slot(0).y + 39.f - size.height / 2.f);
    Screenshot("lottery-train-prize");
    // This tap also opens the price question, which is answered with "否" below so that no box is
    // in the way of the next icon.
    ASSERT_TRUE(Tap("买一次"));
    EXPECT_FALSE(pop->isVisible()) << "a touch on the buttons hides it";
    ASSERT_TRUE(TapBox("否"));
    // A train the data lacks shows nothing.
    ASSERT_TRUE(TapButton(icons[1]));
    EXPECT_FALSE(pop->isVisible());
}

TEST_F(LotteryPanelTest, ThePopUpSitsBesideTheIconByItsHalfOfTheScreen) {
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    engine::Sprite* pop = lottery->GetTrainPropPop();
    const engine::Size size = pop->getContentSize();
    // A point in the left half puts the pop-up on its right, and one in the right half on its
    // left; the exact centre counts as right. At a height of 100 the expected centre is half the
    // pop-up's height, so its lower edge rests on the bottom of the screen.
    const struct {
        float x, y;
        float px, py;
    } cases[] = {
        {100.f, 100.f, 100.f + 39.f + size.width / 2.f, size.height / 2.f},
        {SCR_W2, SCR_H2, SCR_W2 - 39.f - size.width / 2.f, SCR_H2 + 39.f - size.height / 2.f},
        {800.f, 100.f, 800.f - 39.f - size.width / 2.f, size.height / 2.f},
    };
    StaticTrainBean* row = StaticMgr::GetTrain(5);
    ASSERT_NE(row, nullptr);
    for (const auto& c : cases) {
        // Called directly so that points can be tried where no slot lies. The target is passed as
        // null.
        lottery->ShowTrainPropInfo(row, c.x, c.y, nullptr);
        EXPECT_FLOAT_EQ(pop->getPositionX(), c.px) << c.x;
        EXPECT_FLOAT_EQ(pop->getPositionY(), c.py) << c.y;
    }
}

TEST_F(LotteryPanelTest, TheSlotsFollowTheScreenAndStayPutAcrossOpenings) {
    // Set before the screen is built, since the slots take their offset then. Half of 1136 is 568,
    // which is 88 more than the layout's 480; the height is unchanged, so y does not move.
    SetScreenSize(1136.f, 640.f);
    Me()->SetToken(1000);
    GiveInfo(1, 1);
    // The second opening is the point of the test: if building the screen shifted the table again,
    // slot 0 would move from 326 to 414.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        LotteryPanel* lottery = Open();
        ASSERT_NE(lottery, nullptr);
        EXPECT_EQ(LotteryPanel::IconPos(0), engine::Vec2(238.f + 88.f, 442.f));
        EXPECT_EQ(LotteryPanel::IconPos(17), engine::Vec2(238.f + 88.f, 362.f));
        EXPECT_EQ(lottery->GetRingMarker()->getPosition(), LotteryPanel::IconPos(3));
        MyButton* icon = dynamic_cast<MyButton*>(lottery->GetIconMenu()->getChildren().at(0));
        ASSERT_NE(icon, nullptr);
        // An icon's position is relative to its menu, so the menu's position is added before
        // comparing it with the slot.
        EXPECT_EQ(icon->getPosition() + lottery->GetIconMenu()->getPosition(), LotteryPanel::IconPos(0));
        ASSERT_TRUE(Buy("买一次"));
        Draw(0, 1500);
        // A draw of group 1500 has to land on slot 0 at its shifted place. The number is written
        // out so that a wrong slot table cannot confirm itself.
        EXPECT_EQ(lottery->GetRingMarker()->getPosition(), engine::Vec2(326.f, 442.f));
        if (opening == 1) Screenshot("lottery-wide-screen");
        panel->OnHideLotteryPanel();
        StepFor(1.2f);
    }
}

TEST_F(LotteryPanelTest, TheSlotTableIsMovedOncePerRun) {
    // The first building moves the table by the screen's offset; a later
    // call keeps it where it is.
    SetScreenSize(1136.f, 640.f);
    GiveInfo(1, 1);
    ASSERT_NE(Open(), nullptr);
    // Opening the screen has already moved the table. Two more calls would put slot 0 at 502 if
    // each of them added 88 again.
    LotteryPanel::InitIconPos();
    LotteryPanel::InitIconPos();
    EXPECT_EQ(LotteryPanel::IconPos(0), engine::Vec2(326.f, 442.f)) << "moved once, by 88";
    // The opposite corner is checked as well, as the shift has to reach the whole table and not
    // just its first entry.
    EXPECT_EQ(LotteryPanel::IconPos(9), engine::Vec2(721.f + 88.f, 202.f));
    Screenshot("lottery-slots-moved");
}

TEST_F(LotteryPanelTest, TheRulePagesOpenAboveTheScreenAndTurn) {
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(Tap("礼包规则"));
    LotteryRulePanel* rules = panel->GetLotteryRulePanel();
    ASSERT_NE(rules, nullptr);
    // The rules must lie in front of the lottery, which stays open behind them.
    EXPECT_EQ(rules->getZOrder(), lottery->getZOrder() + 10);
    EXPECT_TRUE(Shows("幸运礼包规则"));
    EXPECT_TRUE(Shows("礼包规则第一页"));
    EXPECT_FALSE(Shows("礼包规则第二页"));
    Screenshot("lottery-rules-1");
    RulePopup* popup = rules->GetRule();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapButton(popup->GetNext()));
    EXPECT_TRUE(Shows("礼包规则第二页"));
    EXPECT_FALSE(Shows("礼包规则第一页"));
    Screenshot("lottery-rules-2");
    // With two rule rows the second page is the last, so the button is disabled rather than
    // turning back to the first.
    EXPECT_FALSE(popup->GetNext()->isEnabled()) << "nothing after the second page";
    ASSERT_TRUE(TapButton(popup->GetPre()));
    EXPECT_TRUE(Shows("礼包规则第一页"));
    // The rules go at once, with no fly-out to wait for, and the lottery behind them stays
    // visible.
    ASSERT_TRUE(TapButton(popup->GetFrame()->GetClose()));
    EXPECT_EQ(panel->GetLotteryRulePanel(), nullptr);
    EXPECT_TRUE(lottery->isVisible());
    // Opened again, it starts on the first page.
    ASSERT_TRUE(Tap("礼包规则"));
    ASSERT_NE(panel->GetLotteryRulePanel(), nullptr);
    // The page reached earlier is not remembered between openings.
    EXPECT_TRUE(Shows("礼包规则第一页"));
}

TEST_F(LotteryPanelTest, TheCloseButtonFliesTheScreenOut) {
    GiveInfo(1, 10);
    LotteryPanel* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(TapButton(lottery->GetCloseButton()));
    // The close button starts the same fly-out as a close from outside, so the pointer is checked
    // after it has run.
    StepFor(1.2f);
    EXPECT_EQ(panel->GetLotteryPanel(), nullptr);
    // The screen must also leave the stack of open pop-ups, which would otherwise still list one
    // that is gone.
    EXPECT_TRUE(panel->GetPopStack().empty());
    Screenshot("lottery-closed");
}
