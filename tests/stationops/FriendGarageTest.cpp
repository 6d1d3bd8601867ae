// A friend's garage as a player uses it: the visited trains sorted by type,
// stepping through them, the selected train's data and the achievements.
#include "RouteScreensFixture.h"
#include "UtilTestSupport.h"
#include "data/PHIManager.h"
#include "ui/MainPanel.h"
#include "ui/train/FriendGarage.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

namespace opstest {
namespace {

// Each test feeds a server reply for one player into the client and reads what the garage screen
// then shows. Record builds that reply from pairs of train type and packed levels, and the panel
// hands back the FriendGarage. SetUp must load the type table first, since names and level values
// on the screen come from it. One screen object serves successive players, so the tests keep their
// pointer from one record to the next.
class FriendGarageTest : public RouteScreensFixture {
protected:
    void SetUp() override {
        RouteScreensFixture::SetUp();
        // Builds one row by column number; texts carry their own quotes because the row is pasted
        // into a script array. Columns 6 to 9 hold range, speed, weight and power, all different,
        // so a mixed-up column shows in the label checks.
        auto row = [](int id, const char* name) {
            return utiltest::Row({{0, std::to_string(id)}, {1, std::string("\"") + name + "\""}, {2, "\"\""},
                                  {4, "1"}, {5, "77"}, {6, "2000"}, {7, "200"}, {8, "100"}, {9, "120"},
                                  {10, "20"}, {11, "10"}, {12, "\"\""}, {13, "\"\""}, {36, "5"}, {38, "0"}});
        };
        root.Write("static_data/StaticTrain.js",
                   "[" + row(5, "东风") + "," + row(7, "韶山") + "," + row(12, "复兴号") + "," + row(10, "和谐号") + "]");
        root.LoadStatic();
    }
    // The server's garage record of a player.
    void Record(int playerId, const std::vector<std::pair<int, int>>& trains, int stations = 4) {
        CGPlayerTrainListRes res;
        res.SetPlayerID(playerId);
        res.SetPlayerStationNum(static_cast<short>(stations));
        // The slot past the last train is never filled; the length set further down keeps readers
        // off it.
        auto** list = new CGPlayerTrainListElement*[trains.size() + 1];
        for (size_t i = 0; i < trains.size(); ++i) {
            list[i] = new CGPlayerTrainListElement();
            list[i]->SetTrainTypeID(static_cast<short>(trains[i].first));
            // Two decimal digits carry two levels: tens for the carriages, units for the fleet, so
            // 11 is level 1 in both.
            list[i]->SetCarriageAndGroup(static_cast<short>(trains[i].second));
            list[i]->SetJinhuaLv(2);
        }
        res.SetPPlayerTrainList(list);
        res.SetPlayerTrainListLen(static_cast<int>(trains.size()));
        // The request precedes its answer, and what it sent is dropped before the reply comes in.
        player()->ReqPlayerTrainList(playerId, false);
        (void)TakeSent();
        Reply(res);
    }
    std::vector<int> Types(FriendGarage* g) {
        std::vector<int> out;
        for (const auto& t : g->GetTrains()) out.push_back(t->GetTrainTypeID());
        return out;
    }
};

TEST_F(FriendGarageTest, TrainsShowHighestTypeFirstAndStepOneByOne) {
    Record(77, {{5, 11}, {12, 23}, {7, 11}});
    FriendGarage* g = panel->GetFriendGarage();
    ASSERT_NE(g, nullptr);
    // The record lists 5, 12, 7, so this order can come neither from the record nor from the
    // table.
    EXPECT_EQ(Types(g), (std::vector<int>{12, 7, 5}));
    EXPECT_EQ(std::string(g->GetSummary()->GetString()), "3火车\t\t4座火车站");
    // CarriageAndGroup 23: carriage level 2, fleet level 3.
    for (const char* text : {"复兴号", "3级车队", "2级车厢", "2级进化"}) EXPECT_TRUE(Shows(text, g->GetInfo())) << text;
    EXPECT_TRUE(g->GetAchieve()->isVisible());
    EXPECT_FALSE(g->GetPre()->isEnabled());
    EXPECT_TRUE(g->GetNext()->isEnabled());
    Screenshot("first-train");
    // Taken before the first tap, as the base for both later positions: 180 to the left per step,
    // 360 after two.
    const float x0 = g->GetStrip()->getPositionX();
    ASSERT_TRUE(TapButton(g->GetNext()));
    StepFor(0.4f);
    EXPECT_EQ(g->GetIndex(), 1);
    EXPECT_FLOAT_EQ(g->GetStrip()->getPositionX(), x0 - 180.f);
    EXPECT_TRUE(Shows("韶山", g->GetInfo()));
    ASSERT_TRUE(TapButton(g->GetNext()));
    StepFor(0.4f);
    EXPECT_FALSE(g->GetNext()->isEnabled()) << "the last train";
    // The handler is called directly because the button is disabled by now; index 2 of three
    // trains has to hold.
    g->OnClickNextTrain(nullptr);
    StepFor(0.4f);
    EXPECT_EQ(g->GetIndex(), 2);
    EXPECT_FLOAT_EQ(g->GetStrip()->getPositionX(), x0 - 360.f) << "stepping past the last stays";
    Screenshot("last-train");
    Tap("成就");
    EXPECT_NE(panel->GetAchieveTrainPanel(), nullptr);
}

TEST_F(FriendGarageTest, OneTrainNoTrainsNoRecord) {
    Record(78, {{10, 11}});
    FriendGarage* g = panel->GetFriendGarage();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->GetPre()->isEnabled());
    EXPECT_FALSE(g->GetNext()->isEnabled());
    EXPECT_TRUE(g->GetAchieve()->isVisible());
    // Level-1 values of the type: 200 speed, 120 power, 2000 range, 100 weight.
    for (const char* text : {"速度：200", "电量：120", "距离：2000", "重量：100"}) EXPECT_TRUE(Shows(text, g->GetInfo())) << text;
    Screenshot("one-train");
    // The same screen is refilled for another player, so everything left from player 78 has to go.
    Record(79, {});
    EXPECT_EQ(g->GetPlayerId(), 79);
    EXPECT_FALSE(g->GetAchieve()->isVisible());
    EXPECT_TRUE(g->GetInfo()->getChildren().empty());
    Screenshot("no-trains");
    // No record: the header only.
    g->ShowTrainListPlayer(80);
    EXPECT_TRUE(Shows("80"));
    // This is also the text an empty record with the default four stations gives.
    EXPECT_EQ(std::string(g->GetSummary()->GetString()), "0火车\t\t4座火车站");
}

TEST_F(FriendGarageTest, TheHeadCallbackGoesWithThePlayerShown) {
    Record(81, {{10, 11}});
    FriendGarage* g = panel->GetFriendGarage();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g_pPHIManager, nullptr);
    EXPECT_TRUE(g_pPHIManager->IsPending(81));
    g->ShowTrainListPlayer(82);
    // The extra reference keeps the pointer valid while the panel lets go of the screen; the
    // release below gives it back.
    g->retain();
    panel->HidePlayerGarage();
    Step();
    EXPECT_EQ(panel->GetFriendGarage(), nullptr);
    g->release();
    // An answer for either player now reaches nobody.
    for (int id : {81, 82}) {
        auto* e = new CGPlayerHeadInfoListElement();
        e->SetPlayerID(id);
        g_pPHIManager->PushPhile(e);
    }
    // No check follows: the test passes if both late answers are handled without reaching for the
    // removed screen.
    Step();
}

}  // namespace
}  // namespace opstest
