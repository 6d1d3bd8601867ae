/*
 * Checks the Func helpers that turn scores, grades and achievement effects into label text and
 * colours. The label tests create a MyLabelTTF, apply a helper and read back string, colour or
 * stroke. The achievement tests pass in a string holding "stale", so a helper that appends or
 * leaves its output untouched is noticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "UtilTestSupport.h"
#include "data/GamePlayer.h"
#include "scene/Engine.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

namespace {

using utiltest::Row;
using utiltest::Table;

bool SameColor(const engine::Color3B& a, const engine::Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The bounds are inclusive from below: 60, 36, 18 and 6 already reach their grade, while 59 and 5
// stay one lower. Negative scores remain in the lowest grade.
TEST(FuncLabelText, FightGroupGradesByScore) {
    struct Case {
        int score;
        const char* text;
        engine::Color3B color;
    } const cases[] = {
        {60, "段位：王者级", {255, 0, 0}},     {59, "段位：钻石级", {255, 0, 255}},
        {36, "段位：钻石级", {255, 0, 255}},   {18, "段位：黄金级", {255, 255, 0}},
        {6, "段位：白银级", {0, 255, 0}},      {5, "段位：青铜级", {255, 255, 255}},
        {-100, "段位：青铜级", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        MyLabelTTF* label = MyLabelTTF::create("", FN_HEITI, 20);
        ASSERT_NE(label, nullptr);
        Func::getFightGroupLvNameAndColor(label, c.score, "段位：%s");
        EXPECT_STREQ(label->GetString(), c.text) << c.score;
        EXPECT_TRUE(SameColor(label->GetLabel()->getColor(), c.color)) << c.score;
        EXPECT_EQ(label->GetStrokeWidth(), 1) << c.score;
    }
    // The labels are autoreleased, so this drain frees them and their pointers must not be used
    // afterwards.
    engine::AutoreleasePool::shared().drain();
}

TEST(FuncLabelText, FightGroupPatternIsNotAFormatString) {
    MyLabelTTF* label = MyLabelTTF::create("", FN_HEITI, 20);
    // The first %s takes the grade name and %% becomes one percent sign; %d and the second %s stay
    // as plain text, so no missing argument is ever read.
    Func::getFightGroupLvNameAndColor(label, 60, "%d %s %s 100%%");
    EXPECT_STREQ(label->GetString(), "%d 王者级 %s 100%");
    Func::getFightGroupLvNameAndColor(label, 60, nullptr);
    EXPECT_STREQ(label->GetString(), "王者级");
    Func::getFightGroupLvNameAndColor(nullptr, 60, "%s");
    engine::AutoreleasePool::shared().drain();
}

TEST(FuncLabelText, TrainGroupGradeColours) {
    struct Case {
        int grade;
        engine::Color3B color;
    } const cases[] = {{1, {9, 243, 14}},   {2, {9, 202, 243}},  {3, {158, 9, 244}}, {4, {245, 143, 11}},
                       {5, {239, 13, 29}},  {6, {255, 51, 255}}, {0, {255, 255, 255}}, {7, {255, 255, 255}}};
    // Grades outside 1 to 6 give white, and the label keeps its text because the helper changes
    // the colour alone.
    for (const Case& c : cases) {
        MyLabelTTF* label = MyLabelTTF::create("keep", FN_HEITI, 20);
        Func::setTrainGroupLevelText(label, c.grade);
        EXPECT_TRUE(SameColor(label->GetLabel()->getColor(), c.color)) << c.grade;
        EXPECT_STREQ(label->GetString(), "keep");
    }
    Func::setTrainGroupLevelText(nullptr, 1);
    engine::AutoreleasePool::shared().drain();
}

TEST(FuncLabelText, AchievementEffectTexts) {
    utiltest::TempResourceRoot root;
    root.Write("static_data/StaticTrainGrouptypeName.js", Table({Row({{0, "2"}, {1, "\"高铁\""}})}));
    root.LoadStatic();
    std::string probe;
    StaticMgr::GetTrainGrouptypeName(2, probe);
    ASSERT_EQ(probe, "高铁") << "the group-type names table is not where this test expects it";
    // The meaning of subject depends on the kind: a group type for kinds 5, 6 and 9, a region for
    // 12, 14, 15 and 18. Kinds 15 and 18 take hundredths of a percent, so 1250 reads 12.50% and
    // 105 reads 1.05%.
    struct Case {
        int kind, subject, value;
        const char* text;
    } const cases[] = {
        {3, 0, 15, "司机工资减少15点券"},
        {5, 2, 7, "高铁机车速度增加7"},
        {6, 2, 3, "高铁机车重量减少3"},
        {9, 2, 1, "高铁机车超载等级上限增加1"},
        {12, 1, 2, "中国机车超载等级上限增加2"},
        {14, 3, 4, "欧美机车舒适度增加4"},
        {15, 1, 1250, "中国机车业绩分增加12.50%"},
        {18, 2, 105, "日韩机车天梯分增加1.05%"},
        {4, 99, 5, "机车距离增加5"},  // an unknown group type has no name
        {2, 0, 0, "未知"},
        {19, 0, 0, "未知"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        Func::getAchieveEffStr(out, c.kind, c.subject, c.value);
        EXPECT_EQ(out, c.text) << c.kind;
    }
}

TEST(FuncLabelText, AchievementTipsWithoutBonusAreEmpty) {
    StaticTrainBean row;
    std::string out = "stale";
    // This call relies on g_pGamePlayer being null on entry, so tests that run earlier must leave
    // it cleared.
    Func::getAchieveSpeedTipStr(out, &row, true);  // no game state
    EXPECT_EQ(out, "");
    GamePlayer* player = new GamePlayer();
    g_pGamePlayer = player;
    out = "stale";
    Func::getAchievePersionSitTipStr(out, &row, true);
    EXPECT_EQ(out, "");
    Func::getAchieveComfortTipStr(out, nullptr, false);
    EXPECT_EQ(out, "");
    g_pGamePlayer = nullptr;
    player->release();
}

}  // namespace
