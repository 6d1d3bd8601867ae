// The cell rules of every reader, and the per-class exceptions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/Json.h"

#include "static/StaticBeanReader.h"

namespace {

// The text is passed as a C string, so a NUL inside a cell has to be written as a JSON escape. A
// parse error is reported without stopping the test.
rapidjson::Document Parse(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

// The cell is JSON source text, which the test wraps in brackets to make a row of one column.
struct IntCase {
    const char* cell;
    int32_t expected;
};

class IntColumn : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntColumn, ReadsTheCellByTheIntegerRule) {
    rapidjson::Document row = Parse(std::string("[") + GetParam().cell + "]");
    EXPECT_EQ(StaticBeanReader::ReadInt(row, 0), GetParam().expected) << GetParam().cell;
}

// Fractions are cut towards zero, true counts as 1, and strings, null, arrays and objects give 0.
// Values outside the 32-bit range are clamped to the nearer limit, including one that fits only an
// unsigned 64-bit integer. 16777217 is the first whole number a float can't hold, so it would come
// out wrong if the value passed through one.
INSTANTIATE_TEST_SUITE_P(Cells, IntColumn,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"-7", -7}, IntCase{"3.9", 3},
                                           IntCase{"-3.9", -3}, IntCase{"0.99", 0}, IntCase{"true", 1},
                                           IntCase{"false", 0}, IntCase{"null", 0}, IntCase{"\"12\"", 0},
                                           IntCase{"[5]", 0}, IntCase{"{\"a\":1}", 0},
                                           IntCase{"2147483647", INT32_MAX}, IntCase{"2147483648", INT32_MAX},
                                           IntCase{"-2147483649", INT32_MIN}, IntCase{"1e30", INT32_MAX},
                                           IntCase{"-1e30", INT32_MIN}, IntCase{"18446744073709551615", INT32_MAX},
                                           IntCase{"16777217", 16777217}));

struct TextCase {
    const char* cell;
    const char* expected;
};

class TextColumn : public ::testing::TestWithParam<TextCase> {};

// Nothing is converted: a cell of 5 gives an empty string, not "5".
TEST_P(TextColumn, ReadsOnlyStrings) {
    rapidjson::Document row = Parse(std::string("[") + GetParam().cell + "]");
    EXPECT_EQ(StaticBeanReader::ReadText(row, 0), GetParam().expected) << GetParam().cell;
}

INSTANTIATE_TEST_SUITE_P(Cells, TextColumn,
                         ::testing::Values(TextCase{"\"北京\"", "北京"}, TextCase{"\"\"", ""}, TextCase{"5", ""},
                                           TextCase{"3.5", ""}, TextCase{"true", ""}, TextCase{"null", ""},
                                           TextCase{"[\"a\"]", ""}));

TEST(TextColumnNul, KeepsEmbeddedNul) {
    rapidjson::Document row = Parse("[\"a\\u0000b\"]");
    // The length is given explicitly because both a C-string copy and a plain literal would end at
    // the NUL, after "a".
    EXPECT_EQ(StaticBeanReader::ReadText(row, 0), std::string("a\0b", 3));
}

// Follows the same rule as the 32-bit columns with wider limits. 5000000001 does not fit 32 bits
// and must survive exactly, while 1e30 is clamped to INT64_MAX. Index 7 lies past the last cell
// and reads as 0.
TEST(Int64Column, KeepsLargeIntegersExactAndClampsBeyond) {
    rapidjson::Document row = Parse("[5000000001, -9.7, 1e30, -1e30, true, \"9\", 9223372036854775807]");
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 0), 5000000001LL);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 1), -9);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 2), INT64_MAX);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 3), INT64_MIN);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 4), 1);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 5), 0);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 6), INT64_MAX);
    EXPECT_EQ(StaticBeanReader::ReadInt64(row, 7), 0);  // missing
}

TEST(Reader, MissingColumnsOfAShortRowStayAtDefaults) {
    rapidjson::Document row = Parse("[101, \"北京\", \"x\", \"y\", 4]");
    // The Create functions return a new object that the caller must delete.
    StaticStationBean* s = StaticBeanReader::CreateStaticStationBean(row);
    EXPECT_EQ(s->StationID, 101);
    EXPECT_EQ(s->Name, "北京");
    EXPECT_EQ(s->StationClass, 4);
    EXPECT_EQ(s->MapX, 0);
    EXPECT_EQ(s->ForeignFlag, "");
    EXPECT_EQ(s->ProvinceID, 0);
    delete s;
}

TEST(Reader, NonArrayRowGivesAllDefaults) {
    // The object has a member named "0", which must not be taken for column 0.
    for (const char* text : {"\"row\"", "{\"0\":5}", "7", "null"}) {
        rapidjson::Document row = Parse(text);
        StaticGoodsBean* g = StaticBeanReader::Create<StaticGoodsBean>(row);
        EXPECT_EQ(g->GoodsID, 0) << text;
        EXPECT_EQ(g->Name, "") << text;
        EXPECT_EQ(g->Col8, 0) << text;
        delete g;
    }
}

TEST(Reader, ExtraColumnsAreIgnored) {
    // This class reads two columns; the six cells after them must neither fail nor shift anything.
    rapidjson::Document row = Parse("[5, 120, 1, 2, 3, 4, 5, 6]");
    StaticCommodityIdsBean* c = StaticBeanReader::CreateStaticCommodityIdsBean(row);
    EXPECT_EQ(c->Coid, 5);
    EXPECT_EQ(c->ItemID, 120);
    delete c;
}

TEST(Reader, ArrayColumnsReadConsecutiveCells) {
    // LevelShow takes the twelve cells from column 17 to 28, marked by 999 at the start and 998 at
    // the end. From column 29 on each cell holds its own index, so a field read one column off
    // shows a wrong number at once.
    rapidjson::Document row = Parse(
        "[7,\"n\",\"t\",3,1,5,6,7,8,9,10,11,\"h\",\"c\",14,15,16,"
        "999,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,998,29,30,31,32,33,34,35,36,37,38]");
    StaticTrainBean* t = StaticBeanReader::CreateStaticTrainBean(row);
    EXPECT_EQ(t->LevelShow[0], 999);
    EXPECT_EQ(t->LevelShow[1], 1000);
    EXPECT_EQ(t->LevelShow[11], 998);
    EXPECT_EQ(t->BodyPartID, 29);
    EXPECT_EQ(t->EnginePartID, 30);
    EXPECT_EQ(t->IsTimeMarket, 38);
    EXPECT_EQ(t->HeadPic, "h");
    delete t;
}

TEST(ReaderExceptions, ComposeSkipsColumnOne) {
    // The 999 in column 1 is a marker: CrystalPrice must come from column 2, as 200.
    rapidjson::Document row = Parse("[2, 999, 200, 3, 4]");
    StaticComposeBean* c = StaticBeanReader::CreateStaticComposeBean(row);
    EXPECT_EQ(c->GroupNum, 2);
    EXPECT_EQ(c->CrystalPrice, 200);
    EXPECT_EQ(c->Col3, 3);
    EXPECT_EQ(c->Col4, 4);
    delete c;
}

// Target and Amount are 64-bit fields, and both values here would be clamped if read as 32-bit
// ones. The field after each is checked as well, to show that a wide column still takes up one
// cell.
TEST(ReaderExceptions, WideColumnsOfQuestAndDonate) {
    rapidjson::Document q = Parse("[1,2,8,\"t\",\"d\",5000000000,1]");
    StaticQuestBean* quest = StaticBeanReader::CreateStaticQuestBean(q);
    EXPECT_EQ(quest->Target, 5000000000LL);
    EXPECT_EQ(quest->TargetObject, 1);
    delete quest;
    rapidjson::Document d = Parse("[2,5,12345678901,10,5,0]");
    StaticAllianceDonateBean* donate = StaticBeanReader::CreateStaticAllianceDonateBean(d);
    EXPECT_EQ(donate->Amount, 12345678901LL);
    EXPECT_EQ(donate->Gain1, 10);
    delete donate;
}

// The flag is whether the cell, read by the integer rule, differs from zero. So -1 and 2 are true,
// 0.5 is cut to 0 and is false, and the string "1" reads as 0 and is false too.
TEST(ReaderExceptions, CaptainColumnThreeIsAFlag) {
    struct Case {
        const char* cell;
        bool expected;
    } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"0.5", false},
                 {"true", true}, {"\"1\"", false}, {"null", false}};
    for (const Case& c : cases) {
        rapidjson::Document row = Parse(std::string("[1,\"n\",1,") + c.cell + ",5]");
        StaticCaptainBean* b = StaticBeanReader::CreateStaticCaptainBean(row);
        EXPECT_EQ(b->Flag, c.expected) << c.cell;
        EXPECT_EQ(b->Wage, 5);
        delete b;
    }
}

// The award row holds column 4 before column 3; each field still carries its
// own column.
struct ColumnOrder {
    // Records the order in which the columns are visited, which a check of the values alone would
    // not show.
    std::vector<int> cols;
    void Int(int col, int64_t) { cols.push_back(col); }
    void Text(int col, const std::string&) { cols.push_back(col); }
};

TEST(ReaderExceptions, AwardHoldsColumnsThreeAndFourInOppositeOrder) {
    rapidjson::Document row = Parse("[500,3,1051,30,40,5,1,2,100]");
    StaticAwardBean* a = StaticBeanReader::CreateStaticAwardBean(row);
    EXPECT_EQ(a->Col3, 30);
    EXPECT_EQ(a->Col4, 40);
    ColumnOrder order;
    StaticVisitColumns(*a, order);
    EXPECT_EQ(order.cols, (std::vector<int>{0, 1, 2, 4, 3, 5, 6, 7, 8}));
    // Compares addresses within the one object, which pins the memory layout: Col4 has to be
    // declared before Col3.
    EXPECT_LT(reinterpret_cast<const char*>(&a->Col4), reinterpret_cast<const char*>(&a->Col3));
    delete a;
}

TEST(Reader, MuseumAwardReaderExistsWithoutATable) {
    // The reader is called directly here, so no table has to be loaded.
    rapidjson::Document row = Parse("[3, 4]");
    StaticMuseumAwardBean* m = StaticBeanReader::CreateStaticMuseumAwardBean(row);
    EXPECT_EQ(m->Col0, 3);
    EXPECT_EQ(m->Col1, 4);
    delete m;
}

}  // namespace
