// The idle-run trip time over a saved route: the sum of the leg times from
// the first station to the last, or 0 when the train cannot run it.
#include <gtest/gtest.h>

#include "TrainsFixture.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "util/Func.h"
#include "util/ScreenCalc.h"

using datatest::TrainsFixture;

namespace {

class IdleTripTimeTest : public TrainsFixture {
protected:
    // Puts train 1 at the station by sending a plan for it and looks the train up again. Each call
    // reuses id 1, so a later call moves the same train to another station.
    TrainData* TrainAt(int station) {
        TrainPlan_t plan;
        plan.id = 1;
        plan.src = station;
        plan.place = 1;
        SendTrains({plan});
        return player->GetTrainDataByID(1);
    }
};

TEST_F(IdleTripTimeTest, SumsTheLegsFromEitherEnd) {
    SendStations({1, 4, 7});
    TrainData* train = TrainAt(1);
    ASSERT_NE(train, nullptr);
    // Each leg's distance is cut to an int before its time is taken, so the legs are timed one by
    // one; timing the whole distance at once could round differently.
    const int64_t leg1 = Func::GetFlyTime(train, static_cast<int>(Func::GetStationDistanceByID(1, 4)));
    const int64_t leg2 = Func::GetFlyTime(train, static_cast<int>(Func::GetStationDistanceByID(4, 7)));
    // A leg time of 0 would let the sum match the 0 that stands for no trip.
    ASSERT_GT(leg1, 0);
    ASSERT_GT(leg2, 0);
    EXPECT_EQ(ScreenCalc::IdleTripTime(train, {1, 4, 7}), leg1 + leg2);
    EXPECT_EQ(ScreenCalc::IdleTripTime(TrainAt(7), {1, 4, 7}), leg1 + leg2) << "standing at the last station";
}

TEST_F(IdleTripTimeTest, NoTripWhereTheTrainCannotRunTheRoute) {
    SendStations({1, 4, 7});
    const struct {
        const char* what;
        int at;
        std::vector<short> route;
    } cases[] = {
        {"standing at neither end", 4, {1, 4, 7}},
        {"one station", 1, {1}},
        {"the last station not the player's", 1, {1, 4, 2}},
        {"a leg starting at a station not the player's", 1, {1, 3, 7}},
    };
    // The player has stations 1, 4 and 7, so stations 2 and 3 break the last two routes.
    for (const auto& c : cases)
        EXPECT_EQ(ScreenCalc::IdleTripTime(TrainAt(c.at), c.route), 0) << c.what;
}

}  // namespace
