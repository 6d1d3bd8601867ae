#pragma once
// The ladder round screens' arithmetic, free of nodes: the figures shown
// for a robot or a missing opponent, a finished round's result, the win
// rate and the badges of today's opponent.
#include <cstdint>
#include <string>

class LadderMath {
public:
    // Opponent ids in a match log: 1 or more a player, -1 a robot, -2 none.
    enum { kRobot = -1, kNoOpponent = -2 };
    enum Result { kDraw, kWin, kLose };

    struct Counts_t {
        int win = 0;
        int lose = 0;
        int draw = 0;
    };
    // The robot's counts on today's card: the own ones + 1, + 3, + 1.
    static Counts_t RobotCounts(const Counts_t& own);
    // The robot's profit on today's card: own x 0.8 in single precision, rounded down.
    static int64_t RobotProfitToday(double ownIncome);
    // The opponent's income a log cell shows (before formatting): the
    // robot's own x 0.8 (double precision) rounded down; without an
    // opponent (own id mod 17, sign of the own id) x the round; else the
    // logged income truncated.
    static int64_t CellOpponentIncome(int oppId, double oppIncome, double ownIncome, int ownId, int roundId);
    // A finished round: without an opponent a loss, else the two incomes
    // compared as whole numbers (truncated toward zero).
    static Result RoundResult(int oppId, double ownIncome, double oppIncome);
    static const char* ResultText(Result r);
    // A double as a whole number, truncated toward zero and kept in range.
    static int64_t Whole(double v);

    // "胜率：？" below 10 games, else "胜率：%.1f%%" of (wins x 1000 / games) / 10.
    static std::string WinRateText(const Counts_t& c);
    // The rate in tenths of a percent; -1 below 10 games.
    static int WinRateTenths(const Counts_t& c);

    // The weekday (0 Sunday .. 6 Saturday) of a server time in UTC+8.
    static int WeekdayCst(int64_t serverMs);
    // Today's opponent badges: keep-class by weekday and own score, decisive by score.
    static bool KeepClassBadge(int weekday, int score);
    static bool DecisiveBadge(int score) { return score >= 9 && score <= 11; }
};
