/*
 * Checks the game rules computed by Func (prices, distances, travel times, driver rights, level
 * tables) and the company worth built on them. The fixture writes small static tables, loads them,
 * freezes the clock and installs a new player, so expected values can be worked out by hand from
 * the rows. Tests then change the player through its message objects and call the formulas again,
 * which read that state through g_pGamePlayer. The player pointer, the clock and the distance
 * cache outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "UtilTestSupport.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/CompanyReportData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "scene/Node.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using utiltest::Row;
using utiltest::Table;

// Frozen server time in milliseconds; tests express departure, arrival and end times as offsets
// from it.
const int64_t kNow = 1700000000000LL;

// Stations: id, grade (4), map x (5), map y (6), population (7), price flag (10).
std::string Stations() {
    // Stations 6 and 7 lie 60 and 80 apart, so their distance is 100; 5 and 9 lie 3 and 4 apart,
    // so 5. Id 999 must stay without a row, because tests use it as the unknown station.
    return Table({
        Row({{0, "1"}, {4, "1"}, {7, "0"}}),
        Row({{0, "2"}, {4, "1"}, {7, "100"}}),
        Row({{0, "3"}, {4, "3"}, {7, "100"}}),
        Row({{0, "4"}, {4, "3"}, {7, "100"}, {10, "1"}}),
        Row({{0, "5"}, {4, "2"}, {5, "0"}, {6, "0"}, {7, "100"}, {10, "1"}}),
        Row({{0, "6"}, {5, "0"}, {6, "0"}}),
        Row({{0, "7"}, {5, "60"}, {6, "80"}}),
        Row({{0, "9"}, {5, "3"}, {6, "4"}}),
        Row({{0, "11"}, {4, "1"}, {7, "123"}}),
    });
}

// Train types: id, speed (7), seats (10, 11), level-band flags (17..28), part (29).
std::string Trains() {
    // The band flags feed GetLevelTrainNum. Type 13 has 0 in column 17 and 2 in column 18, which
    // shows that a flag of 2 counts as set. Part 51 must have no row in StaticPart.
    return Table({
        Row({{0, "10"}, {7, "100"}, {10, "203"}, {17, "1"}, {18, "1"}, {28, "1"}, {29, "50"}}),
        Row({{0, "12"}, {7, "100"}, {17, "1"}, {19, "1"}, {29, "51"}}),
        Row({{0, "13"}, {7, "100"}, {17, "0"}, {18, "2"}, {29, "999"}}),
    });
}

// Gives a test loaded tables, a fixed clock and a player that owns nothing yet. The Add helpers
// hand their objects to player_ and return the pointer, so a test can change fields afterwards.
class Formula : public ::testing::Test {
protected:
    void SetUp() override {
        root_.Write("static_data/StaticStation.js", Stations());
        root_.Write("static_data/StaticTrain.js", Trains());
        root_.Write("static_data/StaticTrainLevel.js", Table({Row({{0, "1"}, {2, "1000"}})}));
        root_.Write("static_data/StaticPart.js", Table({Row({{0, "50"}, {6, "9"}}), Row({{0, "52"}, {6, "1"}})}));
        root_.Write("static_data/StaticProvince.js",
                    Table({Row({{0, "1"}, {1, "\"p1\""}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}}),
                           Row({{0, "2"}, {1, "\"p2\""}, {2, "5"}, {3, "6"}, {4, "7"}, {5, "8"}})}));
        root_.Write("static_data/StaticSysOpen.js",
                    Table({Row({{0, "1"}, {1, "5"}, {2, "\"A\""}}), Row({{0, "2"}, {1, "6"}, {2, "\"B\""}}),
                           Row({{0, "3"}, {1, "5"}, {2, "\"C\""}})}));
        // Skill 4 (run time) level 1 gives 2000 / 100 = 20 percent points.
        root_.Write("static_data/StaticCaptainSkillLevel.js", Table({Row({{0, "4001"}, {2, "2000"}})}));
        root_.LoadStatic();
        // The distance cache is static and keyed by station ids, so old entries would answer in
        // place of this test's rows.
        Func::sm_mapStationDistance.clear();
        Func::SetTestNow(kNow);
        player_ = new GamePlayer();
        g_pGamePlayer = player_;
        info_ = new CGPlayerInfoNotice();
        player_->SetPlayerInfo(info_);
    }
    // The views go first: main_ is released and the director dropped while g_pGamePlayer still
    // points to a live player. The global is cleared before the player's release, so it does not
    // dangle into the next test.
    void TearDown() override {
        if (main_ != nullptr) main_->release();
        engine::Director::shared().reset();
        g_pGamePlayer = nullptr;
        player_->release();
        Func::ClearTestNow();
        Func::sm_mapStationDistance.clear();
    }

    StationData* AddStation(int id, int level) {
        CGStationListElement e;
        e.SetStationID(static_cast<short>(id));
        e.SetLevel(static_cast<short>(level));
        StationData* s = new StationData(&e);
        player_->AddStationData(s);
        return s;
    }
    // A train of type 10 at speed level 1, in-bag id 3, on the route 6 -> 7 (100).
    TrainData* AddTrain(int inBagId = 3, int type = 10) {
        // A driver refers to a train by this bag id, while the type id selects the StaticTrain
        // row.
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(static_cast<short>(inBagId));
        CGItemListElementTrain* t = new CGItemListElementTrain();
        t->SetTrainTypeID(static_cast<short>(type));
        t->SetSpeedLevel(1);
        TrainData* train = new TrainData(item, t);
        train->SetTransferStationArray({6, 7});
        player_->AddTrainData(train);
        return train;
    }
    // A working driver, in-bag id 7, on train 3, favourite type 10, with the
    // run-time skill at level 1, until 10 s from now, on a two-stop route.
    CaptainData* AddCaptain(int inBagId = 7, int trainId = 3, int dream = 10) {
        // The defaults match those of AddTrain, so calling both helpers puts the driver on a train
        // of his favourite type.
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(static_cast<short>(inBagId));
        CGItemListElementCaptain* c = new CGItemListElementCaptain();
        c->SetTrainID(static_cast<short>(trainId));
        c->SetDream(static_cast<short>(dream));
        c->SetIsWork(1);
        c->SetWorkdt(static_cast<double>(kNow + 10000));
        c->SetSlot0(CaptainSkillIndex_RunTime);
        c->SetLevle0(1);
        CaptainData* captain = new CaptainData(item, c);
        captain->getCwe() = {6, 7};
        player_->AddCaptainData(captain);
        return captain;
    }

    utiltest::TempResourceRoot root_;
    GamePlayer* player_ = nullptr;
    // Handed to player_ in SetUp and not deleted by the fixture; kept so tests can change gold and
    // limits.
    CGPlayerInfoNotice* info_ = nullptr;
    Main* main_ = nullptr;
};

// The price is grade * (1000 + 100 * population): station 11 gives 1000 + 12300 = 13300, and
// station 3 gives 3 * 11000 = 33000. The price flag multiplies this by 6 at grade 3 (198000) and
// by 3 at grade 2 (66000). An unknown id costs 0.
TEST_F(Formula, StationPrices) {
    struct Case {
        int id;
        int gold;
    } const cases[] = {{1, 1000}, {2, 11000}, {3, 33000}, {4, 198000}, {5, 66000}, {11, 13300}, {999, 0}};
    for (const Case& c : cases) EXPECT_EQ(Func::GetBuyStationGold(c.id), c.gold) << c.id;
}

TEST_F(Formula, OwnedStationSaleAndUpgrade) {
    EXPECT_EQ(Func::GetStationSoldGold(2), -1);
    EXPECT_EQ(Func::GetStationUpgradeMoney(2), -1);
    StationData* s = AddStation(2, 1);
    const int g = 11000;
    EXPECT_EQ(Func::GetStationSoldGold(2), g / 2);
    EXPECT_EQ(Func::GetStationUpgradeMoney(2), 2 * g);
    // The sale value is g times the level times 0.5, 0.5, 1, 1 and 1.5 for levels 1 to 5. Level 5
    // gives 11000 * 5 * 1.5 = 82500.
    struct Case {
        int level;
        int sold;
    } const cases[] = {{1, g / 2}, {2, g}, {3, 3 * g}, {4, 4 * g}, {5, 82500}};
    for (const Case& c : cases) {
        s->GetSle()->SetLevel(static_cast<short>(c.level));
        EXPECT_EQ(Func::GetStationSoldGold(2), c.sold) << c.level;
        EXPECT_EQ(Func::GetStationUpgradeMoney(2), static_cast<int64_t>(g) + g * c.level) << c.level;
    }
    EXPECT_EQ(Func::GetFreshTokenUse(2), 2);
    EXPECT_EQ(Func::GetFreshTokenUse(999), 1000);
    EXPECT_EQ(Func::GetLevelStationNum(0), 5);
    EXPECT_EQ(Func::GetLevelStationNum(7), 8);
}

TEST_F(Formula, CompanyWorthIsCashPlusTheSaleValueOfItsStations) {
    CompanyReportData* report = player_->GetCrd();
    ASSERT_NE(report, nullptr);
    info_->SetGold(1000000.0);
    EXPECT_EQ(report->GetAllAssetValue(), 1000000);
    AddStation(2, 1);    // sells for 5500
    AddStation(3, 2);    // 33000 a level, level 2: 33000
    AddStation(999, 3);  // no city row: worth nothing
    EXPECT_EQ(report->GetAllAssetValue(), 1038500);
    std::string text, expected;
    report->GetAllAsset(text);
    Func::formatToE(1038500, expected);
    EXPECT_EQ(text, expected);

    // A player that is not the current one is valued from its own stations.
    GamePlayer* other = new GamePlayer();
    // This player is not installed in g_pGamePlayer, so the report has to use its own list.
    // Station 2 at level 2 sells for 11000.
    CGPlayerInfoNotice* otherInfo = new CGPlayerInfoNotice();
    otherInfo->SetGold(std::nan(""));  // broken cash counts as none
    other->SetPlayerInfo(otherInfo);
    CGStationListElement e;
    e.SetStationID(2);
    e.SetLevel(2);
    other->AddStationData(new StationData(&e));
    EXPECT_EQ(other->GetCrd()->GetAllAssetValue(), 11000);
    other->release();
    EXPECT_EQ(g_pGamePlayer, player_);

    info_->SetGold(-2000000.0);  // in debt
    EXPECT_EQ(report->GetAllAssetValue(), -2000000 + 38500);
}

// The key puts the larger id first, so 5 to 9 and 9 to 5 both use "9_5" and the map holds one
// entry.
TEST_F(Formula, DistancesShareOneCacheEntryPerPair) {
    EXPECT_EQ(Func::GetStationDistanceByID(5, 9), 5.0);
    EXPECT_EQ(Func::GetStationDistanceByID(9, 5), 5.0);
    ASSERT_EQ(Func::sm_mapStationDistance.size(), 1u);
    EXPECT_EQ(Func::sm_mapStationDistance.begin()->first, "9_5");
    // The cache answers even when the rows change.
    Func::sm_mapStationDistance["9_5"] = 42;
    EXPECT_EQ(Func::GetStationDistanceByID(5, 9), 42.0);
    EXPECT_EQ(Func::GetStationDistanceByID(6, 6), 0.0);
    EXPECT_EQ(Func::GetStationDistanceByID(6, 7), 100.0);
    StaticStationBean a, b;
    a.MapX = 1;
    b.MapX = 2;
    b.MapY = 2;
    EXPECT_EQ(Func::GetStationDistanceByBean(a, b), 2.0);  // sqrt(5) truncated
}

// A failed lookup must not be stored, or the cached 0 would go on answering for that pair.
TEST_F(Formula, UnknownStationDistanceIsZeroAndNotCached) {
    engine::LogCapture capture;
    EXPECT_EQ(Func::GetStationDistanceByID(5, 999), 0.0);
    EXPECT_TRUE(Func::sm_mapStationDistance.empty());
    EXPECT_TRUE(capture.contains("unknown station"));
}

// Columns 2 to 5 of a province row hold four ids, here 1 to 4 and 5 to 8. The three arguments must
// share one row; order and repeats do not matter, but 1, 5, 6 spans both rows and gives null.
TEST_F(Formula, StartProvinceHoldsAllThree) {
    StaticProvinceBean* p = Func::GetStartProvince(1, 3, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ProvinceID, 1);
    ASSERT_NE(Func::GetStartProvince(8, 6, 6), nullptr);
    EXPECT_EQ(Func::GetStartProvince(8, 6, 6)->ProvinceID, 2);
    EXPECT_EQ(Func::GetStartProvince(1, 5, 6), nullptr);
}

// The direction runs from the second point to the first, in radians that do not go negative: (1,
// -1) seen from the origin gives 7 pi / 4, not -pi / 4.
TEST_F(Formula, Angles) {
    struct Case {
        double x1, y1, x2, y2, angle;
    } const cases[] = {
        {0, 5, 0, 0, M_PI / 2},  {0, -5, 0, 0, M_PI / 2},   {1, 0, 0, 0, 0},
        {0, 0, 1, 0, M_PI},      {1, 1, 0, 0, M_PI / 4},    {-1, -1, 0, 0, 5 * M_PI / 4},
        {1, -1, 0, 0, 7 * M_PI / 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(Func::GetAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12);
}

// Garage and driver slots share one price curve over the current limit. It is neither monotonic
// nor clamped: 0 gives 7800, 2 gives -200 and 10 gives 79800.
TEST_F(Formula, SlotPricesFollowTheQuartic) {
    struct Case {
        int n;
        int64_t gold;
    } const cases[] = {{4, 3000}, {5, 5050}, {2, -200}, {0, 7800}, {10, 79800}};
    for (const Case& c : cases) {
        info_->SetTrainMaxNum(static_cast<short>(c.n));
        info_->SetCapMaxNum(static_cast<short>(c.n));
        EXPECT_EQ(Func::GetNewGarageGold(), c.gold) << c.n;
        EXPECT_EQ(Func::getCapAddSlotGold(), c.gold) << c.n;
    }
}

// Full means that the train count has reached TrainMaxNum, so raising the limit takes effect at
// once.
TEST_F(Formula, GarageFull) {
    info_->SetTrainMaxNum(1);
    EXPECT_FALSE(Func::IsGarageFull());
    AddTrain();
    EXPECT_TRUE(Func::IsGarageFull());
    info_->SetTrainMaxNum(2);
    EXPECT_FALSE(Func::IsGarageFull());
}

// The token price is found in two steps, from train type to part id to column 6 of the part row,
// and a miss at either step gives -1. The sale price matches tokens * 1000 / 9 in integers: 9
// gives 1000 and 1 gives 111.
TEST_F(Formula, PartsAndRefreshes) {
    EXPECT_EQ(Func::GetTrainPartToken(10), 9);
    EXPECT_EQ(Func::GetTrainPartToken(12), -1);  // its part has no row
    EXPECT_EQ(Func::GetTrainPartToken(999), -1);
    EXPECT_EQ(Func::GetPartSoldGold(50), 1000);
    EXPECT_EQ(Func::GetPartSoldGold(52), 111);
    EXPECT_EQ(Func::GetPartSoldGold(999), -1);
    // The price is 2^(count + 1), so 3 gives 2^4 = 16. Count 29 gives 2^30, the last power of two
    // that fits an int; from 30 the result is held at INT_MAX. Count -2 gives 2^-1, which
    // truncates to 0.
    struct Case {
        int count;
        int token;
    } const cases[] = {{0, 2}, {3, 16}, {29, 1 << 30}, {30, INT_MAX}, {32000, INT_MAX}, {-2, 0}};
    for (const Case& c : cases) {
        info_->SetFameStoreFreshNum(static_cast<short>(c.count));
        EXPECT_EQ(Func::GetFameFreshToken(), c.token) << c.count;
    }
}

// At 200000 the base cost is 3667840000000, so it needs 64 bits. At level 0 the overload cost is a
// hundredth of the base cost: 18339200 / 100 = 183392.
TEST_F(Formula, OverloadAndEvolution) {
    EXPECT_EQ(Func::getChaoZaiBaseCost(1), 18339200);
    EXPECT_EQ(Func::getChaoZaiBaseCost(200000), 200000LL * 18339200);
    EXPECT_EQ(Func::getChaoZaiCost(1, 0), 183392);
    EXPECT_EQ(Func::getChaoZaiCost(10, 5), 1881267);
    EXPECT_DOUBLE_EQ(Func::getChaoZaiMut(1), 1.0 / 200);
    EXPECT_DOUBLE_EQ(Func::getJinHuaMut(1), 1.0 / 100);
    EXPECT_DOUBLE_EQ(Func::getJinHuaMut(0), 0.0);
    // A negative level has no real power: no undefined conversion.
    EXPECT_EQ(Func::getChaoZaiCost(10, -3), 0);
}

// The time is 450000 ms * mileage / speed, raised by the bonus in percent: a bonus of 20 turns
// 450000 into 540000. Mileage 1 at speed 3 must give 150000, so the division cannot come first; 1
// / 3 in integers would be 0.
TEST_F(Formula, RunTimes) {
    struct Case {
        int64_t mileage, speed, bonus, ms;
    } const cases[] = {
        {100, 100, 0, 450000},
        {100, 100, 20, 540000},
        {1, 3, 0, 150000},
        {0, 100, 0, 0},
        {100, 0, 0, 0},  // no speed: 0 instead of a division by zero
        {0, 100, INT64_MAX, 0},  // the largest bonus wraps instead of overflowing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Func::GetRunTime(c.mileage, c.speed, c.bonus), c.ms) << c.mileage << " " << c.speed;
    }
    // Power is one unit per whole minute with a minimum of 1, which also covers zero and negative
    // times.
    struct Power {
        int64_t ms;
        int units;
    } const power[] = {{59999, 1}, {0, 1}, {-120000, 1}, {120000, 2}, {3600000, 60}};
    for (const Power& p : power) EXPECT_EQ(Func::GetPowerUseByTm(p.ms), p.units) << p.ms;
}

TEST_F(Formula, TrainFlyTimeUsesItsRouteSpeedAndDriver) {
    TrainData* train = AddTrain();
    EXPECT_EQ(Func::GetFlyTime(train), 450000);
    // The second argument replaces the route distance of 100, so 200 doubles the time.
    EXPECT_EQ(Func::GetFlyTime(train, 200), 900000);
    EXPECT_EQ(Func::GetArrivalTime(train), kNow + 450000);
    // 450000 ms is 7.5 minutes, and the half minute is dropped.
    EXPECT_EQ(Func::GetPowerUse(train), 7);
    // The driver is matched by bag id 3, and his 20 percent makes the trip longer, not shorter.
    CaptainData* captain = AddCaptain();
    EXPECT_EQ(Func::getCapMutByTrainID(3, CaptainSkillIndex_RunTime), 20);
    EXPECT_EQ(Func::GetFlyTime(train), 540000);
    // The driver counts only while at work and before its end time.
    captain->getIec()->SetWorkdt(static_cast<double>(kNow));
    // For the bonus, an end time equal to now is already over; CanCaptainAutoSend still accepts
    // it.
    EXPECT_EQ(Func::getCapMutByTrainID(3, CaptainSkillIndex_RunTime), 0);
    EXPECT_EQ(Func::GetFlyTime(train), 450000);
    captain->getIec()->SetWorkdt(static_cast<double>(kNow + 1));
    captain->getIec()->SetIsWork(0);
    EXPECT_EQ(Func::getCapMutByTrainID(3, CaptainSkillIndex_RunTime), 0);
    EXPECT_EQ(Func::GetFlyTime(nullptr), 0);
}

// The price follows the share of the trip still left: 3000 of 4000 ms here. The final 608 / 10 is
// cut to 60.
TEST_F(Formula, SpeedUpToken) {
    TrainData* train = AddTrain();
    CGItemListElementTrain* e = train->GetTrainElement();
    e->SetGroupNum(2);
    e->SetCarriageNum(1);
    e->SetDepartTm(static_cast<double>(kNow - 1000));
    e->SetArriveTm(static_cast<double>(kNow + 3000));
    // r = trunc(trunc(100 * 3000) / 4000) = 75; k = 4 * 2; (76 * 8) / 10.
    EXPECT_EQ(Func::GetTrainAccToken(train), 60);
    e->SetArriveTm(static_cast<double>(kNow));
    // With no time left r is 0, and (0 + 1) * 8 / 10 truncates to 0.
    EXPECT_EQ(Func::GetTrainAccToken(train), 0 + 8 / 10);
    // Arrival equal to departure: 0, not an undefined conversion.
    e->SetDepartTm(static_cast<double>(kNow));
    EXPECT_EQ(Func::GetTrainAccToken(train), 0);
    EXPECT_EQ(Func::GetTrainAccToken(nullptr), 0);
}

// A driver may set a route or send automatically if he drives his favourite type or has the
// AutoSend skill. Driver 7 qualifies by the first, driver 8 only by the second, since train 99
// does not exist.
TEST_F(Formula, DriverRules) {
    AddTrain();
    CaptainData* dreamer = AddCaptain(7, 3, 10);
    CaptainData* other = AddCaptain(8, 99, 11);
    other->getIec()->SetSlot2(CaptainSkillIndex_AutoSend);

    EXPECT_TRUE(Func::IsCaptainHasSkill(dreamer, CaptainSkillIndex_RunTime));
    EXPECT_FALSE(Func::IsCaptainHasSkill(dreamer, CaptainSkillIndex_AutoSend));
    EXPECT_TRUE(Func::IsCaptainHasSkill(other, CaptainSkillIndex_AutoSend));
    EXPECT_FALSE(Func::IsCaptainHasSkill(nullptr, 1));
    EXPECT_TRUE(Func::IsDream(7));
    EXPECT_FALSE(Func::IsDream(8));  // its train id names no train
    EXPECT_FALSE(Func::IsDream(42));
    EXPECT_TRUE(Func::CanCaptainSetWp(7));
    EXPECT_TRUE(Func::CanCaptainSetWp(8));
    EXPECT_TRUE(Func::CanCaptainAutoSend(7));
    EXPECT_TRUE(Func::CanCaptainAutoSend(8));
    EXPECT_FALSE(Func::CanCaptainAutoSend(42));

    // The end time may equal the server time; one stop is not a route.
    dreamer->getIec()->SetWorkdt(static_cast<double>(kNow));
    EXPECT_TRUE(Func::CanCaptainAutoSend(7));
    dreamer->getIec()->SetWorkdt(static_cast<double>(kNow - 1));
    EXPECT_FALSE(Func::CanCaptainAutoSend(7));
    dreamer->getIec()->SetWorkdt(static_cast<double>(kNow + 5));
    dreamer->getCwe() = {6};
    EXPECT_FALSE(Func::CanCaptainAutoSend(7));
    // Setting stops does not require a complete route, unlike automatic sending.
    EXPECT_TRUE(Func::CanCaptainSetWp(7));
    dreamer->getIec()->SetIsWork(0);
    EXPECT_FALSE(Func::CanCaptainSetWp(7));
    other->getIec()->SetSlot2(0);
    EXPECT_FALSE(Func::CanCaptainSetWp(8));
}

// The answer needs a current train and a station view reached through Main and its scene layer, so
// the test adds these step by step.
TEST_F(Formula, CaptainTrainNeedsTheStationView) {
    TrainData* train = AddTrain();
    AddCaptain();
    player_->SetTrainData(train);
    EXPECT_FALSE(Func::isCapTrain());  // no root layer
    main_ = new Main();
    GameSceneLayer* layer = GameSceneLayer::create();
    main_->addChild(layer);
    main_->SetSceneLayer(layer);
    EXPECT_FALSE(Func::isCapTrain());  // no station view: the layer never entered a scene
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    // The scene is already running, so adding main_ makes it and its layer enter, and that creates
    // the station view.
    scene->addChild(main_);  // the views are made
    EXPECT_TRUE(Func::isCapTrain());
    player_->SetTrainData(nullptr);
    EXPECT_FALSE(Func::isCapTrain());
}

TEST_F(Formula, WithoutAGameStateTheSentinelsHold) {
    // Clearing the global does not release the player; player_ still holds it for TearDown.
    g_pGamePlayer = nullptr;
    EXPECT_EQ(Func::GetStationSoldGold(2), -1);
    EXPECT_EQ(Func::GetStationUpgradeMoney(2), -1);
    EXPECT_EQ(Func::GetNewGarageGold(), 0);
    EXPECT_FALSE(Func::IsGarageFull());
    EXPECT_FALSE(Func::IsDream(7));
    EXPECT_FALSE(Func::CanCaptainAutoSend(7));
    EXPECT_EQ(Func::getCapMutByTrainID(3, 4), 0);
    EXPECT_FALSE(Func::isCapTrain());
    g_pGamePlayer = player_;
}

// A seat value packs two numbers, the hundreds and the last two digits. The total adds them, 203
// to 2 + 3 = 5 and 1510 to 15 + 10 = 25; the Show variant gives just the last two digits.
TEST_F(Formula, SeatsGoodsAndLevels) {
    StaticTrainBean row;
    row.PersonSit = 203;
    row.CargoSit = 1510;
    EXPECT_EQ(Func::getPersionSit(&row), 5);
    EXPECT_EQ(Func::getPersionSitShow(&row), 3);
    EXPECT_EQ(Func::getCargoSit(&row), 25);
    EXPECT_EQ(Func::getCargoSitShow(&row), 10);
    EXPECT_EQ(Func::getPersionSit(nullptr), 0);

    // Use type 0 is split by result type into coin and token, 1 to 3 map directly, and unknown use
    // types fall back to coin.
    struct Goods {
        int use, result;
        uint8_t type;
    } const goods[] = {{0, 0, GOODS_TYPE_COIN}, {0, 2, GOODS_TYPE_TOKEN},    {1, 0, GOODS_TYPE_ALLI},
                       {2, 0, GOODS_TYPE_BOX},  {3, 0, GOODS_TYPE_PRESTIGE}, {7, 0, GOODS_TYPE_COIN},
                       {-1, 1, GOODS_TYPE_COIN}};
    for (const Goods& g : goods) {
        StaticGoodsBean bean;
        bean.UseType = g.use;
        bean.ResultType = g.result;
        EXPECT_EQ(Func::getGoodsType(&bean), g.type) << g.use << " " << g.result;
    }
    EXPECT_EQ(Func::getGoodsType(nullptr), GOODS_TYPE_COIN);

    // Levels fall into bands of ten, (level - 1) / 10, with one flag column per band from 17 to
    // 28. Level 11 reads column 18, set for types 10 and 13, so 2; level 21 reads column 19, set
    // for type 12. Level 0 truncates into the first band, and 121 lies past the last.
    struct Level {
        int level, trains;
    } const levels[] = {{1, 2}, {10, 2}, {0, 2}, {11, 2}, {20, 2}, {21, 1}, {115, 1}, {120, 1}, {121, 0}};
    for (const Level& l : levels) EXPECT_EQ(Func::GetLevelTrainNum(l.level), l.trains) << l.level;

    std::vector<std::string> names = {"kept"};
    // Names are appended in row order, so a caller that wants just the new ones must clear the
    // vector first.
    Func::GetLevelNewSys(5, names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "A", "C"}));
    names.clear();
    Func::GetLevelNewSys(7, names);
    EXPECT_TRUE(names.empty());
}

// Tests bit n of the value: 5 is binary 101, so bits 0 and 2 are set and bit 1 is not. Positions
// run from 0 to 30; 31 and -1 give false even for the value -1, whose bits are all set.
TEST_F(Formula, CheckBet) {
    struct Case {
        int value, n;
        bool set;
    } const cases[] = {{5, 0, true},  {5, 1, false},       {5, 2, true},  {1 << 30, 30, true},
                       {-1, 30, true}, {-1, 31, false},    {-1, -1, false}, {0, 3, false}};
    for (const Case& c : cases) EXPECT_EQ(Func::checkBet(c.value, c.n), c.set) << c.value << " " << c.n;
}

}  // namespace
