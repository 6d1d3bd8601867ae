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

#include <rapidjson/document.h>

#include "StaticDataEnv.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct MaxColumn {
    int max = -1;
    void Int(int col, int64_t) { max = std::max(max, col); }
    void Text(int col, const std::string&) { max = std::max(max, col); }
};

template <class T>
int ColumnsOf() {
    T row;
    MaxColumn m;
    StaticVisitColumns(row, m);
    return m.max + 1;
}

// Compares a loaded row with its JSON row cell by cell.
struct CellCompare {
    const rapidjson::Value* row;
    std::string where;
    void Int(int col, int64_t v) {
        const rapidjson::Value& c = (*row)[col];
        ASSERT_TRUE(c.IsInt64()) << where << " col " << col;
        EXPECT_EQ(v, c.GetInt64()) << where << " col " << col;
    }
    void Text(int col, const std::string& v) {
        const rapidjson::Value& c = (*row)[col];
        ASSERT_TRUE(c.IsString()) << where << " col " << col;
        EXPECT_EQ(v, c.GetString()) << where << " col " << col;
    }
};

class GeneratedDataTest : public StaticDataEnv {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/static_gen_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        const std::string cmd =
            std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + dir_;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        StaticDataEnv::SetUp();
        engine::FileUtils::shared().setResourceRoot(dir_);
    }
    static rapidjson::Document Load(const std::string& file) {
        rapidjson::Document d;
        d.Parse(ReadFile(dir_ + "/static_data/" + file).c_str());
        EXPECT_FALSE(d.HasParseError()) << file;
        return d;
    }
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
    engine::LogCapture logs;
    StaticMgr::init();
    const auto report = StaticMgr::Shared()->GetLoadReport();
    ASSERT_EQ(report.size(), 67u);
    for (const auto& entry : report) EXPECT_GT(entry.second, 0u) << entry.first;
    EXPECT_FALSE(logs.contains("not found"));
    EXPECT_FALSE(logs.contains("does not parse"));
    EXPECT_FALSE(logs.contains("dropped"));
    EXPECT_GE(StaticMgr::GetStationVec()->Size(), 300u);
    EXPECT_GE(StaticMgr::GetTrainVec()->Size(), 40u);
    EXPECT_EQ(StaticMgr::GetProvinceVec()->Size(), 34u);
}

TEST_F(GeneratedDataTest, EveryRowHasExactlyTheColumnsOfItsClass) {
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
    ASSERT_EQ(columns.size(), 66u);  // every file but StaticPos.js
    for (const std::string& file : StaticMgr::GetFileNames()) {
        rapidjson::Document d = Load(file);
        ASSERT_TRUE(d.IsArray()) << file;
        if (file == "StaticPos.js") {
            ASSERT_EQ(d.Size(), 4u);
            for (const auto& list : d.GetArray())
                for (const auto& p : list.GetArray()) EXPECT_EQ(p.Size(), 2u);
            continue;
        }
        const int n = columns.at(file);
        for (const auto& row : d.GetArray()) {
            ASSERT_TRUE(row.IsArray()) << file;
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
    ExpectRowsRoundTrip("StaticPublicNotice.js", *StaticMgr::GetPublicNoticeVec());
    ExpectRowsRoundTrip("StaticWorldCelebrationShop.js", *StaticMgr::GetWorldCelebrationShopVec());
    ExpectRowsRoundTrip("StaticCaptain.js", StaticMgr::GetCaptainVec()->GetVec());
}

// What the rest of the game looks up in these tables.
TEST_F(GeneratedDataTest, CrossReferencesHold) {
    StaticMgr::init();
    std::set<int> stationIds;
    for (StaticStationBean* s : StaticMgr::GetStationVec()->GetVec()) {
        EXPECT_TRUE(stationIds.insert(s->StationID).second) << s->StationID;
        EXPECT_LT(s->StationID, 32767);
        EXPECT_NE(StaticMgr::GetProvince(s->ProvinceID), nullptr) << s->Name;
        EXPECT_GE(s->StationClass, 1);
        EXPECT_LE(s->StationClass, 4);
        EXPECT_TRUE(s->MapX > 0 && s->MapX < 27168 && s->MapY > 0 && s->MapY < 5550) << s->Name;
        EXPECT_EQ(s->SpecialPrice > 0, !s->ForeignFlag.empty()) << s->Name;
    }
    for (StaticProvinceBean* p : StaticMgr::GetProvinceVec()->GetVec()) {
        std::set<int> start;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(StaticMgr::GetStation(p->StartStationID[i]), nullptr) << p->Name;
            start.insert(p->StartStationID[i]);
        }
        EXPECT_EQ(start.size(), 3u) << p->Name;
        StaticProvinceNearBean* near = StaticMgr::GetProvinceNear(p->ProvinceID);
        ASSERT_NE(near, nullptr);
        for (int n : near->NearProvinceID) {
            if (n > 0) {
                EXPECT_NE(StaticMgr::GetProvince(n), nullptr);
            }
        }
    }
    for (StaticTrainBean* t : StaticMgr::GetTrainVec()->GetVec()) {
        for (int part : {t->BodyPartID, t->EnginePartID, t->HeadPartID, t->BlueprintPartID}) {
            if (part > 0) {
                ASSERT_NE(StaticMgr::GetPart(part), nullptr);
                EXPECT_EQ(StaticMgr::GetPart(part)->TrainTypeID, t->TrainTypeID);
            }
        }
        std::string group;
        StaticMgr::GetTrainGrouptypeName(t->AchieveSeries, group);
        EXPECT_FALSE(group.empty()) << t->Name;
        EXPECT_NE(StaticMgr::GetAchieveKv()->Get(t->AchieveSeries), nullptr);
    }
    // The tutorial's fleet and goods, and its chain from step 1.
    for (int type : {5, 10, 1}) EXPECT_NE(StaticMgr::GetTrain(type), nullptr);
    for (int goods : {3, 17}) EXPECT_NE(StaticMgr::GetGoods(goods), nullptr);
    int steps = 0;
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
    for (const auto& q : quests.GetArray()) {
        EXPECT_NE(StaticMgr::GetQuest(q[0].GetInt()), nullptr);
        EXPECT_FALSE(StaticMgr::GetAwardVecByGroupId(q[16].GetInt())->Empty()) << q[0].GetInt();
    }
    EXPECT_GT(StaticMgr::GetQuest(2001)->Target, int64_t(INT32_MAX));
}

}  // namespace
