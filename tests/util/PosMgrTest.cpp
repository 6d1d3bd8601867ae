/*
 * Checks the two managers that read picture positions and part names from plist files. PosMgr
 * combines ui/pos.plist with the static train and goods tables, which decide what is read for a
 * type; PartResMgr maps part ids to picture names. Both are singletons that load on first use and
 * keep their tables until Reset, so files must be in place before the first Shared call. Tests
 * therefore either query the fixture files or replace a file first, and reset when a table has
 * already been loaded.
 */
#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "base/Log.h"
#include "util/PartResMgr.h"
#include "util/PosMgr.h"

namespace {

using utiltest::Row;
using utiltest::Table;

// Train rows: id (col 0), passenger seats (10), cargo places (11),
// composable carriages (36).
std::string Trains() {
    // Columns 10 and 11 switch the passenger and cargo lists on or off, and column 36 does the
    // same for carriages. Type 3 has all three set but no positions in the fixture file, which
    // makes it the missing-entry case.
    return Table({
        Row({{0, "1"}, {10, "203"}, {11, "0"}, {36, "2"}}),
        Row({{0, "2"}, {10, "0"}, {11, "5"}, {36, "0"}}),
        Row({{0, "3"}, {10, "1"}, {11, "1"}, {36, "1"}}),
    });
}

// Goods rows: id (col 0), sub type (col 4: 0 passengers, 1 cargo).
std::string Goods() {
    return Table({
        Row({{0, "1"}, {4, "0"}}),
        Row({{0, "2"}, {4, "1"}}),
        Row({{0, "3"}, {4, "0"}}),
    });
}

class PosMgrTest : public ::testing::Test {
protected:
    // The managers are reset before the files are written and not touched again here, so a test
    // can still replace a file before its first Shared call.
    void SetUp() override {
        PosMgr::Reset();
        PartResMgr::Reset();
        root_.Write("static_data/StaticTrain.js", Trains());
        root_.Write("static_data/StaticGoods.js", Goods());
        root_.CopyFixture("ui/pos.plist", "ui/pos.plist");
        root_.CopyFixture("ui/part_res.plist", "ui/part_res.plist");
        root_.LoadStatic();
    }
    // Without this, tables read from this temporary root would stay loaded for later tests.
    void TearDown() override {
        PosMgr::Reset();
        PartResMgr::Reset();
    }

    utiltest::TempResourceRoot root_;
};

TEST_F(PosMgrTest, TrainPicturesReadTheirAnchorPoints) {
    PosMgr* pm = PosMgr::SharedPosMgr();
    PosTrain_t* stop = pm->GetStopTrainPos(1);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->body, engine::Vec2(12, 34));
    EXPECT_EQ(stop->driver, engine::Vec2(-5.5f, 20));
    ASSERT_EQ(stop->passengers.size(), 3u);
    EXPECT_EQ(stop->passengers[2].pos, engine::Vec2(3, 3));
    EXPECT_EQ(stop->passengers[0].occupant, nullptr);
    // No cargo places: the type carries no cargo, whatever the file lists.
    EXPECT_TRUE(stop->cargos.empty());
    EXPECT_EQ(stop->bodyMask, "train_1_mask.png");
    EXPECT_EQ(stop->bodyMaskPoint, engine::Vec2(40, 50));
    ASSERT_EQ(stop->anis.size(), 2u);
    EXPECT_EQ(stop->anis[0].name, "smoke");
    ASSERT_EQ(stop->anis[0].points.size(), 2u);
    EXPECT_EQ(stop->anis[0].points[1], engine::Vec2(120, 130));
    EXPECT_EQ(stop->anis[1].name, "spark");
    ASSERT_EQ(stop->smallLights.size(), 1u);
    ASSERT_EQ(stop->bigLights.size(), 2u);
    EXPECT_EQ(stop->bigLights[1], engine::Vec2(72, 73));

    PosTrain_t* run = pm->GetRunTrainPos(1);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->body, engine::Vec2(1, 2));
    EXPECT_EQ(run->driver, engine::Vec2(0, 0));
    EXPECT_TRUE(run->bodyMask.empty());
}

// The seat value does not set the length of a list, which comes from the file: type 2 has cargo
// value 5 but two cargo places.
TEST_F(PosMgrTest, SeatValueZeroGivesNoPlacesAndBadPointsReadAsZero) {
    PosTrain_t* stop = PosMgr::SharedPosMgr()->GetStopTrainPos(2);
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->passengers.empty());
    ASSERT_EQ(stop->cargos.size(), 2u);
    EXPECT_EQ(stop->cargos[1].pos, engine::Vec2(5, 5));
    EXPECT_EQ(stop->body, engine::Vec2(0, 0));
    EXPECT_EQ(PosMgr::SharedPosMgr()->GetRunTrainPos(2), nullptr);
}

TEST_F(PosMgrTest, MissingEntriesAreLoggedAndGiveNull) {
    // The capture must exist before the first SharedPosMgr call, because these lines are written
    // while the tables load, not when a getter fails. Type 2 shows it: its line is found although
    // this test does not ask for type 2.
    engine::LogCapture capture;
    PosMgr* pm = PosMgr::SharedPosMgr();
    EXPECT_EQ(pm->GetStopTrainPos(3), nullptr);
    EXPECT_EQ(pm->GetRunTrainPos(3), nullptr);
    EXPECT_EQ(pm->GetCarriagePos(3), nullptr);
    EXPECT_EQ(pm->GetStopTrainPos(99), nullptr);
    EXPECT_TRUE(capture.contains("unknow pos train tid=3"));
    EXPECT_TRUE(capture.contains("unknow pos carriage tid=3"));
    EXPECT_TRUE(capture.contains("unknow pos train tid=2"));  // no running picture
}

// A carriage needs both a non-zero column 36 and an entry in the file. Type 1 has both, while type
// 2 is turned away by its column.
TEST_F(PosMgrTest, CarriagesOnlyForComposableTypes) {
    PosMgr* pm = PosMgr::SharedPosMgr();
    PosTrain_c* c1 = pm->GetCarriagePos(1);
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->body, engine::Vec2(30, 31));
    ASSERT_EQ(c1->passengers.size(), 1u);
    EXPECT_TRUE(c1->cargos.empty());
    // Type 2 has an entry in the file but takes no carriages.
    EXPECT_EQ(pm->GetCarriagePos(2), nullptr);
}

// The sub type of the goods row picks the points that are read: here the passenger fills stand,
// wait and walk, and the cargo fills stay. Points that are not filled remain (0, 0).
TEST_F(PosMgrTest, GoodsFiguresByKind) {
    PosMgr* pm = PosMgr::SharedPosMgr();
    PosGoods_t* passenger = pm->GetGoodsPos(1);
    ASSERT_NE(passenger, nullptr);
    EXPECT_EQ(passenger->stand, engine::Vec2(1, 2));
    EXPECT_EQ(passenger->wait, engine::Vec2(3, 4));
    EXPECT_EQ(passenger->walk, engine::Vec2(5, 6));
    EXPECT_EQ(passenger->jump, engine::Vec2(0, 0));
    EXPECT_EQ(passenger->stay, engine::Vec2(0, 0));
    PosGoods_t* cargo = pm->GetGoodsPos(2);
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(cargo->stay, engine::Vec2(7, 8));
    EXPECT_EQ(cargo->stand, engine::Vec2(0, 0));
    // A goods row without keys still gets a record.
    ASSERT_NE(pm->GetGoodsPos(3), nullptr);
    EXPECT_EQ(pm->GetGoodsPos(4), nullptr);
}

TEST_F(PosMgrTest, ProvincesFlipYAndTakeFixedOffsets) {
    PosMgr* pm = PosMgr::SharedPosMgr();
    ProvincePos_t* p14 = pm->GetProvincePos(14);
    ASSERT_NE(p14, nullptr);
    EXPECT_EQ(p14->pos, engine::Vec2(100, 40));
    EXPECT_EQ(p14->offset, engine::Vec2(28, -32));
    EXPECT_EQ(p14->name, "north_a");
    ASSERT_NE(p14->region, nullptr);
    // This compares pointers: a province refers to the very region record that GetRegionVec hands
    // out, not to a copy of it.
    EXPECT_EQ(p14->region, pm->GetRegionVec("north"));

    // Province 3 is listed twice: the later record wins; both ids stay listed.
    ProvincePos_t* p3 = pm->GetProvincePos(3);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->name, "south_c");
    EXPECT_EQ(p3->pos, engine::Vec2(5, 635));
    EXPECT_EQ(p3->offset, engine::Vec2(0, 0));

    // Without "_" the id is read from the whole text: 0.
    ProvincePos_t* p0 = pm->GetProvincePos(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0->pos, engine::Vec2(7, 632));

    ASSERT_EQ(pm->GetRegionVec().size(), 2u);
    // Province 3 is in both lists, so the first region's ids also lead to the record named
    // south_c.
    EXPECT_EQ(pm->GetRegionVec()[0]->provinceIds, (std::vector<int>{14, 3}));
    EXPECT_EQ(pm->GetRegionVec()[1]->provinceIds, (std::vector<int>{3, 0}));
    EXPECT_EQ(pm->GetRegionVec("west"), nullptr);
    EXPECT_EQ(pm->GetRegionVec(nullptr), nullptr);
}

TEST_F(PosMgrTest, MissingSectionsGiveEmptyTables) {
    // Replaces the fixture file before the first load. The train key holds a string where a
    // dictionary is expected and the other sections are absent; both cases must read as empty
    // tables.
    root_.Write("ui/pos.plist",
                "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                "<key>train</key><string>not a dictionary</string>"
                "</dict></plist>");
    PosMgr* pm = PosMgr::SharedPosMgr();
    EXPECT_EQ(pm->GetStopTrainPos(1), nullptr);
    EXPECT_EQ(pm->GetCarriagePos(1), nullptr);
    EXPECT_EQ(pm->GetGoodsPos(1), nullptr);
    EXPECT_EQ(pm->GetProvincePos(14), nullptr);
    EXPECT_TRUE(pm->GetRegionVec().empty());
}

TEST_F(PosMgrTest, BrokenOrMissingFileGivesEmptyTables) {
    const char* contents[] = {"", "<plist><dict><key>train", "\x00\x01garbage"};
    for (const char* text : contents) {
        // Without this reset the manager from the previous round would answer, and the new text
        // would not be read.
        PosMgr::Reset();
        root_.Write("ui/pos.plist", text);
        engine::LogCapture capture;
        PosMgr* pm = PosMgr::SharedPosMgr();
        EXPECT_EQ(pm->GetStopTrainPos(1), nullptr);
        EXPECT_TRUE(pm->GetRegionVec().empty());
    }
}

TEST_F(PosMgrTest, ResetReloadsTheUpdatedFile) {
    ASSERT_NE(PosMgr::SharedPosMgr()->GetStopTrainPos(1), nullptr);
    // A resource update brings a new file; the loaded table stays until Reset.
    root_.WriteDownloaded("ui/pos.plist",
                          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                          "<key>train</key><dict><key>t_3_stop</key><dict>"
                          "<key>body</key><string>{8,9}</string></dict></dict>"
                          "</dict></plist>");
    EXPECT_NE(PosMgr::SharedPosMgr()->GetStopTrainPos(1), nullptr);
    PosMgr::Reset();
    PosMgr* pm = PosMgr::SharedPosMgr();
    // The downloaded file replaces the packed one as a whole instead of being merged with it, so
    // type 1 is gone.
    EXPECT_EQ(pm->GetStopTrainPos(1), nullptr);
    ASSERT_NE(pm->GetStopTrainPos(3), nullptr);
    EXPECT_EQ(pm->GetStopTrainPos(3)->body, engine::Vec2(8, 9));
    PosMgr::Reset();
    PosMgr::Reset();  // a second reset does nothing
}

TEST_F(PosMgrTest, PartResources) {
    PartResMgr* pr = PartResMgr::SharedPartResMgr();
    // An unknown id gives null, so the pointer is checked before its text is compared.
    ASSERT_NE(pr->GetPartRes(1), nullptr);
    EXPECT_STREQ(pr->GetPartRes(1), "part_body_1b.png");  // the later element wins
    EXPECT_STREQ(pr->GetPartRes(2), "wheel,big.png");     // split at the first comma
    EXPECT_STREQ(pr->GetPartRes(7), "7");                 // no comma: id and name are the text
    EXPECT_STREQ(pr->GetPartRes(9), "9");
    EXPECT_EQ(pr->GetPartRes(0), nullptr);  // the element starting with "," is skipped
    EXPECT_EQ(pr->GetPartRes(3), nullptr);
}

TEST_F(PosMgrTest, PartResourcesPreferTheDownloadedCopyAfterReset) {
    EXPECT_STREQ(PartResMgr::SharedPartResMgr()->GetPartRes(2), "wheel,big.png");
    root_.WriteDownloaded("ui/part_res.plist",
                          "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                          "<key>part_res</key><array><string>2,new_wheel.png</string></array>"
                          "</dict></plist>");
    // The call above has already loaded the packed list, so the new file takes effect only after
    // this reset.
    PartResMgr::Reset();
    EXPECT_STREQ(PartResMgr::SharedPartResMgr()->GetPartRes(2), "new_wheel.png");
    // Part 1 is listed in the packed file alone, so null shows that the two lists are not merged.
    EXPECT_EQ(PartResMgr::SharedPartResMgr()->GetPartRes(1), nullptr);
}

TEST_F(PosMgrTest, PartResourcesWithoutTheArrayAreEmpty) {
    root_.Write("ui/part_res.plist",
                "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                "<key>other</key><array><string>1,a.png</string></array></dict></plist>");
    // The file parses, but without the part_res key no element is loaded, and the lookup gives
    // null instead of failing.
    EXPECT_EQ(PartResMgr::SharedPartResMgr()->GetPartRes(1), nullptr);
}

}  // namespace
