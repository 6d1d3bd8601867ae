// The idle-run pop-ups as a player uses them: the time shop with its four
// packages and rules, and one train's idle-run information with its
// departures and the recharge switch.
#include "RouteScreensFixture.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/train/GjBuyTimePanel.h"
#include "ui/train/GjTrainInfoPanel.h"
#include "ui/train/TrainListUI.h"
#include "util/Func.h"
#include "util/ScreenCalc.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

namespace opstest {
namespace {

// These tests set idle-run end times around the server clock, open the two pop-ups through the
// main panel and compare their labels and requests. SetUp writes the package texts and prices,
// then gives the player three stations joined by two legs. Expected texts are either literals
// built from that table or numbers worked out with Func and ScreenCalc from the same train. Times
// are in milliseconds, and requests left over from opening a screen are dropped before a tap is
// judged.
class IdleScreensTest : public RouteScreensFixture {
protected:
    void SetUp() override {
        RouteScreensFixture::SetUp();
        std::string rules = "[[19,\"规则\",\"挂机规则的文字\"]";
        // Rows 20 to 23 hold the hours and rows 24 to 27 the prices of packages 1 to 4. For k = 3,
        // row 22 reads 18 hours and row 26 reads 300, the numbers the purchase box must show.
        for (int k = 1; k <= 4; ++k) {
            rules += ",[" + std::to_string(19 + k) + ",\"n\",\"" + std::to_string(k * 6) + "小时\"]";
            rules += ",[" + std::to_string(23 + k) + ",\"p\",\"" + std::to_string(k * 100) + "\"]";
        }
        root.Write("static_data/StaticActiveRule.js", rules + "]");
        root.LoadStatic();
        OwnStations({1, 2, 3});
        // The 300 is the distance the driver test passes to GetFlyTime, so the two must change
        // together.
        Leg(1, 2, 300);
        Leg(2, 3, 300);
    }
    // A missing label gives a text no screen shows, so a comparison fails instead of crashing on
    // null.
    std::string Text(MyLabelTTF* label) const { return label != nullptr ? label->GetString() : "<none>"; }
    // The result is null when the panel did not open, so callers assert it before use.
    GjTrainInfoPanel* ShowInfo(int trainId) {
        panel->OnShowGjTrainInfoPanel(static_cast<short>(trainId));
        Step();
        return panel->GetGjTrainInfoPanel();
    }
};

TEST_F(IdleScreensTest, TheShopShowsTheEndOrNothing) {
    // An end one second in the past counts as no idle time left.
    Info()->SetGjEndTm(static_cast<double>(Func::GetServerTm() - 1000));
    panel->OnShowGjBuyTimePanel();
    Step();
    GjBuyTimePanel* shop = panel->GetGjBuyTimePanel();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Text(shop->GetEndLabel()), "无");
    Screenshot("time-over");
    Info()->SetGjEndTm(static_cast<double>(Func::GetServerTm() + 2 * 3600000));
    shop->Fresh();
    // Just over a second passes, so a countdown that ticks by the second has run at least once.
    StepFor(1.1f);
    EXPECT_NE(Text(shop->GetEndLabel()), "无");
    EXPECT_FALSE(Text(shop->GetEndLabel()).empty());
    Screenshot("time-left");
}

TEST_F(IdleScreensTest, BuyingTheChosenPackage) {
    panel->OnShowGjBuyTimePanel();
    Step();
    GjBuyTimePanel* shop = panel->GetGjBuyTimePanel();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetSelected(), 1);
    (void)TakeSent();
    // GetDown is the button of a selected entry and GetUp that of an unselected one. Entries count
    // from 0 and packages from 1, so entry 2 is package 3.
    ASSERT_TRUE(TapButton(shop->GetBoxes()->GetDown(0)));
    EXPECT_EQ(shop->GetSelected(), 1) << "the selected box stays selected";
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_TRUE(TapButton(shop->GetBoxes()->GetUp(2)));
    EXPECT_EQ(shop->GetSelected(), 3);
    Tap("购买");
    EXPECT_TRUE(BoxShows("是否要购买挂机时间18小时\n花费300宝石"));
    Screenshot("package-3");
    TapBox("是");
    auto sent = Sent<CGGjTimeBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the package number, not the entry's index.
    EXPECT_EQ(sent[0]->GetType(), 3);
}

TEST_F(IdleScreensTest, TheRulesTakeTheShopsPlace) {
    panel->OnShowGjBuyTimePanel();
    Step();
    GjBuyTimePanel* shop = panel->GetGjBuyTimePanel();
    Tap("规则");
    EXPECT_FALSE(shop->GetMainNode()->isVisible());
    EXPECT_TRUE(Shows("挂机规则的文字"));
    Screenshot("rules");
    // Close works in two stages: with the rules up it only brings the shop back, and the second
    // close removes the shop.
    shop->OnClickClose(nullptr);
    Step();
    EXPECT_TRUE(shop->GetMainNode()->isVisible());
    EXPECT_EQ(panel->GetGjBuyTimePanel(), shop);
    shop->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetGjBuyTimePanel(), nullptr);
}

TEST_F(IdleScreensTest, TrainInfoRouteTexts) {
    // Route 0 joins stations 1 and 2, route 1 joins 2 and 3. A case with route 9 therefore points
    // at no route.
    Routes({{0, {1, 2}}, {1, {2, 3}}});
    struct Case {
        const char* what;
        int src, route;
        bool running;
        const char* text;
    } cases[] = {
        {"at the route's start, route 0 reads 路线1", 1, 0, false, "路线1 北京<-->天津"},
        {"at neither end", 1, 1, false, "路线2 天津<-->上海"},
        {"without a route", 1, 9, false, "无路线"},
        {"running", 1, 0, true, "北京<-->天津"},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The id is raised before use, so the cases get trains 21 to 24 and none sees another's
        // state.
        TrainData* t = AddTrain(++id, c.src);
        t->GetTrainElement()->SetGjWpId(static_cast<unsigned char>(c.route));
        t->GetTrainElement()->SetGjStationId(2);
        // An end ten minutes ahead is what makes the train running; the label then drops the route
        // number and keeps the two stations.
        if (c.running) t->GetTrainElement()->SetGjEndTm(static_cast<double>(Func::GetServerTm() + 600000));
        GjTrainInfoPanel* info = ShowInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Text(info->GetRouteLabel()), c.text);
        // Route 9 also gets the second pair here, but its trip time is set to 0 without looking at
        // the stops.
        std::vector<short> stops = c.route == 0 ? std::vector<short>{1, 2} : std::vector<short>{2, 3};
        const int64_t T = c.route > 1 ? 0 : ScreenCalc::IdleTripTime(t, stops);
        if (c.route == 1 || c.route > 1) {
            // On route 1 the train stands at station 1, which is neither 2 nor 3, so there is no
            // trip to time and both counts are 0.
            EXPECT_EQ(T, 0);
            EXPECT_EQ(Text(info->GetTripsLabel()), "可发车0次");
            EXPECT_EQ(Text(info->GetTripsRechargeLabel()), "可发车0次，充电0次");
        } else {
            ASSERT_GT(T, 0);
            const IdleTrips_t trips = ScreenCalc::IdleTrips(T, static_cast<int>(t->GetTrainPower()), false);
            EXPECT_EQ(Text(info->GetTripsLabel()), "可发车" + std::to_string(trips.tripsOnPower) + "次");
        }
        if (c.running) {
            EXPECT_NE(Text(info->GetIdleLeftLabel()), "");
        }
        Screenshot(std::string("info-") + std::to_string(id));
        // The panel is closed between cases, so each one checks a panel opened for its own train.
        panel->OnHideGjTrainInfoPanel();
        Step();
    }
}

TEST_F(IdleScreensTest, TheRechargeBoxSendsOnlyOnAChange) {
    Routes({{0, {1, 2}}});
    AddTrain(30, 1);
    GjTrainInfoPanel* info = ShowInfo(30);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetBoxes()->GetSelected(), 0) << "not recharging";
    (void)TakeSent();
    // What opening the panel sent was dropped just above, so the empty check concerns this tap
    // alone.
    ASSERT_TRUE(TapButton(info->GetBoxes()->GetDown(0)));
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_TRUE(TapButton(info->GetBoxes()->GetUp(1)));
    auto sent = Sent<CGTrainAutoRechangeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID(), 30);
    // Entry 1 stands for recharging, and its index matches the flag sent.
    EXPECT_EQ(sent[0]->GetIsAuto(), 1);
    Screenshot("recharging");
}

TEST_F(IdleScreensTest, TrainInfoAsksForTheRoutesFirst) {
    AddTrain(31, 1);
    (void)TakeSent();
    GjTrainInfoPanel* info = ShowInfo(31);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Sent<CGGetSaveWpReq>().size(), 1u);
    // An answer without routes still has to reach the open panel; nothing here reopens or
    // refreshes it by hand.
    Routes({});
    EXPECT_EQ(Text(info->GetRouteLabel()), "无路线") << "the routes answer refreshes it";
}

// The departures of a train standing at its route's start whose driver
// departs on his own: the power of one trip is that of the whole trip, the
// day's departures count the halved trip.
TEST_F(IdleScreensTest, TrainInfoCountsTheDayWithTheDriversHalvedTrip) {
    Routes({{0, {1, 2}}});
    TrainData* t = AddTrain(32, 1);
    t->GetTrainElement()->SetGjWpId(0);
    t->GetTrainElement()->SetGroupNum(3);
    t->GetTrainElement()->SetCarriageNum(2);
    AutoDriver(t);
    const int64_t trip = Func::GetFlyTime(t, 300);
    // The trip is halved and used as a divisor below, so it must be at least 2.
    ASSERT_GT(trip, 1);
    // The value is narrowed to 16 bits and could wrap; the check below stops a zero or negative
    // one before it divides.
    const int power = static_cast<int16_t>(Func::GetPowerUseByTm(trip));
    ASSERT_GT(power, 0);
    // A day of 86,400,000 ms less 300,000 is split into half trips, rounding down. A trip of
    // 600,000 ms would give 86,100,000 / 300,000 = 287 departures.
    const long long perDay = (86400000LL - 300000LL) / (trip / 2);
    const long long onPower = static_cast<long long>(t->GetTrainPower()) / power;
    ASSERT_GT(onPower, 0);
    GjTrainInfoPanel* info = ShowInfo(32);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(info->GetTripsLabel()), "可发车" + std::to_string(onPower) + "次");
    EXPECT_EQ(Text(info->GetTripsRechargeLabel()),
              "可发车" + std::to_string(perDay) + "次，充电" + std::to_string(perDay / onPower) + "次");
    for (const char* text : {"老王", "3级", "2级", "北京", "路线1 北京<-->天津"}) EXPECT_TRUE(Shows(text, info)) << text;
    Screenshot("with-driver");
}

// Both pop-ups take the train list's place while they show, and the
// shop's countdown starts again from the end time a purchase brings.
TEST_F(IdleScreensTest, ThePopUpsCoverTheTrainListAndAPurchaseRestartsTheCountdown) {
    panel->OnShowTrainList();
    Routes({{0, {1, 2}}});  // the list asks for them
    // The list needs time to open, and the checks below make sure it is visible with no box over
    // it before the shop comes up.
    StepFor(1.2f);
    ASSERT_TRUE(panel->GettrainList()->isVisible());
    ASSERT_TRUE(TopBoxTexts().empty());
    Info()->SetGjEndTm(static_cast<double>(Func::GetServerTm() - 1000));
    panel->OnShowGjBuyTimePanel();
    Step();
    GjBuyTimePanel* shop = panel->GetGjBuyTimePanel();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(panel->GettrainList()->isVisible()) << "the shop takes the list's place";
    EXPECT_EQ(Text(shop->GetEndLabel()), "无");
    Screenshot("shop-over-the-list");
    (void)TakeSent();
    Tap("购买");
    TapBox("是");
    ASSERT_EQ(Sent<CGGjTimeBuyReq>().size(), 1u);
    CGGjTimeBuyRes bought;
    // With 1.1 s gone, 3,599,400 ms remain, which is 59 minutes 59 whole seconds. Without the
    // extra 500 ms the remainder would be 3,598,900 ms and read a second less.
    bought.SetGjEndTm(static_cast<double>(Func::GetServerTm() + 3600000 + 500));
    // The shop stays open and is not told to refresh, so the new end has to reach it through the
    // reply.
    Reply(bought);
    StepFor(1.1f);
    EXPECT_EQ(Text(shop->GetEndLabel()), "59分59秒") << "counting down from the new end";
    Screenshot("bought");
    shop->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetGjBuyTimePanel(), nullptr);
    EXPECT_TRUE(panel->GettrainList()->isVisible()) << "the list comes back";

    AddTrain(33, 1);
    // The second half repeats the check for the other pop-up: the list hides while it is open and
    // returns on close.
    GjTrainInfoPanel* info = ShowInfo(33);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(panel->GettrainList()->isVisible());
    info->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetGjTrainInfoPanel(), nullptr);
    EXPECT_TRUE(panel->GettrainList()->isVisible());
}

}  // namespace
}  // namespace opstest
