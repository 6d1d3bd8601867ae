// Saved routes and idle runs.
#include "zel/control/MyMsgBox.h"
#include "OpsFixture.h"
#include "data/TrainData.h"

namespace opstest {
namespace {

// Works on the player's requests and the answers to them, without opening the route panel.
class RoutesIdleTest : public OpsFixture {};

TEST_F(RoutesIdleTest, RoutesAnswersReplaceTheRoutes) {
    // Null means not answered yet, while an empty map means answered with no routes. Callers have
    // to tell the two apart.
    EXPECT_EQ(player()->GetMapSaveWp(), nullptr) << "none before the first answer";
    player()->ReqGetSaveWp();
    EXPECT_EQ(Sent<CGGetSaveWpReq>().size(), 1u);
    CGGetSaveWpRes empty;
    Reply(empty);
    ASSERT_NE(player()->GetMapSaveWp(), nullptr);
    EXPECT_TRUE(player()->GetMapSaveWp()->empty());
    EXPECT_TRUE(TopBoxTexts().empty()) << "the wait box closed";
    CGGetSaveWpRes res;
    auto** routes = new CGWpListElement*[2];
    for (int r = 0; r < 2; ++r) {
        routes[r] = new CGWpListElement();
        routes[r]->SetWpid(static_cast<unsigned char>(3 + r));
        auto** stops = new CGWayStationListElement*[2];
        for (int k = 0; k < 2; ++k) {
            stops[k] = new CGWayStationListElement();
            // Route 3 gets stops 10 and 11, route 4 gets 20 and 21, so a mix-up of routes or of
            // stop order would show below.
            stops[k]->SetStationID(static_cast<short>(10 * (r + 1) + k));
        }
        routes[r]->SetPWpList(stops);
        routes[r]->SetWpListLen(2);
    }
    res.SetPAllWpList(routes);
    res.SetAllWpListLen(2);
    Reply(res);
    // Two entries, as the second answer takes the place of the empty one.
    ASSERT_EQ(player()->GetMapSaveWp()->size(), 2u);
    EXPECT_EQ(player()->GetWayPointData(4)->getVec(), (std::vector<short>{20, 21}));
}

TEST_F(RoutesIdleTest, SavingARouteStoresTheDepartureFirst) {
    OwnStations({1});
    // The train stands at station 5, which is also the first id in the array below. The player
    // does not own it, and saving does not ask for that.
    TrainData* train = AddTrain(1, 5);
    ASSERT_NE(train, nullptr);
    train->SetTransferStationArray({5, 9, 12});  // as planning leaves it
    player()->ReqSetSaveWp(2, train);
    // The first request is still unanswered, so this repeat must send nothing.
    player()->ReqSetSaveWp(2, train);
    auto sent = Sent<CGSetSaveWpReq>();
    ASSERT_EQ(sent.size(), 1u) << "one at a time";
    ASSERT_EQ(sent[0]->GetListLen(), 3);
    EXPECT_EQ(sent[0]->GetPList()[0]->GetStationID(), 5);
    // The answer carries just a result code. The stops stored for route 2 therefore come from what
    // was requested, and they appear after a result of 0.
    Answer<CGSetSaveWpRes>(0);
    ASSERT_NE(player()->GetWayPointData(2), nullptr);
    EXPECT_EQ(player()->GetWayPointData(2)->getVec(), (std::vector<short>{5, 9, 12}));
}

TEST_F(RoutesIdleTest, OneIdleStartSetsTheReserveSeveralDoNot) {
    OwnStations({1});
    // The saved routes are known (the garage list shown again would ask).
    CGGetSaveWpRes routes;
    Reply(routes);
    TrainData* train = AddTrain(1, 1);
    player()->WillStartTrainGuaJi(train);
    EXPECT_EQ(player()->GetTrainDataGuaJi(), train);
    player()->reqGjStart(1, 2);
    auto sent = Sent<CGGjStartReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetWpid(), 2);
    CGGjStartRes one;
    one.SetPower(40);
    // The fraction is there on purpose: the notice must say 1500, so the amount is cut and not
    // rounded to 1501.
    one.SetChgGold(1500.7);
    Reply(one);
    EXPECT_EQ(player()->GetPowerRecharge(), 40);
    // Back at the station the platform asks for its goods: the wait box of
    // that request may lie over the notice.
    bool notice = false;
    // BoxShows would look at the top box alone, so the whole stack is searched here.
    for (const auto* entry : box()->GetStack())
        for (const std::string& t : datatest::TextsUnder(entry->node)) notice = notice || t == "发车成功，获得1500金币。";
    EXPECT_TRUE(notice);
    // The answer also clears the idle train that WillStartTrainGuaJi had set.
    EXPECT_EQ(player()->GetTrainDataGuaJi(), nullptr);
    CloseBox();

    player()->reqGjStartAll({1, 2});
    auto all = Sent<CGGjStartAllReq>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetListLen(), 2);
    CGGjStartAllRes several;
    // Different from the 40 set by the single start, so the check below can tell whether this
    // answer touched the reserve.
    several.SetPower(99);
    several.SetChgGold(20);
    auto** list = new CGGjStartAllListElement*[2];
    for (int i = 0; i < 2; ++i) {
        list[i] = new CGGjStartAllListElement();
        // The list holds trains 1 and 2, though only train 1 was filed: the count of 2 in the
        // message comes from the answer's list, not from the player's trains.
        list[i]->SetTrainID(static_cast<short>(i + 1));
    }
    several.SetPList(list);
    several.SetListLen(2);
    Reply(several);
    // Still the value of the single start; the 99 is ignored.
    EXPECT_EQ(player()->GetPowerRecharge(), 40);
    EXPECT_TRUE(BoxShows("成功发出2辆机车。\n获得20金币"));
}

TEST_F(RoutesIdleTest, StartingAllWithNothingStartedSaysSo) {
    player()->reqGjStartAll({});
    // Left without a list, so no train counts as started and the box says so instead of giving a
    // count and gold.
    CGGjStartAllRes none;
    Reply(none);
    EXPECT_TRUE(BoxShows("没有机车发出"));
    CloseBox();
    player()->reqGjTimeBuy(1);
    CGGjTimeBuyRes bought;
    // The end time has to reach the player's info unchanged. It is a double, which holds a value
    // this large exactly.
    bought.SetGjEndTm(7e12);
    Reply(bought);
    EXPECT_DOUBLE_EQ(Info()->GetGjEndTm(), 7e12);
}

}  // namespace
}  // namespace opstest
