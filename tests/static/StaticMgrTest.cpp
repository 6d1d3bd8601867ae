// Loading the hand-written fixture set: containers, keys, exceptions, broken
// and missing files, the downloaded override and the reload.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/Log.h"
#include "StaticDataEnv.h"

namespace {

// Loads the fixture tables through StaticMgr::init() and compares what the static getters return
// with the content of the hand-written files. The base fixture shuts the manager down before and
// after a test, so a getter called before init() finds no manager at all. Row and group pointers
// belong to one load: DoLoad(), LoadFileText() and ReInit() replace rows, so pointers have to be
// fetched again afterwards. Tests of downloaded files first fill the writable folder with
// InstallDownloads(), then load, because the choice between downloaded and packaged copy is made
// while loading.
class StaticMgrTest : public StaticDataEnv {};

// The table offers two views of the same rows: a list in file order and a lookup by key. Key 17
// resolves to the row at index 3, while the earlier row at index 2 stays reachable through the
// list.
TEST_F(StaticMgrTest, KeyedTableLastDuplicateWinsAndListKeepsEveryRow) {
    StaticMgr::init();
    StaticGoodsBean* oil = StaticMgr::GetGoods(17);
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(oil->Name, "原油");
    EXPECT_EQ(oil->ResultType, 2);
    const auto& rows = StaticMgr::GetGoodsVec()->GetVec();
    // ASSERT instead of EXPECT, because the lines below index up to rows[5] and would read out of
    // range on a shorter list.
    ASSERT_EQ(rows.size(), 7u);  // the non-array row counts as a row of defaults
    EXPECT_EQ(rows[2]->Name, "石油");
    EXPECT_EQ(rows[3], oil);
    EXPECT_EQ(rows[5]->GoodsID, 0);
    // A row of defaults has key 0 and is entered in the lookup like other rows, so asking for id 0
    // gives this row and not nullptr.
    EXPECT_EQ(StaticMgr::GetGoods(0), rows[5]);
}

// Conversion depends on the column, not on the cell. A text column takes a string and turns a
// number into "". An integer column cuts the fraction off toward zero (-3.9 gives -3, not -4),
// reads true as 1 and false as 0, and gives 0 for a string or an array, even for a string of
// digits such as "7".
TEST_F(StaticMgrTest, MixedCellsFollowTheColumnRules) {
    StaticMgr::init();
    StaticGoodsBean* g = StaticMgr::GetGoods(21);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Name, "");        // 3.9 in a text column
    EXPECT_EQ(g->Text2, "");       // 7 in a text column
    EXPECT_EQ(g->UseType, -3);     // -3.9
    EXPECT_EQ(g->SubType, 1);      // true
    EXPECT_EQ(g->ResultType, 0);   // "7"
    EXPECT_EQ(g->Col7, 0);         // false
    EXPECT_EQ(g->Col8, 0);         // [1]
    // A row that ends early is still accepted: the cells it has are read as usual, and the columns
    // past its end keep "" or 0.
    StaticGoodsBean* shortRow = StaticMgr::GetGoods(20);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->UseType, 3);
    EXPECT_EQ(shortRow->ResultType, 2);
    EXPECT_EQ(shortRow->Text6, "");
    EXPECT_EQ(shortRow->Col8, 0);
    EXPECT_EQ(StaticMgr::GetStation(103)->MapX, 19120);
}

TEST_F(StaticMgrTest, PlayTablesAndTheirGetters) {
    StaticMgr::init();
    StaticStationBean* seoul = StaticMgr::GetStation(9001);
    ASSERT_NE(seoul, nullptr);
    EXPECT_EQ(seoul->ForeignFlag, "韩国");
    EXPECT_EQ(seoul->SpecialPrice, 1);
    EXPECT_EQ(seoul->ProvinceID, 6);
    EXPECT_EQ(StaticMgr::GetStationVec()->Size(), 4u);

    StaticTrainBean* t5 = StaticMgr::GetTrain(5);
    ASSERT_NE(t5, nullptr);
    EXPECT_EQ(t5->LevelShow[0], 999);
    EXPECT_EQ(t5->LevelShow[1], 1000);
    EXPECT_EQ(StaticMgr::GetTrain(1)->EnginePartID, 0);
    EXPECT_EQ(StaticMgr::GetTrainVec()->Size(), 3u);
    EXPECT_EQ(StaticMgr::GetTrainLevel(2)->SpeedRate, 1010);
    EXPECT_EQ(StaticMgr::GetPart(1051)->PartClass, 1);
    EXPECT_EQ(StaticMgr::GetPart(1051)->TokenValue, 6);

    const auto* provinces = StaticMgr::GetProvinceVec();
    ASSERT_EQ(provinces->Size(), 2u);
    EXPECT_EQ(provinces->At(0)->StartStationID[2], 103);
    // The default for absent cells also reaches the entries of an array field, so a province with
    // fewer start stations reads 0 there.
    EXPECT_EQ(provinces->At(1)->StartStationID[1], 0);  // short row

    // The value is larger than INT32_MAX (2147483647), so this column has to stay 64 bits wide;
    // read as a 32-bit column it would come out changed.
    EXPECT_EQ(StaticMgr::GetQuest(2001)->Target, 5000000000LL);
    EXPECT_EQ(StaticMgr::GetQuest(2001)->How2Finish, "庆典期间完成");
    EXPECT_EQ(StaticMgr::GetQuest(101)->AwardGroupID, 501);
    EXPECT_EQ(StaticMgr::GetQuest(101)->How2Finish, "");

    StaticErrorDefineBean* err = StaticMgr::GetError(100);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->Text3, "金币不足");
    EXPECT_EQ(err->Text4, "您的金币不足，无法完成此操作。");
    EXPECT_EQ(StaticMgr::GetError(4711), nullptr);

    EXPECT_EQ(StaticMgr::GetSound(11)->FileName, "error");
    EXPECT_EQ(StaticMgr::GetSound(12), nullptr);
    EXPECT_EQ(StaticMgr::GetSysOpenVec()->Size(), 3u);
    EXPECT_EQ(StaticMgr::GetSysOpenVec()->At(2)->Name, "司机");

    // Walks the guide from step 1 along NextGuideID, where 0 marks the end. Each step on the way
    // must have its dialog row, or the walk stops at the ASSERT.
    StaticGuideBean* step = StaticMgr::GetGuide(1);
    int chain = 0;
    // The limit of 10 ends the loop if the fixture rows ever point back at an earlier step; the
    // count check below then fails instead of the test hanging.
    while (step && chain < 10) {
        ++chain;
        ASSERT_NE(StaticMgr::GetGuideDlg(step->DlgID), nullptr);
        step = step->NextGuideID ? StaticMgr::GetGuide(step->NextGuideID) : nullptr;
    }
    // Three steps are visited although the guide table has four rows, so one row is not reached
    // from step 1.
    EXPECT_EQ(chain, 3);
    EXPECT_EQ(StaticMgr::GetGuide(3)->Op2, 6);
    EXPECT_EQ(StaticMgr::GetGuideUi(4)->UiType, 2);
    EXPECT_EQ(StaticMgr::GetGuideVec()->Size(), 4u);
    EXPECT_EQ(StaticMgr::GetGuideDlgVec()->Size(), 4u);
}

// Several tables are looked up by two arguments that are folded into one key. The pairs with
// swapped arguments matter most here: they show that the order of the arguments counts and that no
// lookup falls back to the other order.
TEST_F(StaticMgrTest, ComposedKeysMatchTheGetterArguments) {
    StaticMgr::init();
    ASSERT_NE(StaticMgr::GetCaptainSkillLevel(12, 3), nullptr);
    // The key is skill * 1000 + level: 12 * 1000 + 3 = 12003. The swapped call below asks for 3 *
    // 1000 + 12 = 3012, which has no row.
    EXPECT_EQ(StaticMgr::GetCaptainSkillLevel(12, 3)->SkillLevelID, 12003);
    EXPECT_EQ(StaticMgr::GetCaptainSkillLevel(2, 1)->Multiplier, 600);
    EXPECT_EQ(StaticMgr::GetCaptainSkillLevel(3, 12), nullptr);

    ASSERT_NE(StaticMgr::GetAllianceDonateBean(2, 5), nullptr);
    EXPECT_EQ(StaticMgr::GetAllianceDonateBean(2, 5)->Amount, 12345678901LL);
    EXPECT_EQ(StaticMgr::GetAllianceDonateBean(5, 2), nullptr);

    // This getter returns a plain number and not a row, so a pair without a match gives 0 where
    // the row getters give nullptr.
    EXPECT_EQ(StaticMgr::getDcoid(3, 7), 335);
    EXPECT_EQ(StaticMgr::getDcoid(3, 8), 336);
    EXPECT_EQ(StaticMgr::getDcoid(7, 3), 0);

    // Both arguments must take part in the match: cities 7 and 8 each have types 1 and 2, and a
    // lookup by city or by type alone would return the wrong text for some of these four calls.
    EXPECT_EQ(StaticMgr::GetDailyCity(7, 1)->Text, "七号城运输挑战");
    EXPECT_EQ(StaticMgr::GetDailyCity(7, 2)->Text, "七号城客运挑战");
    EXPECT_EQ(StaticMgr::GetDailyCity(8, 2)->Text, "八号城客运挑战");
    EXPECT_EQ(StaticMgr::GetDailyCity(8, 1)->Text, "八号城运输挑战");
    EXPECT_EQ(StaticMgr::GetDailyCity(9, 1), nullptr);

    // Key 102 fits second argument * 100 + first argument, 1 * 100 + 2. With the arguments swapped
    // it would be 2 * 100 + 1 = 201, which is absent. As in the goods table, the last row of a
    // repeated key wins.
    EXPECT_EQ(StaticMgr::GetAchieveCostBean(2, 1)->CrystalPrice, 900);  // last row of key 102
    EXPECT_EQ(StaticMgr::GetAchieveCostBean(1, 2), nullptr);
    EXPECT_EQ(StaticMgr::GetHalfPrice(3814)->Times, 3);
    EXPECT_EQ(StaticMgr::GetHalfPrice(1), nullptr);

    const auto* toplist = StaticMgr::GetToplistScoreAwardMap();
    // The key is a text made of two numbers joined by an underscore. The count is asserted first
    // because at() throws on a key that is not there.
    ASSERT_EQ(toplist->count("1_2"), 1u);
    EXPECT_EQ(toplist->at("1_2")->Texts[1], "第2名奖励2");
    EXPECT_EQ(toplist->at("1_2")->Texts[21], "");

    EXPECT_EQ(StaticMgr::GetCompose(2)->CrystalPrice, 200);
    // Flag is a yes/no column. Captain 3 shows that a text is not converted, in line with "7"
    // becoming 0 in an integer column.
    EXPECT_FALSE(StaticMgr::GetCapTain(1)->Flag);
    EXPECT_TRUE(StaticMgr::GetCapTain(2)->Flag);
    EXPECT_FALSE(StaticMgr::GetCapTain(3)->Flag);  // "1" is a text
    EXPECT_TRUE(StaticMgr::GetCapTain(4)->Flag);
}

// Rows are collected under a group key, and the getter hands out the whole group. An unknown group
// gives nullptr here, unlike GetAwardVecByGroupId, which gives an empty container, so callers of
// these getters have to check before using the result.
TEST_F(StaticMgrTest, GroupedTables) {
    StaticMgr::init();
    const auto* invest1 = StaticMgr::GetInvest(1);
    ASSERT_NE(invest1, nullptr);
    EXPECT_EQ(invest1->Size(), 2u);
    // Inside a group, Get() takes the row's own key (102) and not its position; At() is the call
    // that takes a position.
    EXPECT_EQ(invest1->Get(102)->Level, 6);
    EXPECT_EQ(StaticMgr::GetInvest(2)->Size(), 1u);
    EXPECT_EQ(StaticMgr::GetInvest(0), nullptr);  // the negative row is dropped, not filed under 0
    EXPECT_EQ(StaticMgr::GetInvest(9), nullptr);

    const auto* hall = StaticMgr::GetMuseumElement(101);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Get(2)->TrainTypeID, 10);
    EXPECT_EQ(StaticMgr::GetMuseumElement(102)->Get(1)->Count, 3);
    EXPECT_EQ(StaticMgr::GetMuseumElement()->size(), 2u);

    const auto* week1 = StaticMgr::GetBlackmarketMap(1);
    ASSERT_NE(week1, nullptr);
    // The inner key may be negative, unlike the group key of the invest table, where a negative
    // value drops the row.
    EXPECT_EQ(week1->Get(-1051)->Currency, 1);
    EXPECT_EQ(week1->Get(5)->Currency, 0);
    EXPECT_EQ(StaticMgr::GetBlackmarketMap(3), nullptr);
    EXPECT_EQ(StaticMgr::GetBlackmarketMap()->size(), 2u);

    const auto* days = StaticMgr::GetSevenDaysVec(1);
    ASSERT_NE(days, nullptr);
    // Two rows but one map entry: rows that repeat an inner key are all kept in the list, while
    // the map holds one per key.
    ASSERT_EQ(days->GetVec().size(), 2u);
    EXPECT_EQ(days->At(1)->Col2, 501);
    EXPECT_EQ(days->GetMap().size(), 1u);

    ASSERT_NE(StaticMgr::GetActiveRulesVec(3), nullptr);
    // The list getter returns both pages of rule 3 in file order, whereas GetActiveRules(3)
    // returns the first of them. This is the opposite of the keyed tables, where the last
    // duplicate wins.
    EXPECT_EQ(StaticMgr::GetActiveRulesVec(3)->size(), 2u);
    EXPECT_EQ(StaticMgr::GetActiveRulesVec(3)->at(1)->Text, "第二页");
    EXPECT_EQ(StaticMgr::GetActiveRules(3)->Text, "第一页");
    EXPECT_EQ(StaticMgr::GetActiveRules(5), nullptr);
    EXPECT_EQ(StaticMgr::GetActiveRulesVec(5), nullptr);

    ASSERT_NE(StaticMgr::getStaticDailyCityScoreVec(1), nullptr);
    EXPECT_EQ(StaticMgr::getStaticDailyCityScoreVec(1)->size(), 2u);
    EXPECT_EQ(StaticMgr::getStaticDailyCityScoreVec(3), nullptr);
    EXPECT_EQ(StaticMgr::getStaticDailyCityAwardVec(1)->at(0)->Threshold, 1000);
    EXPECT_EQ(StaticMgr::GetTransportAwardKV(1)->Size(), 2u);
    EXPECT_EQ(StaticMgr::GetTransportAwardKV(2)->Get(21)->Col3, 502);

    // Looking up unknown groups never adds one.
    EXPECT_EQ(StaticMgr::GetMuseumElement()->size(), 2u);
    // Week 3 was asked for above and the size is still 2; a lookup with operator[] on a standard
    // map would have made it 3.
    EXPECT_EQ(StaticMgr::GetBlackmarketMap()->size(), 2u);
}

TEST_F(StaticMgrTest, ValueMapsSetsListsAndPositions) {
    StaticMgr::init();
    // The old content shows that the out parameter is written in both cases: a known type replaces
    // it, and unknown type 9 clears it to "" instead of leaving the previous name behind.
    std::string name = "stale";
    StaticMgr::GetTrainGrouptypeName(1, name);
    EXPECT_EQ(name, "蒸汽系列");
    StaticMgr::GetTrainGrouptypeName(9, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(StaticMgr::GetJinhuaMaxLv(5), 6);
    // A missing key reads as 0 in these value maps, so a caller cannot tell it from a stored 0.
    EXPECT_EQ(StaticMgr::GetJinhuaMaxLv(4), 0);
    EXPECT_EQ(StaticMgr::GetTrainGroupComposeMaterialUseCrystal(10), 30);
    EXPECT_EQ(StaticMgr::GetTrainGroupComposeMaterialUseCrystal(1), 0);

    EXPECT_TRUE(StaticMgr::isCouponTrain(5));
    EXPECT_TRUE(StaticMgr::isCouponTrain(10));
    EXPECT_FALSE(StaticMgr::isCouponTrain(1));
    // The list keeps the file's order 3, 1, 2; sorting it would break this check.
    EXPECT_EQ(*StaticMgr::GetAllianceTasklineVec(), (std::vector<int>{3, 1, 2}));

    ASSERT_EQ(StaticMgr::GetMuseumClient()->size(), 2u);
    // The argument is a position in the list, not an id: with two entries 1 is the last valid one,
    // and both 2 and -1 are checked against the range and give nullptr.
    EXPECT_EQ(StaticMgr::GetMuseumClient(1)->Name, "日韩馆");
    EXPECT_EQ(StaticMgr::GetMuseumClient(2), nullptr);
    EXPECT_EQ(StaticMgr::GetMuseumClient(-1), nullptr);

    ASSERT_EQ(StaticMgr::GetPosVipAwardVec()->size(), 2u);
    EXPECT_EQ(StaticMgr::GetPosVipAwardVec()->at(1)->x, 3);
    EXPECT_EQ(StaticMgr::GetPosAllianceTaskTrain()->at(0)->y, 6);
    EXPECT_EQ(StaticMgr::GetPosAllianceTaskToken()->at(0)->x, 7);
    ASSERT_EQ(StaticMgr::GetPosAllianceTaskCrystal()->size(), 2u);
    EXPECT_EQ(StaticMgr::GetPosAllianceTaskCrystal()->at(1)->y, 12);

    // The row's own text says it comes with a byte order mark; finding the row shows that such a
    // mark does not keep the table from loading.
    EXPECT_EQ(StaticMgr::GetSysAnn(1)->Text, "带BOM的公告");
}

// Groups are built from the award table on request and then kept. The same id must return the same
// container again, including an id without rows, whose empty container is kept too, so the result
// can be used without a null check.
TEST_F(StaticMgrTest, AwardGroupCache) {
    StaticMgr::init();
    const auto* g500 = StaticMgr::GetAwardVecByGroupId(500);
    ASSERT_EQ(g500->Size(), 3u);
    // Keyed by the row's position in the whole award table.
    EXPECT_EQ(g500->Get(0)->ItemTypeID, 1051);
    // Group 500 owns positions 0, 2 and 4 of the whole table. Get() uses these positions, so
    // Get(1) finds nothing, while At() counts inside the group: At(1) is the row at position 2.
    EXPECT_EQ(g500->Get(2)->ItemTypeID, 1052);
    EXPECT_EQ(g500->Get(4)->BagType, 8);
    EXPECT_EQ(g500->Get(1), nullptr);
    EXPECT_EQ(g500->At(0)->BagType, 3);  // parts list part ids in column 2
    EXPECT_EQ(StaticMgr::GetAwardVecByGroupId(500), g500);
    const auto* none = StaticMgr::GetAwardVecByGroupId(999);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Empty());
    EXPECT_EQ(StaticMgr::GetAwardVecByGroupId(999), none);
    // In the award table itself the key is the group id, so the repeated 500 resolves to its last
    // row, the one at position 4. This is why a group cannot be read through the table's own
    // Get().
    EXPECT_EQ(StaticMgr::GetAwardVec()->Get(500), StaticMgr::GetAwardVec()->At(4));
}

// Both a filled and an empty group are cached before the reload, since either could go stale when
// the rows change.
TEST_F(StaticMgrTest, ReloadingInPlaceDropsTheCachedAwardGroups) {
    StaticMgr::init();
    ASSERT_EQ(StaticMgr::GetAwardVecByGroupId(500)->Size(), 3u);
    ASSERT_TRUE(StaticMgr::GetAwardVecByGroupId(999)->Empty());

    // A second load of the same manager: the cached groups are deleted with
    // the rows they pointed to and built again from the new rows.
    StaticMgr::Shared()->DoLoad();
    const auto* g500 = StaticMgr::GetAwardVecByGroupId(500);
    ASSERT_EQ(g500->Size(), 3u);
    // Compares row addresses, not values: equal values could also come from a stale copy, but the
    // same address proves that the group points into the current table.
    EXPECT_EQ(g500->At(0), StaticMgr::GetAwardVec()->At(0));

    // One table replaced from a text.
    ASSERT_TRUE(StaticMgr::Shared()->LoadFileText("StaticAward.js", "[[999, 7, 0, 0, 0, 0, 10, 20, 0]]"));
    // Replacing the award table must drop the cached groups as well. Group 500 had three rows and
    // now has none, and group 999, cached as empty, now has one.
    EXPECT_TRUE(StaticMgr::GetAwardVecByGroupId(500)->Empty());
    ASSERT_EQ(StaticMgr::GetAwardVecByGroupId(999)->Size(), 1u);
    // MaxNum is read from the cell at index 7, which is 20 in the text loaded above.
    EXPECT_EQ(StaticMgr::GetAwardVecByGroupId(999)->At(0)->MaxNum, 20);
    EXPECT_NE(StaticMgr::GetTrain(5), nullptr);  // other tables untouched

    engine::LogCapture logs;
    // The text is cut off inside its first row. Loading reports failure and leaves the table
    // empty; the row for 999 loaded just before does not survive a failed load.
    EXPECT_FALSE(StaticMgr::Shared()->LoadFileText("StaticAward.js", "[[500,"));
    EXPECT_TRUE(StaticMgr::GetAwardVec()->Empty());
    EXPECT_TRUE(StaticMgr::GetAwardVecByGroupId(999)->Empty());
    // A file name that belongs to no table is refused even though the text is a valid empty array,
    // so the name is checked apart from the content.
    EXPECT_FALSE(StaticMgr::Shared()->LoadFileText("StaticNothing.js", "[]"));
    EXPECT_TRUE(logs.contains("no table reads StaticNothing.js"));
}

TEST_F(StaticMgrTest, BrokenAndMissingFilesLeaveEmptyTablesAndLoadingGoesOn) {
    // Has to exist before init(), because the messages checked below are written while the files
    // are loading.
    engine::LogCapture logs;
    StaticMgr::init();
    EXPECT_EQ(StaticMgr::GetStationLevel(1), nullptr);  // not JSON
    EXPECT_EQ(StaticMgr::GetEvent(1), nullptr);         // an object, not an array
    EXPECT_TRUE(StaticMgr::GetFreeGiftVec()->Empty());  // cut short
    EXPECT_EQ(StaticMgr::GetCommodity(1), nullptr);     // missing
    EXPECT_TRUE(StaticMgr::GetCommodityKv()->Empty());
    EXPECT_TRUE(StaticMgr::GetCelebrationShopVec()->empty());
    EXPECT_TRUE(logs.contains("StaticStationLevel.js does not parse"));
    EXPECT_TRUE(logs.contains("StaticEvent.js is not an array"));
    EXPECT_TRUE(logs.contains("StaticFreeGift.js does not parse"));
    EXPECT_TRUE(logs.contains("static_data/StaticCommodity.js not found"));
    // Files after the broken ones were still read.
    EXPECT_NE(StaticMgr::GetAchieveCostBean(2, 1), nullptr);
    // Huge numbers clamp instead of overflowing.
    EXPECT_EQ(StaticMgr::GetVip(1)->NextRecharge, INT32_MAX);
    // Clamping keeps the sign: a number below the 32-bit range ends at INT32_MIN, one above it at
    // INT32_MAX.
    EXPECT_EQ(StaticMgr::GetVip(2)->NextRecharge, INT32_MIN);
    EXPECT_EQ(StaticMgr::GetVip(3)->NextRecharge, INT32_MAX);
    // The message for the dropped row whose absence GroupedTables checks with GetInvest(0).
    EXPECT_TRUE(logs.contains("StaticInvest.js row 4 has no valid group key"));
}

// With 200000 nested brackets, a parser that calls itself for each level without a limit could run
// out of stack. Loading has to get through the file and still give a usable table.
TEST_F(StaticMgrTest, DeeplyNestedDownloadedFileIsHarmless) {
    InstallDownloads();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // init() reads the file. InstallDownloads() must come first: it creates the folder and the
    // index that lists this file.
    std::ofstream(DownloadedPath("static_data/StaticTrain.js"))
        << std::string(200000, '[') + "5" + std::string(200000, ']');
    StaticMgr::init();
    // One row whose cells are arrays: every column at its default.
    EXPECT_EQ(StaticMgr::GetTrainVec()->Size(), 1u);
    // The key column takes its default as well, which is why the row is found under 0.
    EXPECT_EQ(StaticMgr::GetTrain(0)->Name, "");
}

// Getters have to work with no manager, as SetUp leaves it. Container getters return a valid empty
// container, row and group getters nullptr, and number getters 0, the same results as for unknown
// keys, so callers need no separate check for a manager.
TEST_F(StaticMgrTest, GettersGiveDefaultsWithoutAManager) {
    ASSERT_EQ(StaticMgr::Shared(), nullptr);
    EXPECT_EQ(StaticMgr::GetTrain(5), nullptr);
    EXPECT_TRUE(StaticMgr::GetTrainVec()->Empty());
    EXPECT_TRUE(StaticMgr::GetAwardVecByGroupId(500)->Empty());
    EXPECT_EQ(StaticMgr::GetInvest(1), nullptr);
    EXPECT_EQ(StaticMgr::getDcoid(3, 7), 0);
    EXPECT_FALSE(StaticMgr::isCouponTrain(5));
    EXPECT_EQ(StaticMgr::GetJinhuaMaxLv(3), 0);
    EXPECT_TRUE(StaticMgr::GetPosAllianceTaskCrystal()->empty());
    EXPECT_TRUE(StaticMgr::GetMuseumElement()->empty());
    std::string name = "x";
    StaticMgr::GetTrainGrouptypeName(1, name);
    EXPECT_EQ(name, "");
    StaticMgr::ReInit();  // does nothing without a manager
    EXPECT_EQ(StaticMgr::Shared(), nullptr);
}

// A repeated init() must not load again, since that would invalidate row pointers callers already
// hold. The unchanged row address shows that the tables were left alone; reloading is the job of
// ReInit().
TEST_F(StaticMgrTest, SecondInitKeepsTheManager) {
    StaticMgr::init();
    StaticMgr* first = StaticMgr::Shared();
    StaticTrainBean* row = StaticMgr::GetTrain(5);
    StaticMgr::init();
    EXPECT_EQ(StaticMgr::Shared(), first);
    EXPECT_EQ(StaticMgr::GetTrain(5), row);
}

// Needs no init(): the list of names is available without a manager. A table added to or removed
// from the list changes the count and may shift the positions checked here.
TEST_F(StaticMgrTest, FileNamesInLoadOrder) {
    const std::vector<std::string> names = StaticMgr::GetFileNames();
    ASSERT_EQ(names.size(), 67u);
    EXPECT_EQ(names.front(), "StaticGoods.js");
    EXPECT_EQ(names[25], "StaticPos.js");
    EXPECT_EQ(names[31], "StaticTrainGroupCompose.js");
    EXPECT_EQ(names.back(), "StaticRechargeDailyShop.js");
}

TEST_F(StaticMgrTest, DownloadedCopyIsReadFirst) {
    InstallDownloads();
    engine::LogCapture logs;
    StaticMgr::init();
    EXPECT_EQ(StaticMgr::GetTrain(5)->Name, "东风型内燃机车（更新）");
    EXPECT_EQ(StaticMgr::GetTrain(5)->Speed, 999);
    // Listed in the index but absent from the download folder: packaged copy.
    ASSERT_NE(StaticMgr::GetSound(11), nullptr);
    EXPECT_TRUE(logs.contains("StaticSound.js is missing, using the packaged file"));
    // Not listed: packaged copy.
    EXPECT_EQ(StaticMgr::GetStation(101)->Name, "北京");
}

TEST_F(StaticMgrTest, ReInitReplacesEveryRowWithTheDownloadedValues) {
    StaticMgr::init();
    // Belongs to the first load, so it is read before ReInit() and not used after it.
    StaticTrainBean* before = StaticMgr::GetTrain(5);
    // Fills the group cache before the reload, so that the checks further down would notice a
    // group left over from the old rows. The address itself is not compared, because a new
    // container may be given the address of a freed one.
    const void* cacheBefore = StaticMgr::GetAwardVecByGroupId(500);
    ASSERT_EQ(before->Name, "东风型内燃机车");
    (void)cacheBefore;

    // Also clears the shared downloader, so the reload works with the index that has just been
    // copied and not with one read earlier.
    InstallDownloads();  // an update arrived
    StaticMgr::ReInit();
    StaticTrainBean* after = StaticMgr::GetTrain(5);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Name, "东风型内燃机车（更新）");
    // The award group cache was rebuilt from the new rows.
    const auto* g500 = StaticMgr::GetAwardVecByGroupId(500);
    ASSERT_EQ(g500->Size(), 3u);
    EXPECT_EQ(g500->At(0), StaticMgr::GetAwardVec()->At(0));

    // The downloaded file changes again and the next reload sees it.
    std::ofstream(DownloadedPath("static_data/StaticTrain.js"))
        << "[[5,\"东风型第三版\"]]\n";
    // The index is unchanged this time, only the file's content differs, so the reload must read
    // the file again. The new table replaces the old one and is not merged into it: train 10 is
    // gone and one row is left.
    StaticMgr::ReInit();
    EXPECT_EQ(StaticMgr::GetTrain(5)->Name, "东风型第三版");
    EXPECT_EQ(StaticMgr::GetTrain(10), nullptr);
    EXPECT_EQ(StaticMgr::GetTrainVec()->Size(), 1u);
}

TEST_F(StaticMgrTest, DownloaderLooksUpOnlyListedSafeNames) {
    InstallDownloads();
    // InstallDownloads() has cleared the shared downloader, so this call has to create a new one,
    // which reads the installed index.
    MyDownLoader* mdl = MyDownLoader::Shared();
    ASSERT_NE(mdl, nullptr);
    // On success the path is appended to what the string already holds, hence the prefix in the
    // expected value; on failure the string stays untouched. Callers that want the bare path must
    // pass an empty string.
    std::string out = "prefix:";
    EXPECT_TRUE(mdl->GetAbsolutePath("static_data/StaticTrain.js", out));
    EXPECT_EQ(out, "prefix:" + writable_ + "/MyResource/static_data/StaticTrain.js");
    out = "unchanged";
    EXPECT_FALSE(mdl->GetAbsolutePath("static_data/StaticGoods.js", out));
    EXPECT_EQ(out, "unchanged");
    engine::LogCapture logs;
    EXPECT_FALSE(mdl->GetAbsolutePath("../escape.js", out));  // listed, but leaves the folder
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(logs.contains("refused file name"));
    // This call expects a leading slash, while GetAbsolutePath takes the name without one. It
    // answers from the index alone: the sound file is listed but absent from the download folder.
    EXPECT_TRUE(mdl->HasNewVersionFile("/static_data/StaticSound.js"));
    EXPECT_FALSE(mdl->HasNewVersionFile("static_data/StaticSound.js"));
}

TEST_F(StaticMgrTest, MalformedIndexMeansNoDownloads) {
    InstallDownloads();
    std::ofstream(DownloadedPath("resource_version.plist")) << "<plist><dict><key>file_list";
    // Drops any downloader that has already read the good index, so the next one has to read the
    // broken one.
    MyDownLoader::SetShared(nullptr);
    StaticMgr::init();
    // The downloaded train file is still in the folder, yet the packaged name appears: without a
    // readable index a file counts as not downloaded.
    EXPECT_EQ(StaticMgr::GetTrain(5)->Name, "东风型内燃机车");
}

}  // namespace
