// "一键发车" in the idle-run garage as a player uses it: which of the idle
// trains go out in the start-all request, by route, ownership, range,
// captain and the stored recharge power their auto recharge needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FleetFixture.h"
#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/train/TrainListUI.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace fleettest {
namespace {

constexpr int64_t kIdleDay = 86100000;  // a day less five minutes

class StartAllTest : public FleetTest {
protected:
    // The distances below are cached per station pair: none outlives the test.
    void SetUp() override {
        Func::sm_mapStationDistance.clear();
        FleetTest::SetUp();
    }
    void TearDown() override {
        FleetTest::TearDown();
        Func::sm_mapStationDistance.clear();
    }
    bool BoxSays(const std::string& text) const {
        const std::vector<std::string> texts = TopBoxTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void WriteTables() override {
        FleetTest::WriteTables();
        // A fourth station, 南京, that the player never owns.
        auto station = [](int id, const char* name, int x, int y) {
            return utiltest::Row({{0, std::to_string(id)}, {1, std::string("\"") + name + "\""}, {4, "1"},
                                  {5, std::to_string(x)}, {6, std::to_string(y)}});
        };
        root.Write("static_data/StaticStation.js", "[" + station(1, "北京", 0, 0) + "," + station(2, "天津", 300, 400) +
                                                       "," + station(3, "上海", 0, 950) + "," +
                                                       station(4, "南京", 100, 700) + "]");
        // Level 1 keeps the type's range, speed and power as they are.
        root.Write("static_data/StaticTrainLevel.js", "[[1,1000,1000,1000,1000,0,0,0,0]]");
    }
    void Own(int id) {
        CGStationListElement element;
        element.SetStationID(static_cast<short>(id));
        element.SetLevel(1);
        player()->AddStationData(new StationData(&element));
    }
    // A working captain whose dream is the train's type.
    void DreamCaptain(TrainData* train) {
        auto* item = new CGItemListElement();
        item->SetInBagID(500);
        auto* e = new CGItemListElementCaptain();
        e->SetTrainID(static_cast<short>(train->GetInBagID()));
        e->SetIsWork(1);
        e->SetWorkdt(253402271999000.0);
        e->SetDream(10);
        e->SetName("老王");
        player()->AddCaptainData(new CaptainData(item, e));
    }
    void StoredPower(int64_t power) {
        CGPowerStorageNotice notice;
        notice.SetPower(static_cast<int>(power));
        Reply(notice);
    }
    std::vector<int> SentIds() {
        std::vector<int> ids;
        auto sent = Sent<CGGjStartAllReq>();
        if (sent.size() != 1u) return {-static_cast<int>(sent.size())};
        for (int i = 0; i < sent[0]->GetListLen(); ++i)
            ids.push_back(static_cast<unsigned short>(sent[0]->GetPList()[i]->GetTrainID()));
        return ids;
    }
};

TEST_F(StartAllTest, OnlyTrainsWithAWholeTripGoAndAutoRechargeCanStarveLaterOnes) {
    for (int id : {1, 2, 3}) Own(id);
    SetCapacity(10);
    // Every idle train is the same type at level 1, standing in the idle-run garage.
    Add({1, 10, 1, 0, 1, 100, 0, false, 9});  // route 9 is not saved
    Add({2, 10, 3, 0, 1, 100, 0, false, 0});  // at 上海, neither end of 北京-天津
    Add({3, 10, 1, 0, 1, 100, 0, false, 1});  // through 南京, not owned
    Add({4, 10, 1, 0, 1, 100, 0, false, 2});  // 北京-上海 is beyond its range
    TrainData* recharging = Add({5, 10, 1, 0, 1, 100, 0, false, 0});
    TrainData* dreaming = Add({6, 10, 2, 0, 1, 100, 0, false, 0});  // at the route's other end
    Add({7, 10, 1, 0, 1, 100, 0, false, 0});
    recharging->GetTrainElement()->SetIsAutoRecharge(1);
    dreaming->GetTrainElement()->SetIsAutoRecharge(1);
    DreamCaptain(dreaming);

    const int range = static_cast<int>(recharging->GetTrainRange());
    ASSERT_GT(range, 10);
    Func::sm_mapStationDistance["2_1"] = range / 2;
    Func::sm_mapStationDistance["3_1"] = range + 1;
    Func::sm_mapStationDistance["4_1"] = range / 4;
    Func::sm_mapStationDistance["4_2"] = range / 4;

    // What the garage figures for the two trains on auto recharge: the dream
    // captain halves the trip time but not its power.
    const int64_t T = Func::GetFlyTime(recharging, range / 2);
    const int64_t P = Func::GetPowerUseByTm(T);
    const int64_t onPower = static_cast<int64_t>(recharging->GetTrainPower()) / P;
    ASSERT_GE(onPower, 1);
    const int64_t needPlain = P * ((kIdleDay / T) / onPower);
    const int64_t needDream = P * ((kIdleDay / (T / 2)) / onPower);
    ASSERT_GT(needPlain, 0) << "a day runs more trips than one charge allows";
    ASSERT_GT(needDream, needPlain);

    panel->OnShowTrainList();
    TrainListUI* list = panel->GettrainList();
    ASSERT_NE(list, nullptr);
    ReplyRoutes({{0, {1, 2}}, {1, {1, 4, 2}}, {2, {1, 3}}});
    StepFor(1.2f);
    ASSERT_TRUE(Tap("挂机车库"));

    struct Case {
        const char* name;
        int64_t stored;
        std::vector<int> ids;  // empty: nothing goes out
    };
    const Case cases[] = {
        {"power for both recharges", needPlain + needDream, {5, 6, 7}},
        {"one short of the dream train's recharges", needPlain + needDream - 1, {5}},
        {"one short of the first recharge", needPlain - 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredPower(c.stored);
        TakeSent();
        ASSERT_TRUE(Tap("一键发车"));
        EXPECT_TRUE(BoxSays("您是否要让挂机车库中的所有机车开始挂机？"));
        ASSERT_TRUE(TapBox("是"));
        Screenshot(std::string("start-all-") + c.name);
        if (c.ids.empty()) {
            EXPECT_TRUE(BoxSays("没有机车可发出"));
            EXPECT_TRUE(Sent<CGGjStartAllReq>().empty());
            ASSERT_TRUE(TapBox("确定"));
            continue;
        }
        EXPECT_EQ(SentIds(), c.ids);
        CGGjStartAllRes none;  // the server sent none out: the trains stay idle
        Reply(none);
        EXPECT_TRUE(BoxSays("没有机车发出"));
        ASSERT_TRUE(TapBox("确定"));
    }
}

}  // namespace
}  // namespace fleettest
