// The clock, random numbers and calendar rules of Func.
#include <gtest/gtest.h>

#include <string>

#include "data/GamePlayer.h"
#include "util/Func.h"

namespace {

const int64_t kDay = 86400000LL;
const int64_t kEpoch = 1355846400000LL;  // 2012-12-19 00:00 UTC+8, Wednesday

// Pins the wall clock (and so the server clock, with no game state).
class FuncClock : public ::testing::Test {
protected:
    void TearDown() override { Func::ClearTestNow(); }
};

TEST_F(FuncClock, TestHookPinsAndAdvancesTheClock) {
    Func::SetTestNow(1234);
    EXPECT_EQ(Func::MillisecondNow(), 1234);
    Func::AdvanceTestNow(766);
    EXPECT_EQ(Func::MillisecondNow(), 2000);
    Func::ClearTestNow();
    int64_t real = Func::MillisecondNow();
    EXPECT_GT(real, 1600000000000LL);  // a real date after 2020
}

TEST_F(FuncClock, ServerTimeFallsBackToLocalClock) {
    ASSERT_EQ(g_pGamePlayer, nullptr);
    Func::SetTestNow(5555);
    EXPECT_EQ(Func::GetServerTm(), 5555);
    GamePlayer player;  // no game connection held
    g_pGamePlayer = &player;
    EXPECT_EQ(Func::GetServerTm(), 5555);
    EXPECT_EQ(player.GetSvrTm(), 5555);
    g_pGamePlayer = nullptr;
}

TEST_F(FuncClock, LadderRoundsAndWeeks) {
    struct Case {
        int64_t now;
        int round;
        int weekStart;
    };
    const Case cases[] = {
        {kEpoch, 1, 1},
        {kEpoch + 6 * kDay, 7, 1},
        {kEpoch + 7 * kDay, 8, 8},
        {kEpoch + 13 * kDay + 3600000, 14, 8},
        {kEpoch + 14 * kDay + 3600000, 15, 15},
        {kEpoch + 12 * 3600000, 1, 1},
    };
    for (const auto& c : cases) {
        Func::SetTestNow(c.now);
        EXPECT_EQ(Func::GetCurLadderMatchRoundID(), c.round) << c.now;
        EXPECT_EQ(Func::GetStartRoundID(), c.weekStart) << c.now;
    }
}

TEST_F(FuncClock, RoundDates) {
    EXPECT_EQ(Func::GetRoundDate(1), kEpoch);
    EXPECT_EQ(Func::GetRoundDate(8), kEpoch + 7 * kDay);
    EXPECT_EQ(Func::GetDaysOfWeek(Func::GetRoundDate(8)), 3);
    EXPECT_EQ(Func::GetRoundDate(0), kEpoch - kDay);
}

TEST_F(FuncClock, WeekDatesText) {
    Func::SetTestNow(kEpoch + 9 * kDay + 5000);  // round 10, week of round 8
    std::string start, end;
    Func::GetStartRoundDate(start);
    Func::GetEndRoundDate(end);
    EXPECT_EQ(start, "2012年12月26日");
    EXPECT_EQ(end, "01月01日");
}

TEST_F(FuncClock, WeekdayIsChinaStandardTimeWhateverTheZone) {
    const char* zones[] = {"UTC", "America/Los_Angeles", "Asia/Tokyo"};
    for (const char* tz : zones) {
        setenv("TZ", tz, 1);
        tzset();
        EXPECT_EQ(Func::GetDaysOfWeek(kEpoch), 3) << tz;
        EXPECT_EQ(Func::GetDaysOfWeek(kEpoch - 1), 2) << tz;
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(FuncClock, CalendarRuleTruncatesTowardZeroAndPasses2038) {
    std::string s;
    Func::FormatCst(-1, "%Y-%m-%d %H:%M:%S", s);
    EXPECT_EQ(s, "1970-01-01 08:00:00");
    Func::FormatCst(-1000, "%Y-%m-%d %H:%M:%S", s);
    EXPECT_EQ(s, "1970-01-01 07:59:59");
    // 2038-01-19 03:14:08 UTC, one second past the 32-bit limit.
    Func::FormatCst(2147483648000LL, "%Y-%m-%d %H:%M:%S", s);
    EXPECT_EQ(s, "2038-01-19 11:14:08");
    Func::FormatCst(4102444800000LL, "%Y-%m-%d %H:%M", s);  // 2100-01-01 00:00 UTC
    EXPECT_EQ(s, "2100-01-01 08:00");
    EXPECT_EQ(Func::GetDaysOfWeek(4102444800000LL), 5);  // a Friday
}

TEST_F(FuncClock, LadderRoundStillCountsAfter2038) {
    // 2040-01-01 12:00 UTC+8 = 9874 days after the ladder epoch -> round 9875.
    Func::SetTestNow(kEpoch + 9874LL * kDay + 12 * 3600000LL);
    EXPECT_EQ(Func::GetCurLadderMatchRoundID(), 9875);
}

TEST(FuncRandom, EqualBoundsNeverDrawOrSeed) {
    // Runs first in this program's random tests: nothing has drawn yet.
    bool seededBefore = Func::IsRandSeeded();
    EXPECT_EQ(Func::RandRange(7, 7), 7);
    EXPECT_EQ(Func::RandRangeNF(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Func::IsRandSeeded(), seededBefore);
    Func::RandRange(0, 1);
    EXPECT_TRUE(Func::IsRandSeeded());
}

TEST(FuncRandom, RangesHold) {
    bool saw[3] = {false, false, false};
    for (int i = 0; i < 5000; ++i) {
        int r = Func::RandRange(-1, 1);
        ASSERT_GE(r, -1);
        ASSERT_LE(r, 1);
        saw[r + 1] = true;
        float f = Func::RandRangeNF(5.0f, 15.0f);
        ASSERT_GE(f, 5.0f);
        ASSERT_LT(f, 15.0f);
    }
    EXPECT_TRUE(saw[0] && saw[1] && saw[2]);
}

TEST(FuncRandom, DrawMapping) {
    // rand() is seeded by Func; replaying the same seed shows which draw
    // produced each result: r < 500000 gives 0, the others 1.
    Func::RandRange(0, 1);  // make sure the lazy seed is done
    for (unsigned seed : {1u, 2u, 77u}) {
        srand(seed);
        int expect[200];
        for (int& e : expect) e = (rand() % 1000000) < 500000 ? 0 : 1;
        srand(seed);
        for (int e : expect) ASSERT_EQ(Func::RandRange(0, 1), e);
    }
}

}  // namespace
