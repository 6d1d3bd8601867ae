// The generated full data set: every file loads, every row has exactly the
// columns its row class reads, cells round-trip through the readers, and the
// cross references the game relies on hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "platform/Json.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

#include "StaticDataEnv.h"
#include "base/Log.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which then shows up as a parse error in Load.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Visitor for StaticVisitColumns that ignores the values and keeps the highest column index it is
// given. Starting at -1 makes a class that visits nothing come out as 0 columns.
struct MaxColumn {
    int max = -1;
    void Int(int col, int64_t) { max = std::max(max, col); }
    void Text(int col, const std::string&) { max = std::max(max, col); }
};

// Visits a default-constructed row, so no data file is needed. The width comes from the highest
// index and not from the number of visits: a class whose last column is 8 gives 9, even if it
// skips a column or visits them out of order.
template <class T>
int ColumnsOf() {
    T row;
    MaxColumn m;
    StaticVisitColumns(row, m);
    return m.max + 1;
}

// Compares a loaded row with its JSON row cell by cell.
struct CellCompare {
    // Borrowed from the parsed document, which has to outlive the comparison.
    const rapidjson::Value* row;
    std::string where;
    // Takes int64_t so that narrow and wide integer fields go through the same check. The type is
    // tested first because GetInt64 may not be called on another kind of value. A failed ASSERT
    // leaves only this call, so the remaining cells of the row are still compared. A cell such as
    // 3.9 fails here, although the reader would accept it and cut it to 3.
    void Int(int col, int64_t v) {
        const rapidjson::Value& c = (*row)[col];
        ASSERT_TRUE(c.IsInt64()) << where << " col " << col;
        EXPECT_EQ(v, c.GetInt64()) << where << " col " << col;
    }
    // A number in a text column fails here, where the reader would quietly turn it into an empty
    // string.
    void Text(int col, const std::string& v) {
        const rapidjson::Value& c = (*row)[col];
        ASSERT_TRUE(c.IsString()) << where << " col " << col;
        EXPECT_EQ(v, c.GetString()) << where << " col " << col;
    }
};

// The data is generated once for the whole suite into a temporary directory. Each test then points
// the resource root at it and calls StaticMgr::init() itself if it needs the loaded tables.
class GeneratedDataTest : public StaticDataEnv {
protected:
    // mkdtemp overwrites the X characters in place, so the template must be a writable array. dir_
    // is set before the generator runs, which lets the teardown remove the directory even when
    // generation fails.
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/static_gen_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        const std::string cmd =
            std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + dir_;
        // Any non-zero status fails the set-up, whether the interpreter is missing or the script
        // stops with an error.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() {
        // The error_code overload does not throw, so a directory that can't be removed does not
        // fail the run.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        StaticDataEnv::SetUp();
        // Set after the base set-up, so this root is the one in force when the test body calls
        // StaticMgr::init().
        engine::FileUtils::shared().setResourceRoot(dir_);
    }
    // Parses the file directly, without StaticMgr, which gives the tests a second view to hold the
    // loaded tables against. A parse error is reported but does not stop the caller: the document
    // then stays null, and an IsArray check catches it.
    static rapidjson::Document Load(const std::string& file) {
        rapidjson::Document d;
        d.Parse(ReadFile(dir_ + "/static_data/" + file).c_str());
        EXPECT_FALSE(d.HasParseError()) << file;
        return d;
    }
    // Pairs rows by position, so the table has to keep the order of the file and hold one entry
    // for each row, even where ids repeat. The sizes are compared first because the loop indexes
    // both sides with the same i.
    template <class T>
    static void ExpectRowsRoundTrip(const std::string& file, const std::vector<T*>& rows) {
        rapidjson::Document d = Load(file);
        ASSERT_TRUE(d.IsArray());
        ASSERT_EQ(rows.size(), d.Size()) << file;
        for (rapidjson::SizeType i = 0; i < d.Size(); ++i) {
            CellCompare cmp{&d[i], file + " row " + std::to_string(i)};
            StaticVisitColumns(*rows[i], cmp);
        }
    }
    static std::string dir_;
};
std::string GeneratedDataTest::dir_;

TEST_F(GeneratedDataTest, EveryFileLoadsWithRows) {
    // Must exist before init(), or the messages logged while loading would be missed.
    engine::LogCapture logs;
    StaticMgr::init();
    const auto report = StaticMgr::Shared()->GetLoadReport();
    // The 66 files with a row class, listed in the next test, plus StaticPos.js.
    ASSERT_EQ(report.size(), 67u);
    for (const auto& entry : report) EXPECT_GT(entry.second, 0u) << entry.first;
    // These substrings have to follow the wording of the loader's messages; after a rewording the
    // checks would pass without testing anything.
    EXPECT_FALSE(logs.contains("not found"));
    EXPECT_FALSE(logs.contains("does not parse"));
    EXPECT_FALSE(logs.contains("dropped"));
    // Stations and trains have lower bounds so that the data can grow, while the number of
    // provinces is fixed.
    EXPECT_GE(StaticMgr::GetStationVec()->Size(), 300u);
    EXPECT_GE(StaticMgr::GetTrainVec()->Size(), 40u);
    EXPECT_EQ(StaticMgr::GetProvinceVec()->Size(), 34u);
}

TEST_F(GeneratedDataTest, EveryRowHasExactlyTheColumnsOfItsClass) {
    // The macro ends in a comma, which is why the entries stand next to each other without one.
    // Each entry maps a file name to the width of its row class.
    const std::map<std::string, int> columns = {
#define C(file, cls) {file, ColumnsOf<cls>()},
        C("StaticGoods.js", StaticGoodsBean) C("StaticStation.js", StaticStationBean)
        C("StaticStationLevel.js", StaticStationLevelBean) C("StaticTrain.js", StaticTrainBean)
        C("StaticTrainLevel.js", StaticTrainLevelBean) C("StaticEvent.js", StaticEventBean)
        C("StaticPart.js", StaticPartBean) C("StaticProvince.js", StaticProvinceBean)
        C("StaticAllianceTaxes.js", StaticAllianceTaxesBean) C("StaticQuest.js", StaticQuestBean)
        C("StaticErrorDefine.js", StaticErrorDefineBean) C("StaticGuideDlg.js", StaticGuideDlgBean)
        C("StaticGuideUi.js", StaticGuideUiBean) C("StaticGuide.js", StaticGuideBean)
        C("StaticHalfPrice.js", StaticHalfPriceBean) C("StaticAward.js", StaticAwardBean)
        C("StaticSysOpen.js", StaticSysOpenBean) C("StaticSound.js", StaticSoundBean)
        C("StaticFreeGift.js", StaticFreeGiftBean) C("StaticCommodity.js", StaticCommodityBean)
        C("StaticCommodityIds.js", StaticCommodityIdsBean) C("StaticSystemAnnounce.js", StaticSystemAnnounceBean)
        C("StaticSevenDaysAward.js", StaticSevenDaysAwardBean) C("StaticPublicNotice.js", StaticPublicNoticeBean)
        C("StaticToplistScoreAward.js", StaticToplistScoreAwardBean) C("StaticCaptain.js", StaticCaptainBean)
        C("StaticCaptainSkill.js", StaticCaptainSkillBean) C("StaticCaptainSkillLevel.js", StaticCaptainSkillLevelBean)
        C("StaticCaptainSlot.js", StaticCaptainSlotBean) C("StaticInvest.js", StaticInvestBean)
        C("StaticTrainGroupCompose.js", StaticComposeBean) C("StaticFameStore.js", StaticFameStoreBean)
        C("StaticBlackmarket.js", StaticBlackmarketBean) C("StaticMuseumClient.js", StaticMuseumClientBean)
        C("StaticMuseumTrain.js", StaticMuseumTraintBean) C("StaticActiveRule.js", StaticActiveRulesBean)
        C("StaticProvinceNear.js", StaticProvinceNearBean) C("StaticSevenDays.js", StaticSevenDaysBean)
        C("StaticVip.js", StaticVipBean) C("StaticDailyCity.js", StaticDailyCityBean)
        C("StaticDailyCityAward.js", StaticDailyCityAwardBean) C("StaticDailyCityScore.js", StaticDailyCityScoreBean)
        C("StaticTransport.js", StaticTransportBean) C("StaticTransportAward.js", StaticTransportAwardBean)
        C("StaticMoneyScoreShop.js", StaticMoneyScoreShopBean) C("StaticAllianceDonate.js", StaticAllianceDonateBean)
        C("StaticAllianceStationFightStore.js", StaticAllianceStationFightStoreBean)
        C("StaticFightGroupShop.js", StaticFightGroupShopBean) C("StaticAllianceTaskTrain.js", StaticAllianceTaskTrainBean)
        C("StaticDiscountCoid.js", StaticDiscountCoidBean) C("StaticDiscountGoods.js", StaticDiscountGoodsBean)
        C("StaticCouponTrain.js", StaticCouponTrainBean) C("StaticTaskShop.js", StaticTaskShopBean)
        C("StaticTaskGiftShop.js", StaticTaskGiftShopBean)
        C("StaticAllianceStationFightAward.js", StaticAllianceStationFightAwardBean)
        C("StaticTrainGroupComposeMaterial.js", StaticTrainGroupComposeMaterialBean)
        C("StaticJinhuaLv.js", StaticJinhuaLvBean) C("StaticCelebrationShop.js", StaticCelebrationShopBean)
        C("StaticWorldCelebrationShop.js", StaticWorldCelebrationShopBean) C("StaticVipGift.js", StaticVipGiftBean)
        C("StaticRechargeShop.js", StaticRechargeShopBean) C("StaticAchieve.js", StaticAchieveBean)
        C("StaticAchieveCost.js", StaticAchieveCostBean) C("StaticAchieveRoom.js", StaticAchieveRoomBean)
        C("StaticTrainGrouptypeName.js", StaticTrainGrouptypeNameBean)
        C("StaticRechargeDailyShop.js", StaticRechargeDailyShopBean)
#undef C
    };
    // A file listed twice would collapse into one map entry and show up here as a smaller size.
    ASSERT_EQ(columns.size(), 66u);  // every file but StaticPos.js
    for (const std::string& file : StaticMgr::GetFileNames()) {
        rapidjson::Document d = Load(file);
        ASSERT_TRUE(d.IsArray()) << file;
        // This file has no row class: it holds four lists of points, each point a pair of values.
        if (file == "StaticPos.js") {
            ASSERT_EQ(d.Size(), 4u);
            for (const auto& list : d.GetArray())
                for (const auto& p : list.GetArray()) EXPECT_EQ(p.Size(), 2u);
            continue;
        }
        // at() throws for a file that is not in the map, so a file newly added to GetFileNames()
        // fails this test until it gets an entry above.
        const int n = columns.at(file);
        for (const auto& row : d.GetArray()) {
            ASSERT_TRUE(row.IsArray()) << file;
            // Equality matters because the readers are lenient: missing cells become defaults and
            // extra cells are ignored, so a row of the wrong width would load without complaint.
            ASSERT_EQ(static_cast<int>(row.Size()), n) << file;
        }
    }
}

TEST_F(GeneratedDataTest, CellsRoundTripThroughTheReaders) {
    StaticMgr::init();
    ExpectRowsRoundTrip("StaticTrain.js", StaticMgr::GetTrainVec()->GetVec());
    ExpectRowsRoundTrip("StaticStation.js", StaticMgr::GetStationVec()->GetVec());
    ExpectRowsRoundTrip("StaticGoods.js", StaticMgr::GetGoodsVec()->GetVec());
    ExpectRowsRoundTrip("StaticPart.js", StaticMgr::GetPartVec()->GetVec());
    ExpectRowsRoundTrip("StaticAward.js", StaticMgr::GetAwardVec()->GetVec());
    ExpectRowsRoundTrip("StaticCommodity.js", StaticMgr::GetCommodityKv()->GetVec());
    ExpectRowsRoundTrip("StaticProvinceNear.js", StaticMgr::GetProvinceNearVec()->GetVec());
    ExpectRowsRoundTrip("StaticAchieve.js", StaticMgr::GetAchieveKv()->GetVec());
    ExpectRowsRoundTrip("StaticVipGift.js", StaticMgr::GetVipGiftKv()->GetVec());
    ExpectRowsRoundTrip("StaticRechargeDailyShop.js", StaticMgr::GetRechargeDailyShopKv()->GetVec());
    // This getter and the next return a pointer to a plain vector rather than a keyed table, hence
    // the dereference.
    ExpectRowsRoundTrip("StaticPublicNotice.js", *StaticMgr::GetPublicNoticeVec());
    ExpectRowsRoundTrip("StaticWorldCelebrationShop.js", *StaticMgr::GetWorldCelebrationShopVec());
    ExpectRowsRoundTrip("StaticCaptain.js", StaticMgr::GetCaptainVec()->GetVec());
}

// What the rest of the game looks up in these tables.
TEST_F(GeneratedDataTest, CrossReferencesHold) {
    StaticMgr::init();
    std::set<int> stationIds;
    for (StaticStationBean* s : StaticMgr::GetStationVec()->GetVec()) {
        // insert() reports false in second when the id is already there, so a duplicate station id
        // fails.
        EXPECT_TRUE(stationIds.insert(s->StationID).second) << s->StationID;
        // Station ids travel as short in the network messages, as the casts in the tutorial test
        // show, so they have to stay within that range.
        EXPECT_LT(s->StationID, 32767);
        EXPECT_NE(StaticMgr::GetProvince(s->ProvinceID), nullptr) << s->Name;
        EXPECT_GE(s->StationClass, 1);
        EXPECT_LE(s->StationClass, 4);
        // The bounds are strict, so a coordinate left at its default of 0 fails as well.
        EXPECT_TRUE(s->MapX > 0 && s->MapX < 27168 && s->MapY > 0 && s->MapY < 5550) << s->Name;
        // Compares two conditions for equality: a station has a special price exactly when it has
        // a foreign flag, and either one without the other is an error.
        EXPECT_EQ(s->SpecialPrice > 0, !s->ForeignFlag.empty()) << s->Name;
    }
    for (StaticProvinceBean* p : StaticMgr::GetProvinceVec()->GetVec()) {
        // A set drops repeats, so a size of 3 proves that the three start stations differ.
        std::set<int> start;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(StaticMgr::GetStation(p->StartStationID[i]), nullptr) << p->Name;
            start.insert(p->StartStationID[i]);
        }
        EXPECT_EQ(start.size(), 3u) << p->Name;
        StaticProvinceNearBean* near = StaticMgr::GetProvinceNear(p->ProvinceID);
        ASSERT_NE(near, nullptr);
        for (int n : near->NearProvinceID) {
            // Entries of 0 or below name no neighbour and are skipped.
            if (n > 0) {
                EXPECT_NE(StaticMgr::GetProvince(n), nullptr);
            }
        }
    }
    for (StaticTrainBean* t : StaticMgr::GetTrainVec()->GetVec()) {
        // A part id of 0 or below means the train has no such part. Any other id must exist, and
        // the part must name this same train type in return.
        for (int part : {t->BodyPartID, t->EnginePartID, t->HeadPartID, t->BlueprintPartID}) {
            if (part > 0) {
                ASSERT_NE(StaticMgr::GetPart(part), nullptr);
                EXPECT_EQ(StaticMgr::GetPart(part)->TrainTypeID, t->TrainTypeID);
            }
        }
        // Declared inside the loop so that it is empty for each train; a name left over from the
        // train before could otherwise hide a missing one.
        std::string group;
        StaticMgr::GetTrainGrouptypeName(t->AchieveSeries, group);
        EXPECT_FALSE(group.empty()) << t->Name;
        EXPECT_NE(StaticMgr::GetAchieveKv()->Get(t->AchieveSeries), nullptr);
    }
    // The tutorial's fleet and goods, and its chain from step 1.
    for (int type : {5, 10, 1}) EXPECT_NE(StaticMgr::GetTrain(type), nullptr);
    for (int goods : {3, 17}) EXPECT_NE(StaticMgr::GetGoods(goods), nullptr);
    int steps = 0;
    // Follows NextGuideID from step 1 until it is 0. The cap of 100 keeps a chain that loops back
    // on itself from running for ever, and the EXPECT_LT after the loop then reports it. At least
    // 10 steps are required, so a chain that breaks off early fails too.
    for (StaticGuideBean* g = StaticMgr::GetGuide(1); g && steps < 100;
         g = g->NextGuideID ? StaticMgr::GetGuide(g->NextGuideID) : nullptr) {
        ++steps;
        EXPECT_EQ(g->GuideType, 0);
        EXPECT_NE(StaticMgr::GetGuideDlg(g->DlgID), nullptr);
        if (g->UiID1) {
            EXPECT_NE(StaticMgr::GetGuideUi(g->UiID1), nullptr);
        }
    }
    EXPECT_GE(steps, 10);
    EXPECT_LT(steps, 100);
    for (int id = 0; id < 28; ++id) EXPECT_NE(StaticMgr::GetSound(id), nullptr) << id;
    for (int code : {100, 101, 102, 109, 1012, 1301, 3802, 3814, 3815, 4303})
        EXPECT_NE(StaticMgr::GetError(code), nullptr) << code;
    for (int coid = 14; coid <= 78; ++coid) EXPECT_NE(StaticMgr::GetCommodity(coid), nullptr) << coid;
    for (int coid : {212, 250, 251, 333, 334, 335, 336, 337}) EXPECT_NE(StaticMgr::GetCommodity(coid), nullptr);
    for (int group = 1; group <= 5; ++group) EXPECT_NE(StaticMgr::GetInvest(group), nullptr);
    EXPECT_NE(StaticMgr::GetCaptainSkillLevel(2, 3), nullptr);
    // BagType decides what ItemTypeID refers to: a train for 1, a part for 3. Awards with another
    // bag type are not looked up here.
    for (StaticAwardBean* a : StaticMgr::GetAwardVec()->GetVec()) {
        if (a->BagType == 1) {
            EXPECT_NE(StaticMgr::GetTrain(a->ItemTypeID), nullptr);
        }
        if (a->BagType == 3) {
            EXPECT_NE(StaticMgr::GetPart(a->ItemTypeID), nullptr);
        }
    }
    // Every award group named by a quest has rows.
    rapidjson::Document quests = Load("StaticQuest.js");
    // Reads the raw rows, where cell 0 is the quest id and cell 16 the award group. This also
    // proves that each id in the file can be found through GetQuest.
    for (const auto& q : quests.GetArray()) {
        EXPECT_NE(StaticMgr::GetQuest(q[0].GetInt()), nullptr);
        EXPECT_FALSE(StaticMgr::GetAwardVecByGroupId(q[16].GetInt())->Empty()) << q[0].GetInt();
    }
    // Guards the 64-bit path: read as a 32-bit column, the target would be clamped to INT32_MAX
    // and this strict comparison would fail.
    EXPECT_GT(StaticMgr::GetQuest(2001)->Target, int64_t(INT32_MAX));
}

// The ids and columns the shop, museum, driver and event screens name.
TEST_F(GeneratedDataTest, ScreensFindTheRowsTheyName) {
    StaticMgr::init();
    // Shop tabs, gift packs, investment plans, cards and tickets.
    std::vector<int> coids = {1,   11,  12,  13,  180, 181, 212, 219, 220, 221, 222,
                              226, 227, 250, 251, 261, 262, 263, 324, 325, 326};
    for (int c = 101; c <= 104; ++c) coids.push_back(c);
    for (int c = 138; c <= 145; ++c) coids.push_back(c);
    for (int c : coids) EXPECT_NE(StaticMgr::GetCommodity(c), nullptr) << c;
    // find() returns 0 only if the name begins with the text, so this is a prefix check.
    for (int c : {1, 11, 12, 13}) EXPECT_EQ(StaticMgr::GetCommodity(c)->Name.find("金币"), 0u) << c;
    // Ties the ticket number to the commodity id: ticket 1 is 333 and must be named "1折券", ticket
    // 5 is 337.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(StaticMgr::GetCommodity(332 + n)->Name, std::to_string(n) + "折券");
    // Half-price offers are gem products.
    int halfPrice = 0;
    for (int c = 138; c <= 145; ++c) {
        if (StaticHalfPriceBean* h = StaticMgr::GetHalfPrice(c)) {
            ++halfPrice;
            EXPECT_GT(h->Times, 0) << c;
        }
    }
    EXPECT_GT(halfPrice, 0);

    // Discount shop: every goods of category 12 has its row and a discounted
    // commodity per ticket type.
    int discountGoods = 0;
    for (StaticCommodityBean* c : StaticMgr::GetCommodityKv()->GetVec()) {
        // Kind 11 is sold as a part, reached in two steps: the commodity id gives a row in the
        // commodity ids table, whose ItemID is the part. The first step is asserted because the
        // second dereferences it.
        if (c->Kind == 11) {
            EXPECT_GT(c->GemMarketFlag, 0);
            ASSERT_NE(StaticMgr::GetCommodityIds(c->Coid), nullptr) << c->Coid;
            EXPECT_NE(StaticMgr::GetPart(StaticMgr::GetCommodityIds(c->Coid)->ItemID), nullptr) << c->Coid;
        }
        if (c->Kind != 12) continue;
        ++discountGoods;
        StaticDiscountGoodsBean* g = StaticMgr::GetDiscountGoodsKV()->Get(c->Coid);
        ASSERT_NE(g, nullptr) << c->Coid;
        EXPECT_EQ(g->Col2, 1);
        EXPECT_NE(StaticMgr::GetTrain(g->Col3), nullptr) << c->Coid;
        for (int ticket = 1; ticket <= 5; ++ticket) {
            // getDcoid turns the base commodity and a ticket type from 1 to 5 into the id of the
            // discounted commodity, which must exist and cost strictly less.
            StaticCommodityBean* paid = StaticMgr::GetCommodity(StaticMgr::getDcoid(c->Coid, ticket));
            ASSERT_NE(paid, nullptr) << c->Coid << " ticket " << ticket;
            EXPECT_LT(paid->Price, c->Price);
        }
    }
    EXPECT_GT(discountGoods, 0);

    // Driver classes 1 to 3, with their starting slots; re-roll prices.
    for (int cls = 1; cls <= 3; ++cls) {
        ASSERT_NE(StaticMgr::GetCapTain(cls), nullptr) << cls;
        EXPECT_EQ(StaticMgr::GetCapTain(cls)->Col2, cls);
        EXPECT_GT(StaticMgr::GetCapTain(cls)->Wage, 0);
    }
    for (StaticCaptainSkillBean* k : StaticMgr::GetCaptainSkillVec()->GetVec()) {
        for (int price : {k->Col2, k->Col3, k->Col4, k->Col5, k->Col6}) EXPECT_GT(price, 0) << k->Name;
    }

    // Museum stands chain to a stand of the same hall.
    for (const auto& group : *StaticMgr::GetMuseumElement()) {
        for (StaticMuseumTraintBean* stand : group.second->GetVec()) {
            EXPECT_NE(StaticMgr::GetTrain(stand->TrainTypeID), nullptr);
            // Col4 names the next stand, and 0 ends the chain.
            if (stand->Col4 == 0) continue;
            // Stand ids are split by decimal digits. For 203004, dividing by 100000 gives hall 2,
            // dividing by 1000 gives group 203, and the remainder 4 is the key within that group.
            // The link may change group but must stay in the hall.
            EXPECT_EQ(stand->Col4 / 100000, stand->SlotID / 100000);
            const auto* next = StaticMgr::GetMuseumElement(stand->Col4 / 1000);
            ASSERT_NE(next, nullptr) << stand->SlotID;
            EXPECT_NE(next->Get(stand->Col4 % 1000), nullptr) << stand->SlotID;
        }
    }
    for (StaticAchieveBean* a : StaticMgr::GetAchieveKv()->GetVec()) {
        EXPECT_NE(StaticMgr::GetAchieveRoomKv()->Get(a->Col2), nullptr) << a->Series;
    }

    // Shops whose every offer is a train.
    auto firstAwardIsTrain = [](int group) {
        const auto* awards = StaticMgr::GetAwardVecByGroupId(group);
        return !awards->Empty() && awards->At(0)->BagType == 1 && StaticMgr::GetTrain(awards->At(0)->ItemTypeID);
    };
    for (StaticFightGroupShopBean* r : StaticMgr::GetFightGroupShopKV()->GetVec()) EXPECT_TRUE(firstAwardIsTrain(r->AwardGroupID)) << r->ID;
    for (StaticAllianceStationFightStoreBean* r : StaticMgr::GetAllianceStationFightStoreKV()->GetVec())
        EXPECT_TRUE(firstAwardIsTrain(r->AwardGroup)) << r->ID;
    // Column 8 of a train award is its group level (at most 6), else 0.
    for (StaticAwardBean* a : StaticMgr::GetAwardVec()->GetVec()) {
        EXPECT_GE(a->Col8, 0);
        // For anything but a train both bounds are 0, so the column must be exactly 0.
        EXPECT_LE(a->Col8, a->BagType == 1 ? 6 : 0);
    }

    // The transport event's two missions and their awards.
    for (int key : {1, 2}) {
        ASSERT_NE(StaticMgr::GetTransport(key), nullptr);
        EXPECT_GT(StaticMgr::GetTransport(key)->TrainTypeID, 0);
        EXPECT_NE(StaticMgr::GetStation(StaticMgr::GetTransport(key)->StartStationID), nullptr);
        const auto* awards = StaticMgr::GetTransportAwardKV(key);
        ASSERT_NE(awards, nullptr);
        // Col3 of a transport award is the award group it pays out, and that group must have rows.
        for (StaticTransportAwardBean* a : awards->GetVec()) {
            EXPECT_GT(a->Col1, 0);
            EXPECT_FALSE(StaticMgr::GetAwardVecByGroupId(a->Col3)->Empty());
        }
    }

    // Every rule page a screen opens has its text: the rule pop-ups and
    // pages (1 to 30), the celebration contests (31, 32), the train card
    // and upgrades (33, 34), the shop (36), the fight team (37) and the
    // drivers (38, 39).
    for (int id : {1, 2, 3, 4, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39}) {
        ASSERT_NE(StaticMgr::GetActiveRules(id), nullptr) << "rule " << id;
        EXPECT_FALSE(StaticMgr::GetActiveRules(id)->Text.empty()) << "rule " << id;
    }
}

}  // namespace

// Both trips the forced tutorial plays earn in every province a new player
// can start in: the batch of each trip counts towards the income of every
// tutorial train standing at its first city, and the income is above the
// running cost.
TEST_F(GeneratedDataTest, TheTutorialTripsEarnInEveryStartProvince) {
    StaticMgr::init();
    // The loops below are written for four trains and two goods, so a change in these lengths has
    // to stop the test before it indexes the arrays.
    ASSERT_EQ(TrainGuide::_iaryOriTrainLen, 4);
    ASSERT_EQ(TrainGuide::_iaryOriGoodsLen, 2);
    // Train i stands at this city (0 first, 1 second, 2 third) of the province.
    const int trainCity[4] = {1, 0, 2, 0};
    for (StaticProvinceBean* p : StaticMgr::GetProvinceVec()->GetVec()) {
        const int city[3] = {p->StartStationID[0], p->StartStationID[1], p->StartStationID[2]};
        // Without all three start cities a province can't host the tutorial layout, so it is
        // passed over.
        if (city[0] == 0 || city[1] == 0 || city[2] == 0) continue;
        // Batch 0 goes from the first city to the second, batch 1 back.
        for (int trip = 0; trip < 2; ++trip) {
            // Trip 0 runs from city[0] to city[1], and trip 1 from city[1] to city[0].
            const int from = city[trip], to = city[1 - trip];
            for (int t = 0; t < 4; ++t) {
                // The trip number is also the index of the city it leaves from, so it can be
                // compared with the train's city directly.
                if (trainCity[t] != trip) continue;
                SCOPED_TRACE(p->Name + " trip " + std::to_string(trip) + " train " + std::to_string(t));
                auto* item = new CGItemListElement();
                item->SetInBagID(static_cast<short>(t));
                auto* element = new CGItemListElementTrain();
                element->SetTrainTypeID(static_cast<short>(TrainGuide::_iaryOriTrain[t]));
                element->SetSrcStationID(static_cast<short>(from));
                // The trip has to pay with all four levels at 1.
                element->SetSpeedLevel(1);
                element->SetRangeLevel(1);
                element->SetWeightLevel(1);
                element->SetPowerLevel(1);
                element->SetInService(1);
                TrainData train(item, element);
                CGGoodsListElement e;
                // The trip number serves as the batch id and also picks the goods type from the
                // tutorial list.
                e.SetGoodsID(trip);
                e.SetGoodsTypeID(static_cast<short>(TrainGuide::_iaryOriGoods[trip]));
                e.SetBeginStationID(static_cast<short>(from));
                e.SetEndStationID(static_cast<short>(to));
                auto* batch = new GoodsData(&e);
                // A refused batch stays with the caller and is deleted here; after a result of 1
                // the train holds it, so it must not be deleted.
                if (train.LoadGoods(batch) != 1) {  // a train the batch does not fit takes no part
                    delete batch;
                    continue;
                }
                // The route, departure station first, is set before the income and the cost are
                // asked for.
                train.SetTransferStationArray({from, to});
                const int64_t income = train.IncomeThisDepartToStation(to);
                const int64_t cost = train.RunCost();
                // Checked apart from the profit, so that a batch which earns nothing can be told
                // from a trip whose running cost is too high.
                EXPECT_GT(income, 0);
                EXPECT_GT(income - cost, 0) << "income " << income << " cost " << cost;
            }
        }
    }
}
