/*
 * Works out the ladder screens' figures from plain numbers, with no state kept between calls.
 * Incomes arrive as doubles and pass through Whole before they are compared or returned, so
 * fractions do not decide a round.
 */
#include "ui/compete/LadderMath.h"
#include "util/SafeNum.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

int64_t LadderMath::Whole(double v) { return SafeNum::ToInt<int64_t>(v); }

LadderMath::Counts_t LadderMath::RobotCounts(const Counts_t& own) {
    Counts_t c;
    c.win = own.win + 1;
    c.lose = own.lose + 3;
    c.draw = own.draw + 1;
    return c;
}

int64_t LadderMath::RobotProfitToday(double ownIncome) {
    // The rounding to float comes before the floor, so the order matters for products close to a
    // whole number. An income of 99 gives 79.2 and then 79; -11 gives -8.8 and then -9.
    const float product = static_cast<float>(ownIncome * static_cast<double>(0.8f));
    return Whole(std::floor(static_cast<double>(product)));
}

int64_t LadderMath::CellOpponentIncome(int oppId, double oppIncome, double ownIncome, int ownId, int roundId) {
    if (oppId == kRobot) return Whole(std::floor(ownIncome * 0.8));
    // Own id 20 in round 5 gives 20 % 17 = 3, times 5 = 15. The cast widens the product to 64
    // bits.
    if (oppId == kNoOpponent) return static_cast<int64_t>(ownId % 17) * roundId;
    return Whole(oppIncome);
}

LadderMath::Result LadderMath::RoundResult(int oppId, double ownIncome, double oppIncome) {
    if (oppId == kNoOpponent) return kLose;
    // Incomes of 100.9 and 100.2 both become 100, which is a draw.
    const int64_t a = Whole(ownIncome);
    const int64_t b = Whole(oppIncome);
    return a == b ? kDraw : a > b ? kWin : kLose;
}

const char* LadderMath::ResultText(Result r) {
    switch (r) {
        case kDraw: return "平局！积分＋1";
        case kWin: return "胜利！积分＋3";
        default: return "失败！积分＋0";
    }
}

int LadderMath::WinRateTenths(const Counts_t& c) {
    // Summed in 64 bits, as is the product below, so large counts cannot overflow. Returning early
    // below 10 games also rules out a division by zero.
    const int64_t games = static_cast<int64_t>(c.win) + c.lose + c.draw;
    if (games < 10) return -1;
    return static_cast<int>(static_cast<int64_t>(c.win) * 1000 / games);
}

std::string LadderMath::WinRateText(const Counts_t& c) {
    const int tenths = WinRateTenths(c);
    if (tenths < 0) return "胜率：？";
    char text[48];
    std::snprintf(text, sizeof text, "胜率：%.1f%%", tenths / 10.0);
    return text;
}

int LadderMath::WeekdayCst(int64_t serverMs) {
    const int64_t day = 86400000LL;
    int64_t shifted = serverMs + 8 * 3600000LL;
    // Rounds down for times before 1970 too, where plain division would round toward zero: -1 ms
    // gives day -1, a Wednesday.
    int64_t days = shifted >= 0 ? shifted / day : -((-shifted + day - 1) / day);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// The score band rises by three points, one win's worth, each day: up to 2 on Saturday, 3 to 5 on
// Sunday, 6 to 8 on Monday.
bool LadderMath::KeepClassBadge(int weekday, int score) {
    switch (weekday) {
        case 0: return score >= 3 && score <= 5;
        case 1: return score >= 6 && score <= 8;
        case 6: return score <= 2;
        default: return false;
    }
}
