/*
 * Pins down the exact text that the formatting helpers produce, along with the parsing and hashing
 * helpers next to them. Most tests walk a table of inputs and expected texts, chosen around the
 * points where the unit or the wording changes. The helpers write into a string passed by the
 * caller, which is often filled with old text first to show that it is replaced and not appended
 * to. No state is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/Log.h"
#include "util/Func.h"

namespace {

struct AmountCase {
    int64_t value;
    const char* text;
};

// Amounts are cut off, not rounded: 1234567 divided by 10000 gives 123, and 99999999 stays at 9999
// of the smaller unit instead of moving up to the next. Below a million the plain digits are kept.
// From 100000000 on, two decimals appear unless the amount is a whole number of units, as with
// 1.50 against 1. The smallest 64-bit value is included because its magnitude does not fit the
// signed type, so simply negating it would overflow.
TEST(FuncFormat, FormatToEScalesWithChineseUnits) {
    const AmountCase cases[] = {
        {0, "0"},
        {999999, "999999"},
        {-999999, "-999999"},
        {1000000, "100万"},
        {1234567, "123万"},
        {99999999, "9999万"},
        {100000000, "1亿"},
        {105000000, "1.05亿"},
        {123456789, "1.23亿"},
        {150000000, "1.50亿"},
        {-250000000, "-2.50亿"},
        {999999999999LL, "9999.99亿"},
        {1000000000000LL, "1万亿"},
        {1050000000000LL, "1.05万亿"},
        {1230000000000LL, "1.23万亿"},
        {INT64_MAX, "9223372.03万亿"},
        {INT64_MIN, "-9223372.03万亿"},
    };
    for (const AmountCase& c : cases) {
        std::string out = "stale";
        Func::formatToE(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

// The width is exact for ordinary values: 5 at width 2 is padded to "05", while 123 at width 2
// loses its front and becomes "23". Zero and negative widths give an empty text.
TEST(FuncFormat, Fmt0PadsAndKeepsTheLastCharacters) {
    struct Case {
        int value;
        int width;
        const char* text;
    } const cases[] = {
        {5, 2, "05"},
        {123, 2, "23"},
        {0, 3, "000"},
        {7, 0, ""},
        {7, -4, ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        Func::Fmt0(c.value, out, c.width);
        EXPECT_EQ(out, c.text) << c.value << " width " << c.width;
    }
    // A width beyond the padded text gives the whole padded text.
    std::string out;
    Func::Fmt0(42, out, 1000);
    // The padding is a fixed 32 zeros, so 42 can grow to 34 characters at most, whatever width is
    // asked for.
    EXPECT_EQ(out, std::string(32, '0') + "42");
}

TEST(FuncFormat, RateAndNumber) {
    std::string out;
    // The rate is given in hundredths and always shows two decimals here: 1250 becomes "12.50",
    // and 105 keeps its inner zero as "1.05".
    Func::getRate(out, 1250);
    EXPECT_EQ(out, "12.50");
    Func::getRate(out, 105);
    EXPECT_EQ(out, "1.05");
    Func::getRate(out, 100);
    EXPECT_EQ(out, "1.00");
    Func::fmtNumber(INT64_MIN, out);
    EXPECT_EQ(out, "-9223372036854775808");
}

// Inputs are milliseconds: 3723000 is 3723 seconds, or 1 hour, 2 minutes and 3 seconds. The three
// helpers differ at the edges. One leaves out the hours when they are zero, one drops the seconds
// and has a special text below a full minute, and one treats a negative time as zero.
TEST(FuncFormat, Countdowns) {
    struct Case {
        void (*fn)(int64_t, std::string&);
        int64_t ms;
        const char* text;
    } const cases[] = {
        {Func::FmtCDMS, 3723000, "1小时02分03秒"},
        {Func::FmtCDMS, 59000, "00分59秒"},
        {Func::FmtCDMS, 0, "00分00秒"},
        // Past a day the hours keep counting.
        {Func::FmtCDMS, 90061000, "25小时01分01秒"},
        {Func::FmtCDMSM, 59999, "少于1分钟"},
        {Func::FmtCDMSM, -5, "少于1分钟"},
        {Func::FmtCDMSM, 60000, "0小时1分"},
        {Func::FmtCDMSM, 3660000, "1小时1分"},
        {Func::FmtCDMSM, 2 * 86400000LL + 5 * 60000, "48小时5分"},
        {Func::GetTimeString, 0, "00分00秒"},
        {Func::GetTimeString, -1000, "00分00秒"},
        {Func::GetTimeString, 61000, "01分01秒"},
        {Func::GetTimeString, 3600000, "1时00分00秒"},
        {Func::GetTimeString, 86400000LL + 1000, "24时00分01秒"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        c.fn(c.ms, out);
        EXPECT_EQ(out, c.text) << c.ms;
    }
}

// The eight-hour shift is visible at time 0, which reads 08:00. Taking one minute off midnight
// must move the date back to the 18th as well as the clock to 23:59.
TEST(FuncFormat, DatesUseChinaStandardTime) {
    struct Case {
        void (*fn)(int64_t, std::string&);
        int64_t time;
        const char* text;
    } const cases[] = {
        {Func::FmtDtD, 0, "1970年01月01日"},
        {Func::FmtDtM, 0, "08:00"},
        // 2012-12-19 00:00 UTC+8 is 2012-12-18 16:00 UTC.
        {Func::FmtDtDm, 1355846400000LL, "2012年12月19日 00:00"},
        {Func::FmtDtDm2, 1355846400000LL - 60000, "2012-12-18 23:59"},
        {Func::FmtDtDm3, 1355846400000LL, "2012-12-19"},
        {Func::FmtDtDm4, 1355846400000LL, "2012年\n12月19日"},
        {Func::FmtDtD2, 1355846400000LL, "12月19日"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        c.fn(c.time, out);
        EXPECT_EQ(out, c.text) << c.time;
    }
    std::string out;
    Func::FmtDDm(1355846400000LL, out, "%Y/%m/%d");
    EXPECT_EQ(out, "2012/12/19");
    // A missing pattern gives an empty text and also clears the date left from the call above.
    Func::FmtDDm(0, out, nullptr);
    EXPECT_EQ(out, "");
}

TEST(FuncFormat, Distance) {
    std::string out;
    // Exactly 1000 still counts as metres; kilometres with two decimals start above that. Metres
    // are cut off, so 999.9 gives 999.
    Func::FormatDistanceStr(1000.0f, out);
    EXPECT_EQ(out, "1000m");
    Func::FormatDistanceStr(1500.0f, out);
    EXPECT_EQ(out, "1.50km");
    Func::FormatDistanceStr(999.9f, out);
    EXPECT_EQ(out, "999m");
    // This value is far outside the range of int, where a plain conversion is undefined in C++.
    // The expected result is the smallest int.
    Func::FormatDistanceStr(-1e30f, out);
    EXPECT_EQ(out, std::to_string(INT_MIN) + "m");
}

TEST(FuncFormat, Names) {
    std::string out;
    struct Case {
        int id;
        const char* text;
    };
    // Ids without a name, including negative ones, fall back to a common text for unknown. The
    // trailing blank in the entry for 29 is part of the expected text.
    const Case sources[] = {{0, "未知"},       {1, "联盟赛"},   {5, "未知"},         {17, "未知"},
                            {29, "月卡奖励 "}, {45, "充值"},    {46, "未知"},        {-1, "未知"},
                            {11, "黄金旅客"},  {28, "城市争夺赛"}, {34, "VIP周礼包"}};
    for (const Case& c : sources) {
        Func::GetAwardSourceName(c.id, 0, out);
        EXPECT_EQ(out, c.text) << c.id;
    }
    const Case countries[] = {{0, "所有"}, {1, "中国"}, {2, "日韩"}, {3, "欧美"}, {4, "未知"}};
    for (const Case& c : countries) {
        Func::getCountryStr(out, c.id);
        EXPECT_EQ(out, c.text) << c.id;
    }
    // Unlike the two lookups above, an id without a round name gives an empty text here, and 0 and
    // 14 share one name.
    const Case rounds[] = {{0, "决赛"},  {14, "决赛"},  {1, "资格赛"}, {2, "64强赛"},
                           {12, "半决赛"}, {3, ""},      {99, ""}};
    for (const Case& c : rounds) {
        Func::GetAllianceMatchRoundName(c.id, out);
        EXPECT_EQ(out, c.text) << c.id;
    }
    // Several ids may map to the same name, such as 8 and 18, while an id without one gives an
    // empty text.
    const Case bags[] = {{8, "点卷"},   {18, "点卷"}, {7, "金币"}, {16, "红宝石"},
                         {17, "红宝石"}, {12, "电池"}, {3, "零件"}, {1, ""}};
    for (const Case& c : bags) {
        Func::GetStringByBagID(c.id, out);
        EXPECT_EQ(out, c.text) << c.id;
    }
}

TEST(FuncFormat, AchieveTip) {
    std::string out = "stale";
    // A zero amount gives no tip at all. Otherwise the sign comes from the flag, so the same 5
    // reads as +5 or -5.
    Func::getAchieveTipStr(out, 0, true);
    EXPECT_EQ(out, "");
    Func::getAchieveTipStr(out, 5, true);
    EXPECT_EQ(out, "(+5)");
    Func::getAchieveTipStr(out, 5, false);
    EXPECT_EQ(out, "(-5)");
}

TEST(FuncFormat, MyStoiLogsOnlyWhenTheTextIsNoNumber) {
    engine::LogCapture capture;
    // Parsing skips leading blanks and stops at the first character that is not a digit, so
    // trailing text is neither an error nor logged.
    EXPECT_EQ(Func::myStoi("12abc"), 12);
    EXPECT_EQ(Func::myStoi("  -7"), -7);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(Func::myStoi("abc"), -1);
    EXPECT_TRUE(capture.contains("字符串转换数字失败abc"));
    capture.clear();
    EXPECT_EQ(Func::myStoi(""), -1);
    // A number too large for the type fails like text without digits: the result is -1 and one
    // line is logged, which makes two lines with the empty text above.
    EXPECT_EQ(Func::myStoi("99999999999999999999"), -1);
    EXPECT_EQ(capture.lines().size(), 2u);
    // A text full of format directives is logged as text, not as a pattern.
    capture.clear();
    EXPECT_EQ(Func::myStoi("%s%n%s"), -1);
    EXPECT_TRUE(capture.contains("字符串转换数字失败%s%n%s"));
}

TEST(FuncFormat, Stoi64AndJavaHash) {
    // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold, so a
    // detour through floating point would change the last digit.
    EXPECT_EQ(stoi64("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(stoi64("-12x"), -12);
    // Text without a number gives 0 here, not the -1 that myStoi returns.
    EXPECT_EQ(stoi64("x"), 0);
    EXPECT_EQ(Func::JavaHash(""), 0);
    // Each step multiplies the hash by 31 and adds the next byte: 97 * 31 + 98 = 3105.
    EXPECT_EQ(Func::JavaHash("ab"), 3105);
    // Bytes above 127 count as negative.
    EXPECT_EQ(Func::JavaHash("\xff"), -1);
    // Wraps in 32 bits like the Java string hash.
    EXPECT_EQ(Func::JavaHash("hello world"), 1794106052);
}

}  // namespace
