// The node-free calculators: idle-run trips (no division by zero), the
// driver who halves a trip, train materials, re-enable price and coupons.
#include <gtest/gtest.h>

#include <climits>

#include "ShapesFixture.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "util/ScreenCalc.h"
#include "zel/net/msg/CGMsgs.h"

namespace shapestest {
namespace {

// One idle-run case; want lists its fields in the order of IdleTrips_t, and {} means all zeros,
// that is, no trip.
struct TripCase {
    const char* what;
    int64_t tripMs;
    int capacity;
    bool halved;
    IdleTrips_t want;  // tripMs, power, tripsPerDay, tripsOnPower, recharges
};

// The day counts as 86,100,000 ms, five minutes short of 24 hours. Ten minutes give 86,100,000 /
// 600,000 = 143 trips and cost 10 power, so 100 power lasts 10 trips and the day takes 143 / 10 =
// 14 recharges. Halving gives 287 trips, still at 10 power each. A trip of 0 ms or less, or a
// capacity below one trip's power, must give zeros before anything is divided.
TEST(IdleTrips, CountsTripsAndRechargesAndNeverDividesByZero) {
    const TripCase cases[] = {
        {"ten minutes, 100 power", 600000, 100, false, {600000, 10, 143, 10, 14}},
        {"a fast driver halves T, not P", 600000, 100, true, {300000, 10, 287, 10, 28}},
        {"capacity 0", 600000, 0, false, {}},
        {"capacity below one trip's power", 600000, 9, false, {}},
        {"a 1 ms trip", 1, 100, false, {1, 1, 86100000, 100, 861000}},
        {"a 1 ms trip halved to 0", 1, 100, true, {}},
        {"no route", 0, 100, false, {}},
        {"a negative time", -5, 100, false, {}},
        {"exactly one trip on power", 600000, 10, false, {600000, 10, 143, 1, 143}},
    };
    for (const TripCase& c : cases) {
        const IdleTrips_t got = ScreenCalc::IdleTrips(c.tripMs, c.capacity, c.halved);
        EXPECT_EQ(got.tripMs, c.want.tripMs) << c.what;
        EXPECT_EQ(got.power, c.want.power) << c.what;
        EXPECT_EQ(got.tripsPerDay, c.want.tripsPerDay) << c.what;
        EXPECT_EQ(got.tripsOnPower, c.want.tripsOnPower) << c.what;
        EXPECT_EQ(got.recharges, c.want.recharges) << c.what;
    }
}

TEST(IdleTrips, StartAllCountsADayOnlyWithRechargesAndAutoRecharge) {
    const IdleTrips_t t = ScreenCalc::IdleTrips(600000, 100, false);
    // Starts at 7 to show that the power needed is added to the caller's total, not written over
    // it: 10 power times 14 recharges makes 147.
    int64_t need = 7;
    EXPECT_EQ(ScreenCalc::StartAllTrips(t, true, need), 143);
    EXPECT_EQ(need, 7 + 10 * 14);
    need = 0;
    // Without automatic recharge only the trips on the present power count, and need is left
    // alone.
    EXPECT_EQ(ScreenCalc::StartAllTrips(t, false, need), 10);
    EXPECT_EQ(need, 0);
    const IdleTrips_t none = ScreenCalc::IdleTrips(600000, 0, false);
    EXPECT_EQ(ScreenCalc::StartAllTrips(none, true, need), 0) << "a train without a trip is skipped";
    EXPECT_EQ(need, 0);
    const IdleTrips_t oneTrip = ScreenCalc::IdleTrips(ONE_DAY, 10000, false);  // recharges 0
    // Even with automatic recharge on, no recharges means the count falls back to the trips on
    // power, not to the day's figure.
    EXPECT_EQ(ScreenCalc::StartAllTrips(oneTrip, true, need), oneTrip.tripsOnPower);
}

// A null train and one built without item or element both give 0, which IdleTrips then treats as
// no trip.
TEST(IdleTrips, ARouteTooShortOrWithoutATrainHasNoTrip) {
    EXPECT_EQ(ScreenCalc::IdleTripTime(nullptr, {1, 2}), 0);
    TrainData bare(nullptr, nullptr);
    EXPECT_EQ(ScreenCalc::IdleTripTime(&bare, {1, 2}), 0);
}

using CaptainTest = ShapesTest;

// One driver: deadlineFromNow is in milliseconds from the fixed time, slotSkill goes into slot 2,
// and dreamType is compared with the type of the train driven.
struct CaptainCase {
    const char* what;
    int isWork;
    int64_t deadlineFromNow;
    short slotSkill;
    int dreamType;
    bool halves;
};

// The driver must be working, with a wage deadline strictly later than now, and have either the
// automatic departure skill or a dream type equal to his train's. The failing cases for work and
// deadline each meet the other conditions, so only the one named can be the cause.
TEST_F(CaptainTest, ADriverHalvesTheTripOnlyWhenWorkingPaidAndFast) {
    const int64_t now = 1700000000000LL;
    SetServerNow(now);
    // The driver's train, type 10.
    auto* item = new CGItemListElement();
    // The drivers below name their train by this bag id, 5, and its type 10 is found through the
    // player's trains.
    item->SetInBagID(5);
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(10);
    element->SetSrcStationID(1);
    element->SetInService(1);
    player()->AddTrainData(new TrainData(item, element));
    const CaptainCase cases[] = {
        {"dream train", 1, 60000, 0, 10, true},
        {"automatic departure", 1, 60000, CaptainSkillIndex_AutoSend, 12, true},
        {"neither", 1, 60000, CaptainSkillIndex_RunTime, 12, false},
        {"not working", 0, 60000, CaptainSkillIndex_AutoSend, 10, false},
        {"wage deadline passed", 1, -1, 0, 10, false},
        {"deadline now", 1, 0, CaptainSkillIndex_AutoSend, 10, false},
    };
    for (const CaptainCase& c : cases) {
        auto* cap = new CGItemListElementCaptain();
        cap->SetIsWork(static_cast<short>(c.isWork));
        // A time of this size in milliseconds is far below 2^53, so the double holds it exactly
        // and the deadline equal to now stays equal.
        cap->SetWorkdt(static_cast<double>(now + c.deadlineFromNow));
        cap->SetTrainID(5);
        cap->SetDream(static_cast<short>(c.dreamType));
        cap->SetSlot2(c.slotSkill);
        CaptainData captain(new CGItemListElement(), cap);
        EXPECT_EQ(ScreenCalc::CaptainHalvesTrip(&captain, now), c.halves) << c.what;
    }
    EXPECT_FALSE(ScreenCalc::CaptainHalvesTrip(nullptr, now));
    // A driver without item or element counts as no driver at all.
    CaptainData placeholder(nullptr, nullptr);
    EXPECT_FALSE(ScreenCalc::CaptainHalvesTrip(&placeholder, now));
}

// Group 3 with 2 carriages is 8 * 3 = 24. A carriage count of -1 gives 0, group -1 halves (4 / 2 =
// 2), and group 40 would pass the int range, so it stops at INT_MAX.
TEST(TrainMaterials, TwoToTheGroupTimesCarriagesPlusOne) {
    const struct {
        int group, carriage, materials;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {3, 2, 24}, {6, 5, 384}, {0, -1, 0}, {40, 0, INT_MAX}, {-1, 3, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ScreenCalc::TrainToMaterials(c.group, c.carriage), c.materials) << c.group << "," << c.carriage;
    // The price is materials times unit price: 4 * 2 = 8, times 50 is 400. The flag halves it and
    // drops the fraction, so 7 becomes 3.
    EXPECT_EQ(ScreenCalc::ReEnablePrice(2, 1, 50, false), 400);
    EXPECT_EQ(ScreenCalc::ReEnablePrice(2, 1, 50, true), 200);
    EXPECT_EQ(ScreenCalc::ReEnablePrice(0, 0, 7, true), 3);
}

// Coupons used are the smaller of those owned and the whole units in the cost. At 125 with units
// of 10, 12 are used and 5 is left to pay; a cost of 9 uses none. A negative number owned counts
// as zero. The text leaves out a part that is zero, so a cost of 0 gives an empty string.
TEST(Coupons, PayWholeUnitsAndNameWhatIsLeft) {
    const struct {
        int64_t cost;
        int coupons, unit;
        int64_t left;
        int used;
        const char* currency;
        const char* text;
    } cases[] = {
        {120, 25, 10, 0, 12, "红宝石", "12代金券"},
        {120, 5, 10, 70, 5, "红宝石", "70红宝石，5代金券"},
        {12000, 50, 100, 7000, 50, "点券", "7000点券，50代金券"},
        {125, 25, 10, 5, 12, "红宝石", "5红宝石，12代金券"},
        {30, 0, 10, 30, 0, "红宝石", "30红宝石"},
        {9, 4, 10, 9, 0, "红宝石", "9红宝石"},
        {0, 4, 10, 0, 0, "红宝石", ""},
        {30, -3, 10, 30, 0, "点券", "30点券"},
    };
    for (const auto& c : cases) {
        const CouponPay_t pay = ScreenCalc::CouponDeduct(c.cost, c.coupons, c.unit);
        EXPECT_EQ(pay.cost, c.left) << c.cost << " with " << c.coupons;
        EXPECT_EQ(pay.used, c.used) << c.cost << " with " << c.coupons;
        EXPECT_EQ(ScreenCalc::CouponCostText(pay, c.currency), c.text) << c.cost << " with " << c.coupons;
    }
}

using CouponTimeTest = ShapesTest;

// Both ends of the period are outside it: 1000 and 2000 fail while 1500 passes. Type 12 is a
// coupon train, type 10 is not.
TEST_F(CouponTimeTest, OnlyCouponTrainsStrictlyInsideThePeriod) {
    CGPlayerInfoNotice* info = player()->GetPlayerInfo();
    info->SetCouponStartTm(1000.0);
    info->SetCouponEndTm(2000.0);
    EXPECT_TRUE(ScreenCalc::IsCouponTime(12, 1500));
    EXPECT_FALSE(ScreenCalc::IsCouponTime(10, 1500)) << "not a coupon train";
    EXPECT_FALSE(ScreenCalc::IsCouponTime(12, 1000));
    EXPECT_FALSE(ScreenCalc::IsCouponTime(12, 2000));
}

}  // namespace
}  // namespace shapestest
