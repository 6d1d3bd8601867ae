/*
 * Turns train, route, captain and price data into the numbers and texts that screens show.
 * IdleTripTime gives the trip time and CaptainHalvesTrip says whether to halve it; IdleTrips takes
 * both and fills the record that StartAllTrips reads. CouponDeduct feeds CouponCostText in the
 * same way. Nothing is stored between calls, and input that allows no trip gives zeros instead of
 * an error.
 */
#include "util/ScreenCalc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// (int) of a non-negative product, held at INT_MAX instead of overflowing.
int ToInt(double v) {
    // Written as a negated test so that NaN gives 0 too, together with zero and negative values.
    if (!(v > 0.)) return 0;
    return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

}  // namespace

int64_t ScreenCalc::IdleTripTime(TrainData* train, const std::vector<short>& stations) {
    if (train == nullptr || train->GetTrainElement() == nullptr || g_pGamePlayer == nullptr) return 0;
    if (stations.size() < 2) return 0;
    const int at = train->GetTrainElement()->GetSrcStationID();
    // The train may stand at either end, but the legs below are summed from front to back in both
    // cases.
    if (at != stations.front() && at != stations.back()) return 0;
    const int range = static_cast<int>(train->GetTrainRange());
    int64_t total = 0;
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        // Checks the start of the current leg; the loop never reaches the last station as a start,
        // so that one is checked after it.
        if (g_pGamePlayer->GetStationDataByID(stations[i]) == nullptr) return 0;
        const int d = static_cast<int>(Func::GetStationDistanceByID(stations[i], stations[i + 1]));
        if (d > range) return 0;
        const int64_t leg = Func::GetFlyTime(train, d);
        if (leg < 1) return 0;
        total += leg;
    }
    if (g_pGamePlayer->GetStationDataByID(stations.back()) == nullptr) return 0;
    return total;
}

bool ScreenCalc::CaptainHalvesTrip(CaptainData* captain, int64_t now) {
    if (captain == nullptr || captain->getIec() == nullptr) return false;
    const CGItemListElementCaptain* c = captain->getIec();
    // A deadline equal to now has already expired.
    if (c->GetIsWork() == 0 || !(c->GetWorkdt() > static_cast<double>(now))) return false;
    return Func::IsDreamByCD(captain) || Func::IsCaptainHasSkill(captain, CaptainSkill_AutoSend);
}

IdleTrips_t ScreenCalc::IdleTrips(int64_t tripMs, int powerCapacity, bool halved) {
    IdleTrips_t out;
    if (tripMs <= 0) return out;
    // Power is taken from the full trip time, before halving, so a fast driver's shorter trip
    // still uses the power of the long one.
    const int16_t power = static_cast<int16_t>(Func::GetPowerUseByTm(tripMs));
    const int64_t t = halved ? tripMs / 2 : tripMs;
    // A trip halved to nothing or a capacity below one trip's power runs
    // no trip: nothing is divided by zero.
    if (t <= 0 || power <= 0 || powerCapacity < power) return out;
    out.tripMs = t;
    out.power = power;
    // All divisions round down. With 95 trips a day, power 5 and capacity 50, the power lasts 10
    // trips and 9 recharges result. The guard above makes tripsOnPower at least 1, so it can be a
    // divisor.
    out.tripsPerDay = kIdleDayMs / t;
    out.tripsOnPower = powerCapacity / power;
    out.recharges = out.tripsPerDay / out.tripsOnPower;
    return out;
}

int64_t ScreenCalc::StartAllTrips(const IdleTrips_t& trips, bool autoRecharge, int64_t& need) {
    if (trips.recharges > 0 && autoRecharge) {
        // Adds to need without resetting it, so one variable can total several trains; the caller
        // sets its start value. Power 5 with 9 recharges adds 45.
        need += static_cast<int64_t>(trips.power) * trips.recharges;
        return trips.tripsPerDay;
    }
    return trips.tripsOnPower;
}

int ScreenCalc::TrainToMaterials(int groupLevel, int carriageLevel) {
    // Group 3 with carriage level 2 gives 8 × 3 = 24.
    return ToInt(std::pow(2.0, groupLevel) * (carriageLevel + 1.0));
}

int ScreenCalc::ReEnablePrice(int groupLevel, int carriageLevel, int token, bool halfPrice) {
    const int price = ToInt(std::pow(2.0, groupLevel) * token * (carriageLevel + 1.0));
    // Halving comes after the cut to int and rounds down: a price of 45 becomes 22.
    return halfPrice ? price / 2 : price;
}

CouponPay_t ScreenCalc::CouponDeduct(int64_t cost, int coupons, int unit) {
    CouponPay_t pay;
    pay.cost = cost;
    if (unit <= 0 || coupons <= 0 || cost <= 0) return pay;
    // With unit 10 and cost 125, 5 coupons are all used and leave 75; of 20 coupons only 12 are
    // used and leave 5, because a coupon is not spent on a part unit. The minimum is taken in 64
    // bits and cannot exceed coupons, so it fits an int.
    pay.used = static_cast<int>(std::min<int64_t>(coupons, cost / unit));
    pay.cost = cost - static_cast<int64_t>(unit) * pay.used;
    return pay;
}

std::string ScreenCalc::CouponCostText(const CouponPay_t& pay, const char* currency) {
    char text[96];
    const char* unit = currency != nullptr ? currency : "";
    // The mixed text comes first; the next branch then means that coupons covered the whole cost,
    // and the amount is left out.
    if (pay.used >= 1 && pay.cost > 0)
        std::snprintf(text, sizeof text, "%lld%s，%d代金券", static_cast<long long>(pay.cost), unit, pay.used);
    else if (pay.used >= 1)
        std::snprintf(text, sizeof text, "%d代金券", pay.used);
    else if (pay.cost >= 1)
        std::snprintf(text, sizeof text, "%lld%s", static_cast<long long>(pay.cost), unit);
    else
        return std::string();
    return text;
}

bool ScreenCalc::IsCouponTime(int trainType, int64_t now) {
    if (g_pGamePlayer == nullptr || g_pGamePlayer->GetPlayerInfo() == nullptr) return false;
    if (!StaticMgr::isCouponTrain(trainType)) return false;
    const CGPlayerInfoNotice* info = g_pGamePlayer->GetPlayerInfo();
    const double t = static_cast<double>(now);
    return info->GetCouponStartTm() < t && t < info->GetCouponEndTm();
}
