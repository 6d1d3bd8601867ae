// Range-safe arithmetic on outside values: the plain result where it fits,
// the type's limit where it does not, and no undefined behaviour on the way
// (these run under the undefined-behaviour sanitizer).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "util/SafeNum.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each pair is run through all three operations, so a row can overflow in one and be exact in
// another: kMax + kMin is exactly -1, while kMax - kMin stops at kMax. The product kMin * -1 is
// 2147483648, one past kMax, so it stops there too.
TEST(SafeNum, SumsDifferencesAndProductsStopAtTheLimits) {
    struct Case {
        int a, b, sum, diff, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 4, -3, -11, -28},
        {kMax, 1, kMax, kMax - 1, kMax},
        {kMin, -1, kMin, kMin + 1, kMax},
        {kMax, kMin, -1, kMax, kMin},
        {kMin, kMin, kMin, 0, kMax},
        {65536, 65536, 131072, 0, kMax},
        {-65536, 65536, 0, -131072, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeNum::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SafeNum::Sub(c.a, c.b), c.diff) << c.a << " - " << c.b;
        EXPECT_EQ(SafeNum::Mul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
    // The int arguments must be widened before the multiplication, not after it: the exact product
    // is just under 2^62 and fits 64 bits, but not 32.
    EXPECT_EQ(SafeNum::Mul<int64_t>(kMax, kMax), int64_t(kMax) * kMax) << "widened, exact";
    // The true product is 2^80, so even the 64-bit type stops at its limit.
    EXPECT_EQ(SafeNum::Mul<int64_t>(int64_t(1) << 40, int64_t(1) << 40), kMax64);
}

TEST(SafeNum, KeysOfAnyIdAndTagAreDistinctAndKeepTheirOrder) {
    EXPECT_EQ(SafeNum::Key(5, 10, 1), 51);
    // The key is id * 10 + tag in 64 bits. This one is already above the int limit of 2147483647,
    // so int arithmetic would overflow.
    EXPECT_EQ(SafeNum::Key(214748365, 10, 1), 2147483651LL);
    EXPECT_EQ(SafeNum::Key(kMax, 10, 2), int64_t(kMax) * 10 + 2);
    EXPECT_EQ(SafeNum::Key(kMin, 10, 1), int64_t(kMin) * 10 + 1);
    EXPECT_LT(SafeNum::Key(kMax, 10, 1), SafeNum::Key(kMax, 10, 2));
    // Order holds for negative ids as well: -21474836478 is below -1 * 10 + 1 = -9.
    EXPECT_LT(SafeNum::Key(kMin, 10, 2), SafeNum::Key(-1, 10, 1));
}

TEST(SafeNum, NarrowingHoldsAtTheTargetsLimits) {
    EXPECT_EQ(SafeNum::Narrow<int>(int64_t(123)), 123);
    EXPECT_EQ(SafeNum::Narrow<int>(kMax64), kMax);
    EXPECT_EQ(SafeNum::Narrow<int>(kMin64), kMin);
    EXPECT_EQ(SafeNum::Narrow<short>(40000), 32767);
    EXPECT_EQ(SafeNum::Narrow<unsigned short>(-5), 0);
    EXPECT_EQ(SafeNum::Narrow<unsigned short>(70000), 65535);
    // 2^63 does not fit int64_t; a detour through the signed type would turn it negative and end
    // at kMin instead of kMax.
    EXPECT_EQ(SafeNum::Narrow<int>(uint64_t(1) << 63), kMax);
    // A negative source must be caught by its sign, since converting -1 to unsigned first would
    // give the largest value.
    EXPECT_EQ(SafeNum::Narrow<uint64_t>(int64_t(-1)), 0u);
}

TEST(SafeNum, FloatsTruncateTowardZeroWithinTheLimitsAndNaNIsZero) {
    struct Case {
        double v;
        int asInt;
        int64_t asInt64;
        unsigned short asU16;
    } cases[] = {
        {12.9, 12, 12, 12},
        {-12.9, -12, -12, 0},
        {2147483647.5, kMax, 2147483647, 65535},
        {2147483648.0, kMax, 2147483648LL, 65535},
        {-2147483649.0, kMin, -2147483649LL, 0},
        {9.3e18, kMax, kMax64, 65535},
        {-9.3e18, kMin, kMin64, 0},
        {1e300, kMax, kMax64, 65535},
        {kInf, kMax, kMax64, 65535},
        {-kInf, kMin, kMin64, 0},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeNum::ToInt<int>(c.v), c.asInt) << c.v;
        EXPECT_EQ(SafeNum::ToInt<int64_t>(c.v), c.asInt64) << c.v;
        EXPECT_EQ(SafeNum::ToInt<unsigned short>(c.v), c.asU16) << c.v;
    }
    // The nearest float is 2^63, one more than kMax64, so a plain cast would be undefined. A bound
    // check must treat this value itself as too large.
    EXPECT_EQ(SafeNum::ToInt<int64_t>(9.2233720368547758e18f), kMax64) << "the float nearest the top";
    EXPECT_EQ(SafeNum::ToInt<int>(3.99f), 3);
    // Integers convert as a plain cast does: a u16 read as unsigned.
    EXPECT_EQ(SafeNum::ToInt<unsigned short>(short(-25536)), 40000);
}

TEST(SafeNum, TimesStayWhereTheirDifferencesFit) {
    const int64_t limit = SafeNum::kTimeLimitMs;
    EXPECT_EQ(SafeNum::ToTime(1767225600000.7), 1767225600000LL);
    EXPECT_EQ(SafeNum::ToTime(1e300), limit);
    EXPECT_EQ(SafeNum::ToTime(-kInf), -limit);
    EXPECT_EQ(SafeNum::ToTime(kNaN), 0);
    // Holding both ends at the limit keeps the subtraction of any two converted times within
    // int64_t; the widest possible gap is 2 * limit.
    const int64_t spread = SafeNum::ToTime(1e300) - SafeNum::ToTime(-1e300);
    EXPECT_EQ(spread, 2 * limit);
}

TEST(SafeNum, ClampKeepsARange) {
    EXPECT_EQ(SafeNum::Clamp(5, 0, 100), 5);
    EXPECT_EQ(SafeNum::Clamp(-5, 0, 100), 0);
    EXPECT_EQ(SafeNum::Clamp(500, 0, 100), 100);
}

}  // namespace
