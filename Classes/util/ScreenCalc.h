#pragma once
// The feature screens' arithmetic, kept free of nodes so that screens and
// tests share one version:
//
//   int64_t T = ScreenCalc::IdleTripTime(train, route->getVec());      // 0: no trip
//   bool fast = ScreenCalc::CaptainHalvesTrip(captain, Func::GetServerTm());
//   IdleTrips_t trips = ScreenCalc::IdleTrips(T, (int)train->GetTrainPower(), fast);
//   "可发车%lld次，充电%lld次" with trips.tripsPerDay, trips.recharges
//   int64_t n = ScreenCalc::StartAllTrips(trips, autoRecharge, need);   // the garage's start-all
//   "你是否把此机车转化为%d个机车材料" with ScreenCalc::TrainToMaterials(group, carriage)
//   CouponPay_t pay = ScreenCalc::CouponDeduct(cost, coupons, 10);      // 10 per coupon (crystals)
//   ScreenCalc::CouponCostText(pay, "红宝石")                            // "70红宝石，5代金券"
#include <cstdint>
#include <string>
#include <vector>

#include "util/FuncDefine.h"

class CaptainData;
class TrainData;

// One idle-running train's day: the trip time T (ms, halved for a fast
// driver), the power P of one trip, the trips a day allows, the trips its
// power allows and the recharges between them. A train that cannot run a
// trip (no route, T halved to 0, capacity below P) has all of them 0.
struct IdleTrips_t {
    int64_t tripMs = 0;
    int16_t power = 0;
    int64_t tripsPerDay = 0;
    int64_t tripsOnPower = 0;
    int64_t recharges = 0;
};

// A price after shopping coupons: what is left to pay and the coupons used.
struct CouponPay_t {
    int64_t cost = 0;
    int used = 0;
};

class ScreenCalc {
public:
    // The idle-running day: ONE_DAY less five minutes.
    static const int64_t kIdleDayMs = ONE_DAY - 300000LL;

    // T of one run of the route from its first station to its last: the
    // sum of the leg times. 0 when the route has fewer than two stations,
    // the train stands at neither end, a leg starts at a station the player
    // does not own, a leg is longer than the train's range or takes under
    // 1 ms, or the last station is not the player's.
    static int64_t IdleTripTime(TrainData* train, const std::vector<short>& stations);
    // The driver halves the trip: it works, its deadline is after now, and
    // it drives its dream train or has the automatic-departure skill.
    static bool CaptainHalvesTrip(CaptainData* captain, int64_t now);
    // P from T (whole minutes, at least 1), then T halved for a fast driver,
    // trips per day, trips on the power capacity and recharges.
    static IdleTrips_t IdleTrips(int64_t tripMs, int powerCapacity, bool halved);
    // The trips the garage's start-all counts for a train: with recharges
    // and automatic recharging on, a whole day's trips (their power is added
    // to need); otherwise the trips on its power.
    static int64_t StartAllTrips(const IdleTrips_t& trips, bool autoRecharge, int64_t& need);

    // The train materials a train turns into: (int)(2^group × (carriage + 1)).
    static int TrainToMaterials(int groupLevel, int carriageLevel);
    // The points price of re-enabling a stored train:
    // (int)(2^group × token × (carriage + 1)), halved on the half-price offer.
    static int ReEnablePrice(int groupLevel, int carriageLevel, int token, bool halfPrice);

    // Coupons pay for whole units of the cost: used = min(coupons, cost /
    // unit), the cost less unit × used.
    static CouponPay_t CouponDeduct(int64_t cost, int coupons, int unit);
    // "%d<currency>，%d代金券", "%d代金券", "%d<currency>" or empty.
    static std::string CouponCostText(const CouponPay_t& pay, const char* currency);
    // Coupons may pay for this train type now: the type is a coupon train
    // and now lies strictly inside the player's coupon period.
    static bool IsCouponTime(int trainType, int64_t now);
};
