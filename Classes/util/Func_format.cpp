// Func: number, time and text formatting.
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "base/Log.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/MyLabelTTF.h"

namespace {

// Appends the decimal and fraction of a scaled amount with its unit:
// "<sign><whole><unit>", "<sign><whole>.0<f><unit>" or "<sign><whole>.<f><unit>".
void AppendScaled(std::string& out, const char* sign, uint64_t whole, uint64_t frac,
                  const char* unit) {
    std::string wholeText;
    // The cast to int loses nothing: the callers divide first, so the largest whole part is
    // 9223372, reached by the extreme 64-bit values in units of 万亿.
    Func::fmtNumber(static_cast<int>(whole), wholeText);
    char buf[64];
    if (frac == 0) {
        snprintf(buf, sizeof(buf), "%s%s%s", sign, wholeText.c_str(), unit);
    } else if (frac < 10) {
        // The fraction counts hundredths, so a single digit needs a leading zero; 5 must read
        // ".05", as ".5" would mean fifty hundredths.
        snprintf(buf, sizeof(buf), "%s%s.0%" PRIu64 "%s", sign, wholeText.c_str(), frac, unit);
    } else {
        snprintf(buf, sizeof(buf), "%s%s.%" PRIu64 "%s", sign, wholeText.c_str(), frac, unit);
    }
    out = buf;
}

}  // namespace

// Picks the largest unit whose threshold the magnitude passes and leaves the text to AppendScaled.
// Digits beyond the second decimal are cut, not rounded: 123456789 gives whole 1 and fraction 123
// % 100 = 23, so it prints "1.23亿". The checks run from the largest unit down, because a smaller
// threshold tested first would also catch the larger amounts.
void Func::formatToE(int64_t value, std::string& out) {
    out.clear();
    // The magnitude is held unsigned so that the most negative value fits.
    uint64_t a = value < 0 ? (0 - static_cast<uint64_t>(value)) : static_cast<uint64_t>(value);
    const char* sign = value < 0 ? "-" : "";
    if (a > 999999999999ULL) {
        AppendScaled(out, sign, a / 1000000000000ULL, (a / 10000000000ULL) % 100, "万亿");
    } else if (a > 99999999ULL) {
        AppendScaled(out, sign, a / 100000000ULL, (a / 1000000ULL) % 100, "亿");
    } else if (a > 999999ULL) {
        // This unit starts only at 1000000, so 999999 still prints in full, and it carries no
        // decimals: 1234567 prints "123万".
        AppendScaled(out, sign, a / 10000ULL, 0, "万");
    } else {
        AppendScaled(out, sign, a, 0, "");
    }
}

// Prints plain decimal digits without grouping. A 64-bit value needs at most 20 characters with
// its sign, which the buffer holds.
void Func::fmtNumber(int64_t value, std::string& out) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%" PRId64, value);
    out = buf;
}

// Puts 32 zeros before the digits and keeps the last width characters. The result therefore has
// exactly width characters, up to the length of the padded string: 7 at width 2 gives "07". A
// value with more digits than width loses its leading ones, so 123 at width 2 gives "23".
void Func::Fmt0(int value, std::string& out, int width) {
    char digits[16];
    snprintf(digits, sizeof(digits), "%d", value);
    std::string padded(32, '0');
    padded += digits;
    // Zero or negative widths must leave here, since the conversion to size_t below would turn a
    // negative width into a huge one.
    if (width <= 0) {
        out.clear();
        return;
    }
    size_t w = static_cast<size_t>(width);
    // Without this cap the subtraction in the next statement would wrap around and substr would
    // throw.
    if (w > padded.size()) w = padded.size();
    out = padded.substr(padded.size() - w);
}

// Turns a count of hundredths into text with two decimals, by integer arithmetic alone: 1205 gives
// "12.05" and 1250 gives "12.50". getAchieveEffStr uses it for its percentages.
void Func::getRate(std::string& out, int hundredths) {
    char buf[32];
    int whole = hundredths / 100;
    int frac = hundredths % 100;
    if (frac < 10) {
        snprintf(buf, sizeof(buf), "%d.0%d", whole, frac);
    } else {
        snprintf(buf, sizeof(buf), "%d.%d", whole, frac);
    }
    out = buf;
}

// Splits milliseconds into hours, minutes and seconds, with the last two padded to two digits by
// Fmt0. For example, 3725000 ms gives 1 hour, 2 minutes and 5 seconds, printed as "1小时02分05秒".
void Func::FmtCDMS(int64_t ms, std::string& out) {
    int64_t h = ms / 3600000;
    std::string m, s;
    Fmt0(static_cast<int>(((ms % 3600000) / 60000) % 60), m, 2);
    Fmt0(static_cast<int>((ms / 1000) % 60), s, 2);
    char buf[96];
    // Hours are not wrapped into days, so 25 hours reads 25. Below one hour the hour part is
    // dropped altogether.
    if (h > 0) {
        snprintf(buf, sizeof(buf), "%d小时%s分%s秒", static_cast<int>(h), m.c_str(), s.c_str());
    } else {
        snprintf(buf, sizeof(buf), "%s分%s秒", m.c_str(), s.c_str());
    }
    out = buf;
}

// Works in whole minutes and drops the seconds. Anything under a minute, zero and negative times
// included, gets the fixed text. From one minute on the hour is shown even when it is 0, so 59
// minutes reads "0小时59分".
void Func::FmtCDMSM(int64_t ms, std::string& out) {
    if (ms < 60000) {
        out = "少于1分钟";
        return;
    }
    char buf[96];
    snprintf(buf, sizeof(buf), "%d小时%d分", static_cast<int>(ms / 3600000),
             static_cast<int>((ms % 3600000) / 60000));
    out = buf;
}

// Differs from FmtCDMS in its shorter hour word and in its treatment of zero and negative times,
// which show as a finished countdown instead of going through the divisions.
void Func::GetTimeString(int64_t ms, std::string& out) {
    if (ms <= 0) {
        out = "00分00秒";
        return;
    }
    int64_t h = ms / 3600000;
    std::string m, s;
    Fmt0(static_cast<int>((ms % 3600000) / 60000), m, 2);
    Fmt0(static_cast<int>((ms % 60000) / 1000), s, 2);
    if (h > 0) {
        char buf[96];
        snprintf(buf, sizeof(buf), "%d时%s分%s秒", static_cast<int>(h), m.c_str(), s.c_str());
        out = buf;
    } else {
        out = m + "分" + s + "秒";
    }
}

// This function and the six after it only choose a pattern; FormatCst turns the time into text, so
// a change to the conversion itself belongs there and reaches all of them.
void Func::FmtDtDm(int64_t time, std::string& out) { FormatCst(time, "%Y年%m月%d日 %H:%M", out); }
void Func::FmtDtDm2(int64_t time, std::string& out) { FormatCst(time, "%Y-%m-%d %H:%M", out); }
void Func::FmtDtDm3(int64_t time, std::string& out) { FormatCst(time, "%Y-%m-%d", out); }
// The line break in the pattern puts the year on a line of its own, so the label that shows it
// needs room for two lines.
void Func::FmtDtDm4(int64_t time, std::string& out) { FormatCst(time, "%Y年\n%m月%d日", out); }
void Func::FmtDtD(int64_t time, std::string& out) { FormatCst(time, "%Y年%m月%d日", out); }
void Func::FmtDtD2(int64_t time, std::string& out) { FormatCst(time, "%m月%d日", out); }
void Func::FmtDtM(int64_t time, std::string& out) { FormatCst(time, "%H:%M", out); }

// Lets the caller supply the pattern. A null pattern empties the output, so no text from an
// earlier call stays in it.
void Func::FmtDDm(int64_t time, std::string& out, const char* pattern) {
    if (pattern == nullptr) {
        out.clear();
        return;
    }
    FormatCst(time, pattern, out);
}

// The switch to kilometres happens strictly above 1000: 1000 prints "1000m" and 1500 prints
// "1.50km". Metres are cut to whole numbers, so 999.9 prints "999m". NaN fails the comparison and
// so reaches the metre branch.
void Func::FormatDistanceStr(float metres, std::string& out) {
    char buf[64];
    if (metres > 1000) {
        snprintf(buf, sizeof(buf), "%.2fkm", static_cast<double>(metres / 1000));
    } else {
        // Truncation of a value outside int's range (or NaN) is undefined;
        // such input shows as the nearest representable distance.
        snprintf(buf, sizeof(buf), "%dm", SafeNum::ToInt<int>(metres));
    }
    out = buf;
}

// Looks the source up by a linear search, ignoring the second parameter. AWARD_SOURCE_UNKNOW and
// AWARD_SOURCE_TRAIN_UPGRADE have no row and so give the fallback text, as does any number outside
// the table.
void Func::GetAwardSourceName(int source, int /*unused*/, std::string& out) {
    struct Entry {
        int id;
        const char* text;
    };
    // The ids are distinct, so the order of the rows does not matter. A new award source needs a
    // row here as well as its constant, or it shows as unknown.
    static const Entry kNames[] = {
        {AWARD_SOURCE_ALLIANCE, "联盟赛"},
        {AWARD_SOURCE_MISSION, "任务获得"},
        {AWARD_SOURCE_TOPLIST, "排行奖励"},
        {AWARD_SOURCE_LADDER_MATCH, "天梯赛"},
        {AWARD_SOURCE_FRIEND_EVENT, "好友事件"},
        {AWARD_SOURCE_LEVEL_UP, "升级"},
        {AWARD_SOURCE_SHARE_STORY, "分享"},
        {AWARD_SOURCE_INVITE_FRIEND, "邀请"},
        {AWARD_SOURCE_CELEBRATION, "活动"},
        {AWARD_SOURCE_GOODS, "黄金旅客"},
        {AWARD_SOURCE_SEVEN_DAYS, "登录"},
        {AWARD_SOURCE_SYSTEM_SEND, "系统赠送"},
        {AWARD_SOURCE_ADD2_CLIENT, "安装"},
        {AWARD_SOURCE_ADD2_LOTTERY, "幸运礼包"},
        {AWARD_SOURCE_FREE_TOKEN, "免费点卷"},
        {AWARD_SOURCE_TLS_PLAYER_TOTAL, "个人繁荣"},
        {AWARD_SOURCE_TLS_IN_STATION, "城市繁荣"},
        {AWARD_SOURCE_GARAGE_VISIT, "访问"},
        {AWARD_SOURCE_FAME_STORE, "声望"},
        {AWARD_SOURCE_INVEST, "投资"},
        {AWARD_SOURCE_MUSEUM, "博物馆"},
        {AWARD_SOURCE_ALLIANCE_MATCH, "淘汰赛"},
        {AWARD_SOURCE_STATION_FIGHT, "城市争夺赛"},
        {AWARD_SOURCE_MONTH_CARD_AWARD, "月卡奖励 "},
        {AWARD_SOURCE_WEEK_CARD_AWARD, "周卡奖励"},
        {AWARD_SOURCE_DAILYGEM, "每日累计充值"},
        {AWARD_SOURCE_TOTALGEM, "累计充值"},
        {AWARD_SOURCE_FIRSTRECHARGE, "首冲礼包"},
        {AWARD_SOURCE_VIPWEEKAWARD, "VIP周礼包"},
        {AWARD_SOURCE_ALLIANCE_STORE, "联盟商店"},
        {AWARD_SOURCE_ALLIANCE_DONATE, "联盟捐献"},
        {AWARD_SOURCE_DAILYCITY, "天天快报"},
        {AWARD_SOURCE_TRANSPORT, "限时活动"},
        {AWARD_SOURCE_MONEYSCORE, "购物券兑换"},
        {AWARD_SOURCE_TASK, "联运"},
        {AWARD_SOURCE_FIGHTGROUP, "排位赛排名"},
        {AWARD_SOURCE_FIGHTGROUP_SHOP, "排位赛商店"},
        {AWARD_SOURCE_AllianceTask, "联盟奖励"},
        {AWARD_SOURCE_DiscountShop, "折扣商店"},
        {AWARD_SOURCE_RechargeShop, "充值"},
    };
    // Set before the search, so that a search without a match leaves this text in place.
    out = "未知";
    for (const Entry& e : kNames) {
        if (e.id == source) {
            out = e.text;
            return;
        }
    }
}

// Besides direct callers, getAchieveEffStr uses this for the subject of kinds 12 to 18, so a
// changed name also changes those sentences.
void Func::getCountryStr(std::string& out, int country) {
    switch (country) {
        case 0: out = "所有"; break;
        case 1: out = "中国"; break;
        case 2: out = "日韩"; break;
        case 3: out = "欧美"; break;
        default: out = "未知"; break;
    }
}

// After round 1 the named rounds are the even numbers from 2 to 14, and 0 names the final just as
// 14 does. Other numbers, such as 3, give an empty string and not an "unknown" text.
void Func::GetAllianceMatchRoundName(int round, std::string& out) {
    switch (round) {
        case 0:
        case 14: out = "决赛"; break;
        case 1: out = "资格赛"; break;
        case 2: out = "64强赛"; break;
        case 4: out = "32强赛"; break;
        case 6: out = "16强赛"; break;
        case 8: out = "8强赛"; break;
        case 10: out = "4强赛"; break;
        case 12: out = "半决赛"; break;
        default: out.clear(); break;
    }
}

// Types that differ only in being "By_Srcext" share one name. A type without a case empties the
// output, so callers must be ready for an empty name.
void Func::GetStringByBagID(int bagType, std::string& out) {
    switch (bagType) {
        case BagType_Token:
        case BagType_Token_By_Srcext: out = "点卷"; break;
        case BagType_Gold: out = "金币"; break;
        case BagType_Crystal0:
        case BagType_Crystal_By_Srcext: out = "红宝石"; break;
        case BagType_PowerStorage: out = "电池"; break;
        case BagType_Part: out = "零件"; break;
        default: out.clear(); break;
    }
}

// Finds the grade for the score, then gives the label its colour, its text and a black outline. A
// null label is ignored.
void Func::getFightGroupLvNameAndColor(MyLabelTTF* label, int score, const char* pattern) {
    if (label == nullptr) return;
    struct Grade {
        int minScore;
        const char* name;
        engine::Color3B color;
    };
    // The rows must stay sorted from the highest minimum down, because the first one reached wins:
    // a score of 20 fails 60 and 36 and stops at 18. The INT_MIN row catches every remaining
    // score, negative ones included.
    static const Grade kGrades[] = {
        {60, "王者级", engine::Color3B(255, 0, 0)},    {36, "钻石级", engine::Color3B(255, 0, 255)},
        {18, "黄金级", engine::Color3B(255, 255, 0)},  {6, "白银级", engine::Color3B(0, 255, 0)},
        {INT_MIN, "青铜级", engine::Color3B(255, 255, 255)},
    };
    // Points at the last row by its index, so this number has to follow if rows are added or
    // removed.
    const Grade* grade = &kGrades[4];
    for (const Grade& g : kGrades) {
        if (score >= g.minScore) {
            grade = &g;
            break;
        }
    }
    label->SetColor(grade->color);
    // The pattern's first "%s" takes the name and "%%" reads "%"; nothing
    // else in it is interpreted, so no pattern can read missing arguments.
    std::string text;
    bool named = false;
    // A null pattern shows the bare name. Reading p[1] stays inside the string, because p[0] is
    // not the terminator here and the terminator itself can be read.
    for (const char* p = pattern != nullptr ? pattern : "%s"; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            text += '%';
            // Steps over the second character of the pair; the loop's own increment takes care of
            // the first.
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !named) {
            // Only the first "%s" is replaced. A later one fails the named test and is copied as
            // it stands.
            text += grade->name;
            named = true;
            ++p;
        } else {
            text += *p;
        }
    }
    label->SetString(text.c_str());
    label->SetStoke(engine::Color3B(0, 0, 0), 1, 168);
}

// Sets only the colour and leaves the label's text to the caller. Grades 1 to 6 map to indices 0
// to 5, and any other grade turns the label white. A higher top grade needs both a new colour and
// a wider range check.
void Func::setTrainGroupLevelText(MyLabelTTF* label, int grade) {
    if (label == nullptr) return;
    static const engine::Color3B kColors[] = {
        engine::Color3B(9, 243, 14),   engine::Color3B(9, 202, 243),  engine::Color3B(158, 9, 244),
        engine::Color3B(245, 143, 11), engine::Color3B(239, 13, 29), engine::Color3B(255, 51, 255),
    };
    label->SetColor(grade >= 1 && grade <= 6 ? kColors[grade - 1] : engine::Color3B(255, 255, 255));
}

// The kind decides twice: first how the subject is read, then which sentence is built. Kinds 4 to
// 11 take the subject as a train group type and 12 to 18 as a country. Kind 15 with subject 1 and
// value 250 gives "中国机车业绩分增加2.50%".
void Func::getAchieveEffStr(std::string& out, int kind, int subject, int value) {
    std::string name;
    if (kind >= 4 && kind <= 11) {
        StaticMgr::GetTrainGrouptypeName(subject, name);
    } else if (kind >= 12 && kind <= 18) {
        getCountryStr(name, subject);
    }
    std::string rate;
    // Computed for every kind, but only 15 to 18 print it. For them the value counts hundredths of
    // a percent, while the other sentences print it as a plain number.
    getRate(rate, value);
    // Points into name, which must therefore not change before the sentence has been built.
    const char* n = name.c_str();
    char buf[256];
    switch (kind) {
        case 3: snprintf(buf, sizeof(buf), "司机工资减少%d点券", value); break;
        case 4: snprintf(buf, sizeof(buf), "%s机车距离增加%d", n, value); break;
        case 5: snprintf(buf, sizeof(buf), "%s机车速度增加%d", n, value); break;
        case 6: snprintf(buf, sizeof(buf), "%s机车重量减少%d", n, value); break;
        case 7: snprintf(buf, sizeof(buf), "%s机车电力增加%d", n, value); break;
        case 8: snprintf(buf, sizeof(buf), "%s机车仓位增加%d", n, value); break;
        // Paired cases share a sentence and differ only in the name filled in above: a train group
        // type for 9, a country for 12.
        case 9:
        case 12: snprintf(buf, sizeof(buf), "%s机车超载等级上限增加%d", n, value); break;
        case 10:
        case 13: snprintf(buf, sizeof(buf), "%s机车进化等级上限增加%d", n, value); break;
        case 11:
        case 14: snprintf(buf, sizeof(buf), "%s机车舒适度增加%d", n, value); break;
        case 15: snprintf(buf, sizeof(buf), "%s机车业绩分增加%s%%", n, rate.c_str()); break;
        case 16: snprintf(buf, sizeof(buf), "%s机车城市占领分增加%s%%", n, rate.c_str()); break;
        case 17: snprintf(buf, sizeof(buf), "%s机车联盟贡献度增加%s%%", n, rate.c_str()); break;
        case 18: snprintf(buf, sizeof(buf), "%s机车天梯分增加%s%%", n, rate.c_str()); break;
        default: snprintf(buf, sizeof(buf), "未知"); break;
    }
    out = buf;
}

namespace {

AchieveData* Achievements() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData() : nullptr; }

// The tip of one bonus getter of the achievement data for a train type.
template <class Getter>
void AchieveTip(std::string& out, StaticTrainBean* row, bool plus, Getter bonus) {
    AchieveData* a = Achievements();
    // The getter runs only when both pointers are set, which is why the lambdas can take
    // references. Otherwise the bonus counts as 0, and getAchieveTipStr turns that into an empty
    // tip.
    Func::getAchieveTipStr(out, a != nullptr && row != nullptr ? bonus(*a, *row) : 0, plus);
}

}  // namespace

// Hands both seat columns to the achievement data exactly as the row stores them, without the
// splitting that getPersionSit and getCargoSit do.
void Func::getAchievePersionSitTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) {
        return a.getPersionSit(r.AchieveSeries, r.PersonSit, r.CargoSit);
    });
}
void Func::getAchieveCargoSitTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) {
        return a.getCargoSit(r.AchieveSeries, r.PersonSit, r.CargoSit);
    });
}
void Func::getAchieveSpeedTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) { return a.getSpeed(r.AchieveSeries); });
}
void Func::getAchieveRangeTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) { return a.getRange(r.AchieveSeries); });
}
void Func::getAchieveWeightTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) { return a.getWeight(r.AchieveSeries); });
}
void Func::getAchievePowerTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus, [](AchieveData& a, StaticTrainBean& r) { return a.getPower(r.AchieveSeries); });
}
// The only one of these tips whose bonus also depends on the train's country.
void Func::getAchieveComfortTipStr(std::string& out, StaticTrainBean* row, bool plus) {
    AchieveTip(out, row, plus,
               [](AchieveData& a, StaticTrainBean& r) { return a.getComfort(r.AchieveSeries, r.Country); });
}

// A zero or negative bonus gives an empty string, so no "(+0)" appears beside a value. The sign
// comes from plus and not from the value: 5 with plus false reads "(-5)".
void Func::getAchieveTipStr(std::string& out, int value, bool plus) {
    if (value <= 0) {
        out.clear();
        return;
    }
    char buf[32];
    snprintf(buf, sizeof(buf), "(%s%d)", plus ? "+" : "-", value);
    out = buf;
}

// Returns -1 on failure, which a caller cannot tell from the text "-1". std::stoi stops at the
// first character that does not fit, so "12abc" gives 12 and is not a failure.
int Func::myStoi(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        // Not a number, or a number outside int's range: both are invalid
        // input to every caller.
        engine::log("字符串转换数字失败%s", text.c_str());
        return -1;
    }
}

// Computes h * 31 + c over the bytes, which for ASCII text equals Java's String.hashCode: "ab"
// gives 97 * 31 + 98 = 3105. The sum is unsigned because it is meant to wrap, and signed overflow
// would be undefined.
int Func::JavaHash(const std::string& s) {
    uint32_t h = 0;
    for (char c : s) {
        // Going through signed char makes bytes from 0x80 up count as negative on every platform,
        // whether plain char is signed there or not.
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return static_cast<int>(h);
}

// Unlike myStoi, it reports failure as 0. Text without a leading number and numbers beyond the
// 64-bit range both end that way, while characters after a valid number are ignored.
int64_t stoi64(std::string text) {
    std::istringstream in(text);
    int64_t value = 0;
    if (!(in >> value)) return 0;
    return value;
}
