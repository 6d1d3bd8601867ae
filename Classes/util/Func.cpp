/*
 * Supplies the clock, random draws and ladder calendar. MillisecondNow reads the wall clock or a
 * pinned test value, GetServerTm prefers the game state's clock, and the ladder rounds are counted
 * from that. Date texts go through BreakDownCst. The test clock and the seed flag are the shared
 * state.
 */
#include "util/Func.h"

#include <sys/time.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "data/GamePlayer.h"

// ======================================================================
// Clock, random numbers and calendar rules
// ======================================================================

namespace {

// INT64_MIN means "no test clock": the real wall clock is read.
std::atomic<int64_t> g_testNow{INT64_MIN};

// Set at load; the first draw of either generator clears it and seeds.
unsigned char _isSrand = 1;

}  // namespace

int64_t Func::MillisecondNow() {
    int64_t pinned = g_testNow.load(std::memory_order_relaxed);
    if (pinned != INT64_MIN) return pinned;
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    // Whole seconds are kept in 64 bits so the clock stays right past 2038.
    return static_cast<int64_t>(tv.tv_sec) * 1000 + static_cast<int64_t>(tv.tv_usec) / 1000;
}

void Func::SetTestNow(int64_t ms) { g_testNow.store(ms, std::memory_order_relaxed); }

void Func::AdvanceTestNow(int64_t deltaMs) {
    int64_t cur = g_testNow.load(std::memory_order_relaxed);
    // With no pinned clock, the wall time is the starting point and the sum is pinned, so time
    // then stands still.
    if (cur == INT64_MIN) cur = MillisecondNow();
    g_testNow.store(cur + deltaMs, std::memory_order_relaxed);
}

void Func::ClearTestNow() { g_testNow.store(INT64_MIN, std::memory_order_relaxed); }

int64_t Func::GetServerTm() {
    if (g_pGamePlayer != nullptr) return g_pGamePlayer->GetSvrTm();
    return MillisecondNow();
}

void Func::SeedIfNeeded() {
    if (_isSrand) {
        _isSrand = 0;
        // The seed comes from MillisecondNow, so a clock pinned before the first draw makes the
        // sequence repeatable.
        srand(static_cast<unsigned>(static_cast<uint64_t>(MillisecondNow()) & 0xFFFFFFFFu));
    }
}

bool Func::IsRandSeeded() { return _isSrand == 0; }

int Func::RandRange(int a, int b) {
    if (a == b) return a;
    SeedIfNeeded();
    int r = rand() % 1000000;
    float span = static_cast<float>(b - a + 1);
    // The fraction stays below 1, so for 1 to 6 r = 500000 gives 1 + 3 = 4 and r = 999999 gives 1
    // + 5 = 6.
    return a + static_cast<int>(floorf(static_cast<float>(r) / 1000000.0f * span));
}

float Func::RandRangeNF(float a, float b) {
    if (a == b) return a;
    SeedIfNeeded();
    int r = rand() % 1000000;
    float f = static_cast<float>(r) / 1000000.0f;
    float scaled = f * (b - a);
    return a + scaled;
}

int Func::GetCurLadderMatchRoundID() {
    int64_t d = GetServerTm() - LadderMatchEpoch;
    // Single precision on purpose: the ladder screens show the same figures.
    float q = static_cast<float>(d) / static_cast<float>(LadderMatchRoundInterval);
    // Rounds count from 1: 36 hours after the epoch q is 1.5, which gives round 2.
    return static_cast<int>(floorf(q) + 1.0f);
}

int64_t Func::GetRoundDate(int round) {
    return LadderMatchRoundInterval * (static_cast<int64_t>(round) - 1) + LadderMatchEpoch;
}

int Func::GetStartRoundID() {
    int r = GetCurLadderMatchRoundID();
    // Round 10 gives 10 - 3 + 1 = 8. A week's last round has remainder 0 and needs its own case:
    // 14 - 6 = 8, where the first formula would give 15.
    if (r % 7 != 0) return r - (r % 7) + 1;
    return r - 6;
}

bool Func::BreakDownCst(int64_t ms, struct tm& out) {
    // Seconds truncate toward zero before the zone offset is added.
    int64_t seconds = ms / 1000 + 28800;
    // The eight hours are already added, so gmtime_r must split the time; localtime_r would add
    // the device's zone on top.
    time_t t = static_cast<time_t>(seconds);
    if (gmtime_r(&t, &out) == nullptr) {
        memset(&out, 0, sizeof(out));
        return false;
    }
    return true;
}

void Func::FormatCst(int64_t ms, const char* pattern, std::string& out) {
    struct tm fields;
    BreakDownCst(ms, fields);
    char buf[80];
    size_t n = strftime(buf, sizeof(buf), pattern, &fields);
    // strftime returns 0 when the text does not fit, and out is then empty.
    out.assign(buf, n);
}

int Func::GetDaysOfWeek(int64_t ms) {
    struct tm fields;
    BreakDownCst(ms, fields);
    return fields.tm_wday;
}

void Func::GetStartRoundDate(std::string& out) {
    FormatCst(GetRoundDate(GetStartRoundID()), "%Y年%m月%d日", out);
}

void Func::GetEndRoundDate(std::string& out) {
    FormatCst(GetRoundDate(GetStartRoundID() + 6), "%m月%d日", out);
}
