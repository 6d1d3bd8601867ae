// The saved-route screen as a player uses it: which routes can be driven,
// the HUD's quick-start value, saving, starting by hand, by the driver and
// for an idle run.
#include "RouteScreensFixture.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/PageBar.h"
#include "ui/train/WayPointCellRenderer.h"
#include "ui/train/WayPointPanel.h"
#include "ui/train/WayPointRulePanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace opstest {
namespace {

// Each test starts with train 7 standing at station 1, stations 1, 2 and 3 owned and station 5
// not.
class RouteScreensTest : public RouteScreensFixture {
protected:
    void SetUp() override {
        RouteScreensFixture::SetUp();
        OwnStations({1, 2, 3});
        train = AddTrain(7, 1);
        player()->SetTrainData(train);
        // Read from the train so that tests can place legs just inside or just outside the range
        // without fixing a number.
        range = train->GetTrainRange();
        Leg(1, 2, 300);
        Leg(2, 3, 300);
        Leg(1, 3, 600);
        // Station 5 gets a leg of 300 like the usable ones, so a route to it fails for want of
        // ownership and not for distance.
        Leg(1, 5, 300);
    }
    WayPointPanel* Show() {
        // The panel is fetched after 1.2 seconds of stepping, and a test sets up its current or
        // idle train before this call.
        panel->OnShowWayPointPanel();
        StepFor(1.2f);
        return panel->GetWayPointPanel();
    }
    // The cell of a route on the page shown.
    WayPointCellRenderer* Cell(WayPointPanel* p, int routeId) {
        // The list has cells for the page on show, so a route on another page gives null. Turn the
        // page first.
        for (ICellRenderer* c : p->GetList()->GetCells()) {
            auto* cell = dynamic_cast<WayPointCellRenderer*>(c);
            if (cell != nullptr && cell->GetRouteId() == routeId) return cell;
        }
        return nullptr;
    }
    MyButton* CellButton(WayPointPanel* p, int routeId, const char* caption) {
        WayPointCellRenderer* cell = Cell(p, routeId);
        return cell != nullptr ? FindButton(caption, cell) : nullptr;
    }
    TrainData* train = nullptr;
    double range = 0;
};

TEST_F(RouteScreensTest, OpeningAsksForTheRoutesOnceThenListsThem) {
    // The 300 legs set in SetUp are usable only if the range exceeds them.
    ASSERT_GT(range, 300.0);
    WayPointPanel* p = Show();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Sent<CGGetSaveWpReq>().size(), 1u);
    Routes({{0, {1, 2}}, {1, {2, 3}}, {4, {1, 3}}});
    EXPECT_EQ(p->GetList()->GetItemNum(), 3);
    // Three routes make two pages, so route 4 is not on the first one. Captions count from 1 while
    // ids count from 0: route 0 reads "自动路线1".
    EXPECT_EQ(p->GetBar()->GetText(), "01/02");
    for (const char* text : {"自动路线1", "自动路线2", "始发站：北京", "终点站：天津"}) EXPECT_TRUE(Shows(text)) << text;
    EXPECT_EQ(std::string(p->GetEndLabel()->GetString()), "无") << "no destination planned";
    Screenshot("routes");
    Tap("使用说明");
    EXPECT_NE(panel->GetWayPointRulePanel(), nullptr);
    Screenshot("rules");
}

// A routes answer that comes while the screen shows lists them from page 1;
// a save's answer keeps the page.
TEST_F(RouteScreensTest, ARoutesAnswerReturnsToTheFirstPageASaveKeepsIt) {
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}, {1, {2, 3}}, {4, {1, 3}}});
    // Route 4 lies on page 2, and Cell can find it only after this tap.
    ASSERT_TRUE(TapButton(p->GetBar()->GetNext()));
    EXPECT_EQ(p->GetBar()->GetText(), "02/02");
    ASSERT_TRUE(Shows("自动路线5"));
    // Saving needs a planned destination; without one the tap would raise a box and send nothing.
    train->SetTransferStationArray({1, 3});
    (void)TakeSent();
    Tap("保存\n路线", Cell(p, 4));
    ASSERT_EQ(Sent<CGSetSaveWpReq>().size(), 1u);
    Answer<CGSetSaveWpRes>(0);
    EXPECT_EQ(p->GetBar()->GetText(), "02/02") << "the save's answer keeps the page";
    // The same three routes again, so the jump to page 1 comes from the answer itself and not from
    // a shorter list.
    Routes({{0, {1, 2}}, {1, {2, 3}}, {4, {1, 3}}});
    EXPECT_EQ(p->GetBar()->GetText(), "01/02");
    EXPECT_TRUE(Shows("自动路线1"));
    Screenshot("routes-answer-page-1");
}

// The index in the table serves as the route id, so cases[3] is filed as route 3. The train stands
// at station 1, which is why {2, 3} fails and {3, 2, 1}, driven backwards, passes.
TEST_F(RouteScreensTest, WhichRoutesCanBeDriven) {
    const struct {
        const char* what;
        std::vector<short> stations;
        bool passes;
    } cases[] = {
        {"one station", {1}, false},
        {"second id 0", {1, 0}, false},
        {"neither end", {2, 3}, false},
        {"from the last station", {3, 2, 1}, true},
        {"through a city not owned", {1, 5}, false},
        {"leg a fraction over the range", {1, 2}, true},
        {"leg over the range", {1, 3}, false},
    };
    // The fraction of a leg does not count against the range. Were the range 500, a leg of 500.7
    // would pass and one of 501 would fail.
    Leg(1, 2, static_cast<int>(range) + 0.7);
    Leg(1, 3, static_cast<int>(range) + 1);
    std::vector<std::pair<int, std::vector<short>>> routes;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        routes.push_back({static_cast<int>(i), cases[i].stations});
    WayPointPanel* p = Show();
    Routes(routes);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(p->CheckStation(static_cast<int>(i)), cases[i].passes) << cases[i].what;
    // The routes filed have ids 0 to 6.
    EXPECT_FALSE(p->CheckStation(40)) << "no such route";
    // A station being upgraded blocks, quietly.
    map->StationUpgrade(2);
    // Route 3 is {3, 2, 1} and passed in the loop above. Station 2 is its middle stop, so an
    // upgrade blocks a route even away from its ends.
    EXPECT_FALSE(p->CheckStation(3));
    p->Fresh(true);
    EXPECT_TRUE(TopBoxTexts().empty()) << "building the list pops no box";
}

TEST_F(RouteScreensTest, TheHudValue) {
    // Route 0 fails (neither end), route 2 passes, the driver departs alone.
    AutoDriver(train);
    WayPointPanel* p = Show();
    Routes({{0, {2, 3}}, {2, {1, 2}}});
    EXPECT_TRUE(p->GetCanAuto());
    // The values checked here fit the route id times 10, plus 1 when the driver can depart: route
    // 2 gives 21 with the driver and 20 by hand.
    EXPECT_EQ(p->GetCanUseWpType(), 21);
    Screenshot("auto-route-2");
    MyButton* autoBtn = CellButton(p, 2, "自动\n发车");
    ASSERT_NE(autoBtn, nullptr);
    EXPECT_TRUE(autoBtn->isEnabled());
    // Route 0 is {2, 3} and touches station 1 at neither end, so starting by hand is off too.
    EXPECT_FALSE(CellButton(p, 0, "手动\n发车")->isEnabled());

    // By hand, a passing route 0 gives 0 and a later passing route takes its place.
    TrainData* other = AddTrain(8, 1);
    player()->SetTrainData(other);
    // The panel stays open; this answer makes it judge the routes for train 8. Route 2 is now {2,
    // 1} and still passes, since its last stop is where the train stands.
    Routes({{0, {1, 2}}, {2, {2, 1}}});
    EXPECT_FALSE(p->GetCanAuto());
    EXPECT_EQ(p->GetCanUseWpType(), 20);
    // Without a driver "自动\n发车" stays off although the last train had one.
    EXPECT_FALSE(CellButton(p, 0, "自动\n发车")->isEnabled());
    EXPECT_TRUE(CellButton(p, 0, "手动\n发车")->isEnabled());
    Screenshot("by-hand");
}

TEST_F(RouteScreensTest, SavingNeedsADestination) {
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}});
    (void)TakeSent();
    Tap("保存\n路线", Cell(p, 0));
    EXPECT_TRUE(BoxShows("未选择终点站"));
    EXPECT_TRUE(Sent<CGSetSaveWpReq>().empty());
    Screenshot("no-destination");
    CloseBox();
    // The last id is the destination, so station 3 must show up as "上海" once the save is answered.
    train->SetTransferStationArray({1, 3});
    Tap("保存\n路线", Cell(p, 0));
    auto sent = Sent<CGSetSaveWpReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetWpid(), 0);
    Answer<CGSetSaveWpRes>(0);
    EXPECT_TRUE(Shows("终点站：上海"));
    EXPECT_EQ(std::string(p->GetEndLabel()->GetString()), "上海");
}

TEST_F(RouteScreensTest, StartingByHand) {
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}});
    (void)TakeSent();
    Tap("手动\n发车", Cell(p, 0));
    EXPECT_TRUE(BoxShows("注意老板！赔钱哦！本躺火车收入还不够火车的燃料费！\n如何避免赔钱买卖:\n不要让火车车厢有空载并把货物往正确的车站"));
    // The request waits for the player's consent: the warning alone sends nothing, and "是"
    // releases it.
    EXPECT_TRUE(Sent<CGStartTrainsReq>().empty());
    Screenshot("empty-train-warning");
    TapBox("是");
    auto sent = Sent<CGStartTrainsReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID(), 7);
    EXPECT_FALSE(p->IsShow()) << "the panel closes first";
}

TEST_F(RouteScreensTest, ALoadedTrainStartsAtOnceAndTheHudChecksAgain) {
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}});
    // Three passengers are enough to skip the empty-train warning, so the request goes out without
    // a box.
    train->SetCurPerson(3);
    (void)TakeSent();
    p->OnNormal(0);
    EXPECT_EQ(Sent<CGStartTrainsReq>().size(), 1u);
    // The route became unusable since the last refresh: nothing goes out.
    Show();
    // The list was built while station 2 was still owned, so OnNormal has to check the route
    // afresh and not rely on the state of the buttons.
    player()->InactiveStation(2);
    p->OnNormal(0);
    EXPECT_TRUE(Sent<CGStartTrainsReq>().empty());
}

TEST_F(RouteScreensTest, TheDriverStartsOnlyAnEmptyTrainWhileStarting) {
    AutoDriver(train);
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}});
    (void)TakeSent();
    // The route and driver are fine here, so the map's mode is the one thing that can stop the
    // start.
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    p->onAutoTrainStart(0);
    EXPECT_TRUE(TakeSent().empty()) << "outside train-start mode nothing happens";
    map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
    // Cargo without passengers already counts as loaded.
    train->SetCurCargo(2);
    Tap("自动\n发车", Cell(p, 0));
    EXPECT_TRUE(BoxShows("请卸下车上客货，自动发车只能在空车状态下使用。"));
    EXPECT_TRUE(Sent<CGCapSetWPReq>().empty());
    Screenshot("loaded-train");
    CloseBox();
    train->SetCurCargo(0);
    Tap("自动\n发车", Cell(p, 0));
    // The driver's start goes out as CGCapSetWPReq, whereas a start by hand sends
    // CGStartTrainsReq.
    EXPECT_EQ(Sent<CGCapSetWPReq>().size(), 1u);
}

TEST_F(RouteScreensTest, AnIdleRunStartsOnTheRoute) {
    TrainData* idle = AddTrain(9, 1);
    // Must precede Show, as it puts the screen into idle mode. Train 7 stays the current train, so
    // the id 9 in the request shows that the idle train is used.
    player()->WillStartTrainGuaJi(idle);
    WayPointPanel* p = Show();
    Routes({{0, {1, 2}}, {1, {2, 3}}});
    EXPECT_TRUE(p->IsIdleMode());
    EXPECT_EQ(p->GetCanUseWpType(), 0);
    // Route 1 is {2, 3}, and train 9 stands at station 1.
    EXPECT_FALSE(CellButton(p, 1, "挂机\n发车")->isEnabled());
    Screenshot("idle-run");
    (void)TakeSent();
    Tap("挂机\n发车", Cell(p, 0));
    auto sent = Sent<CGGjStartReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID(), 9);
    EXPECT_EQ(sent[0]->GetWpid(), 0);
}

}  // namespace
}  // namespace opstest
