// The newbie hints as decisions: which hint shows, on which hint node, where
// and with what text, for a player past the tutorial on the HUD and the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/GamePlayer.h"
#include "data/NewbieGuideMgr.h"
#include "data/QuestDefine.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/Station.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/MainQuestLabel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::QuestFixture;
using datatest::TextsUnder;
namespace dt = datatest;
using Hint = NewbieGuideMgr::HintKind;

namespace {

using Strs = std::vector<std::string>;

// Builds small worlds of stations, trains, batches and quests, then calls the HUD's show methods
// and reads which hint nodes the hint manager put up. Hints are worked out again when a HUD screen
// is shown, the depart button is toggled or a mission message comes in, so a test changes the
// state first and triggers the rebuild after it. Each hint hangs under the hint node of either the
// HUD or the map, and a null node means it is not shown. The tests lean on two level limits:
// newbie hints end at level 6, buying hints at level 200.
class NewbieHintsTest : public QuestFixture {
protected:
    // Owned stations 4 and 5 lie 200 units apart. Station 6 is 180 units
    // from both, 9 exactly 300 from 4: both get a buy label. 7 is near but
    // costs more than the player's gold; 8 is far away.
    void WriteMoreTables() override {
        // The size argument lands in column 7 and is the one value besides name and place that
        // sets station 7 apart: 1000 there, 0 in the other rows.
        auto st = [](int id, int x, int y, int size, int special) {
            return utiltest::Row({{0, std::to_string(id)}, {1, "\"s" + std::to_string(id) + "\""}, {4, "1"},
                                  {5, std::to_string(x)}, {6, std::to_string(y)}, {7, std::to_string(size)},
                                  {10, std::to_string(special)}, {12, "1"}});
        };
        // Station 6 is sqrt(100*100 + 150*150), about 180, from both owned stations. Station 9 is
        // about 361 from station 5, so its label depends on station 4 alone and on a limit that
        // includes exactly 300. Station 7 is just 100 from station 5, so distance can't be what
        // rules it out; station 8 is 800 away.
        root.Write("static_data/StaticStation.js",
                   utiltest::Table({st(4, 1000, 2000, 0, 0), st(5, 1200, 2000, 0, 0), st(6, 1100, 2150, 0, 0),
                                    st(7, 1300, 2000, 1000, 0), st(8, 2000, 2000, 0, 0), st(9, 1000, 2300, 0, 0)}));
        // Type 7 has 40 seats and 20 cargo places, type 8 one seat only.
        root.Write("static_data/StaticTrain.js",
                   utiltest::Table({utiltest::Row({{0, "7"}, {1, "\"t\""}, {2, "\"x\""}, {10, "40"}, {11, "20"},
                                                   {12, "\"h\""}, {13, "\"c\""}, {38, "0"}}),
                                    utiltest::Row({{0, "8"}, {1, "\"t\""}, {2, "\"x\""}, {10, "1"}, {11, "0"},
                                                   {12, "\"h\""}, {13, "\"c\""}, {38, "0"}})}));
        // Load gives its batches goods type 1, so this row has to exist for them.
        root.Write("static_data/StaticGoods.js",
                   utiltest::Table({utiltest::Row({{0, "1"}, {1, "\"旅客\""}, {2, "\"\""}, {3, "0"}, {4, "0"}, {8, "0"}})}));
    }

    // The base set-up comes first because it provides the player, the map and the HUD read here.
    // Level 3 lies below both level limits, so by default no hint is held back by level.
    void SetUp() override {
        QuestFixture::SetUp();
        hud = g_pTitleInfoPanel;  // the UI root's HUD
        ASSERT_NE(hud, nullptr);
        hints = player->GetNewbieGuideMgr();
        SetLevel(3);
    }

    void SetLevel(int level) { player->GetPlayerInfo()->SetLevel(static_cast<short>(level)); }

    // Gives the player the station and activates its marker on the map, two separate records that
    // the hints both read. The order of calls is the order of the player's stations, which matters
    // where a hint picks the first match.
    StationData* Own(int stationId) {
        CGStationListElement e;
        e.SetStationID(static_cast<short>(stationId));
        e.SetLevel(1);
        StationData* station = new StationData(&e);
        player->AddStationData(station);
        map->ActiveStation(stationId);
        return station;
    }

    // A train standing at the station (running: a destination set).
    TrainData* Train(StationData* at, bool running = false, int type = 7) {
        CGItemListElement* item = new CGItemListElement();
        // One more than the number of trains held, so the first train gets 1 and the second 2. The
        // ids stay distinct as long as trains are only added.
        item->SetInBagID(static_cast<short>(player->GetTrainDataArray().size() + 1));
        CGItemListElementTrain* t = new CGItemListElementTrain();
        t->SetTrainTypeID(static_cast<short>(type));
        if (running) t->SetDestStationID(5);
        TrainData* train = new TrainData(item, t);
        player->AddTrainData(train);
        // With a null station the train belongs to the player but stands on no platform.
        if (at != nullptr) at->GetTrainVec().push_back(train);
        return train;
    }

    // The player at a station with its train on the platform.
    TrainData* AtStation(int type = 7) {
        StationData* station = Own(4);
        TrainData* train = Train(station, false, type);
        // The current train is recorded on the station and on the player, and the player also
        // needs the source station. Keep the three in step, or the HUD and the hints would work
        // from different trains.
        station->SetCurTd(train);
        player->SetCurSrcStationData(station);
        player->SetTrainData(train);
        return train;
    }

    // Mission `mission` in progress at `progress`; the other main quest done.
    void SetUp_Missions(int mission, double progress) {
        // Sends a notice for both main quests, so the one not asked for is put to complete and
        // nothing is left in progress from an earlier row.
        for (int id : {dt::kQuestBuyStation, dt::kQuestBuyTrain}) {
            bool on = id == mission;
            SendMissionNotice(id, on ? progress : 0, on ? QuestState_Processing : QuestState_Complete);
        }
    }

    // A batch of passengers bound for the station, loaded on the train.
    void Load(TrainData* train, int endStation) {
        CGGoodsListElement e;
        // Batch ids run 100, 101 and so on with the number already loaded. The load order matters
        // too, since the destination hint reads the first batch.
        e.SetGoodsID(static_cast<int>(train->GetVecLoadGoodsData().size() + 100));
        e.SetGoodsTypeID(1);
        e.SetBeginStationID(4);
        e.SetEndStationID(static_cast<short>(endStation));
        GoodsData* batch = new GoodsData(&e);
        // Loading has two sides: the batch is told its train, then the train takes the batch into
        // its list, which is what IsFullLoad and the hints go by.
        batch->DoLoad(train);
        train->DoLoadGoods(batch);
    }

    engine::Node* Node(Hint kind) const { return hints->GetHintNode(kind); }
    bool Shown(Hint kind) const { return Node(kind) != nullptr; }
    // The hint's texts, empty when not shown.
    std::vector<std::string> Texts(Hint kind) const { return Shown(kind) ? TextsUnder(Node(kind)) : std::vector<std::string>{}; }
    // The parent is compared as well as the node, so a hint put on the map instead of the HUD
    // fails the check.
    bool OnHud(Hint kind) const { return Shown(kind) && Node(kind)->getParent() == hud->GetNodeNewbieGuide(); }
    bool OnMap(Hint kind) const { return Shown(kind) && Node(kind)->getParent() == map->GetNodeNewbieGuide(); }
    // Dereferences the node, so call it only once the hint is known to be shown.
    engine::Vec2 At(Hint kind) const { return Node(kind)->getPosition(); }
    engine::Vec2 Marker(int id) const { return map->GetStationByID(id)->getPosition(); }

    // Counts any running action on the depart button as the jump.
    bool Jumping() const { return hud->GetMbStartTrainUiABCD()->getNumberOfRunningActions() > 0; }

    TitleInfoPanel* hud = nullptr;
    NewbieGuideMgr* hints = nullptr;
};

TEST_F(NewbieHintsTest, TheNewbieLevelStopsTheLoadingDepartingAndDestinationHints) {
    AtStation();
    // 5 is the last level with hints and 6 the first without. Level 5 runs first on the same HUD,
    // so at level 6 the hints must be taken down, not merely left out.
    for (int level : {5, 6}) {
        SetLevel(level);
        bool shows = level < 6;
        hud->OnShowStationPanel();
        EXPECT_EQ(OnHud(NewbieGuideMgr::HINT_LOAD_GOODS), shows) << level;
        hud->OnShowMapPanelWp();
        // This same hint kind has two forms: with the button enabled it sits on the HUD above the
        // button, with it disabled it sits on the map at the destination city.
        hud->EnableDeportTrainBtn(true);
        EXPECT_EQ(OnHud(NewbieGuideMgr::HINT_TARGET_STATION), shows) << level;
        EXPECT_EQ(Jumping(), shows) << level;
        hud->OnShowRunPanel();
        EXPECT_EQ(OnHud(NewbieGuideMgr::HINT_OTHER_STATION), shows) << level;
    }
}

TEST_F(NewbieHintsTest, DepartHintSaysWhereToTapAndTheButtonJumpsUntilRebuilt) {
    AtStation();
    hud->OnShowMapPanelWp();
    hud->EnableDeportTrainBtn(true);
    ASSERT_TRUE(OnHud(NewbieGuideMgr::HINT_TARGET_STATION));
    EXPECT_EQ(Texts(NewbieGuideMgr::HINT_TARGET_STATION), (Strs{"点击发车"}));
    EXPECT_EQ(At(NewbieGuideMgr::HINT_TARGET_STATION), engine::Vec2(SCR_W - 55.5f, 138));
    // Ten steps of 0.1 make one second of animation, at which point the button is away from its
    // resting place.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    EXPECT_NE(hud->GetMbStartTrainUiABCD()->getPosition(), engine::Vec2(SCR_W - 57, 57)) << "mid-jump";
    // Rebuilding the depart hints stops the button at its place.
    hud->EnableDeportTrainBtn(false);
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_TARGET_STATION)) << "no batch loaded: no destination to point at";
    EXPECT_FALSE(Jumping());
    // Stopping an action leaves a node wherever it had got to, so the rebuild must also put the
    // button back; otherwise it would stay at the mid-jump position checked above.
    EXPECT_EQ(hud->GetMbStartTrainUiABCD()->getPosition(), engine::Vec2(SCR_W - 57, 57));
}

TEST_F(NewbieHintsTest, AFullTrainGetsTheDepartHintBelowLevel6) {
    // Type 8 has one seat and no cargo places, so a single batch takes it from not full to full.
    TrainData* train = AtStation(8);
    hud->OnShowStationPanel();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_DEPART_FULL)) << "an empty seat is left";
    Load(train, 5);
    ASSERT_TRUE(train->IsFullLoad());
    hud->OnShowStationPanel();
    ASSERT_TRUE(OnHud(NewbieGuideMgr::HINT_DEPART_FULL));
    EXPECT_EQ(Texts(NewbieGuideMgr::HINT_DEPART_FULL), (Strs{"点击这里"}));
    EXPECT_EQ(At(NewbieGuideMgr::HINT_DEPART_FULL), engine::Vec2(SCR_W - 55.5f, 138));
    EXPECT_TRUE(Jumping());
    // The train is still full here; the level alone removes the hint, and the button returns to
    // its place with it.
    SetLevel(6);
    hud->OnShowStationPanel();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_DEPART_FULL));
    EXPECT_FALSE(Jumping());
    EXPECT_EQ(hud->GetMbStartTrainUiABCD()->getPosition(), engine::Vec2(SCR_W - 57, 57));
}

TEST_F(NewbieHintsTest, PickingTheDestinationPointsAtTheFirstBatchsCity) {
    TrainData* train = AtStation();
    Load(train, 5);
    Load(train, 9);
    hud->OnShowMapPanelWp();
    ASSERT_TRUE(OnMap(NewbieGuideMgr::HINT_TARGET_STATION));
    EXPECT_EQ(Texts(NewbieGuideMgr::HINT_TARGET_STATION), (Strs{"点击城市图标发车到目的地"}));
    // The batches go to 5 and then 9. The hint takes the first, with no regard to the second.
    EXPECT_EQ(At(NewbieGuideMgr::HINT_TARGET_STATION), Marker(5));
    // A city without a marker: no hint.
    train->GetVecLoadGoodsData()[0]->GetGle()->SetEndStationID(99);
    hud->EnableDeportTrainBtn(false);
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_TARGET_STATION));
}

TEST_F(NewbieHintsTest, BuyingHintsFollowMainQuestsUpToLevel200) {
    AtStation();
    struct Case {
        int level;
        int mission;
        double progress;
        bool station;
        bool train;
    };
    // The first two rows differ by level alone and find the limit between 199 and 200. In the
    // third the quest is still in progress but its progress of 2 has reached the target, so the
    // hint goes by the progress and not just by the state.
    const Case cases[] = {
        {199, dt::kQuestBuyStation, 1, true, false},
        {200, dt::kQuestBuyStation, 1, false, false},
        {199, dt::kQuestBuyStation, 2, false, false},  // target reached
        {199, dt::kQuestBuyTrain, 0, false, true},
    };
    for (const Case& c : cases) {
        SetUp_Missions(c.mission, c.progress);
        SetLevel(c.level);
        // Shown last, after the quests and the level are set, so that the hints are worked out
        // from this row's values.
        hud->OnShowStationPanel();
        EXPECT_EQ(OnHud(NewbieGuideMgr::HINT_WILL_BUY_STATION), c.station) << c.level << "/" << c.mission;
        EXPECT_EQ(OnHud(NewbieGuideMgr::HINT_WILL_BUY_TRAIN), c.train) << c.level << "/" << c.mission;
        if (c.station) {
            // The station hint follows the map button's own position, while the train hint below
            // has a fixed place.
            EXPECT_EQ(At(NewbieGuideMgr::HINT_WILL_BUY_STATION), hud->GetMbRunMapUiABC()->getPosition());
            EXPECT_EQ(Texts(NewbieGuideMgr::HINT_WILL_BUY_STATION), (Strs{"点击这里去购买车站"}));
        }
        if (c.train) {
            EXPECT_EQ(At(NewbieGuideMgr::HINT_WILL_BUY_TRAIN), engine::Vec2(147, 49));
            EXPECT_EQ(Texts(NewbieGuideMgr::HINT_WILL_BUY_TRAIN), (Strs{"点击这里去买新车"}));
        }
    }
}

TEST_F(NewbieHintsTest, TheBuyStationHintHidesTheLoadGoodsAndOtherStationHints) {
    AtStation();
    Train(nullptr);  // a free train elsewhere
    hud->OnShowStationPanel();
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_LOAD_GOODS));
    hud->OnShowRunPanel();
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_OTHER_STATION));
    EXPECT_EQ(At(NewbieGuideMgr::HINT_OTHER_STATION), hud->GetMbTrainListUiABC()->getPosition());
    EXPECT_EQ(Texts(NewbieGuideMgr::HINT_OTHER_STATION), (Strs{"点击这里去其他车站发车"}));

    // The level stays at 3, so the two newbie hints checked above disappear because of the quest
    // and not because of a level limit. The quest's hint takes precedence on both the station and
    // the run screen.
    SendMissionList({{dt::kQuestBuyStation, 1, QuestState_Processing}});
    hud->OnShowStationPanel();
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_LOAD_GOODS));
    hud->OnShowRunPanel();
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_OTHER_STATION));
}

TEST_F(NewbieHintsTest, OneBuyLabelPerAffordableStationNearAnOwnedOne) {
    Own(4);
    Own(5);
    SendMissionList({{dt::kQuestBuyStation, 1, QuestState_Processing}});
    SetLevel(199);
    hud->OnShowMapPanel();
    ASSERT_TRUE(OnMap(NewbieGuideMgr::HINT_BUY_STATION));
    std::vector<engine::Vec2> labels;
    // Every child must be a label, so any other node added under this hint would fail the cast
    // check.
    for (engine::Node* child : Node(NewbieGuideMgr::HINT_BUY_STATION)->getChildren()) {
        auto* label = dynamic_cast<MyLabelTTF*>(child);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->GetString()), "点击购买");
        EXPECT_GT(label->getNumberOfRunningActions(), 0u) << "blinks";
        labels.push_back(label->getPosition());
    }
    auto above = [&](int id) { return Marker(id) + engine::Vec2(0, 50); };
    // Station 6 is near both owned stations yet gets one label, not two. The comparison includes
    // the order, so labels have to be made with station 6 before 9, each 50 units above its
    // marker.
    EXPECT_EQ(labels, (std::vector<engine::Vec2>{above(6), above(9)}));
    // Route planning rebuilds it: not in map mode, none.
    hud->OnShowMapPanelWp();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_BUY_STATION));
}

TEST_F(NewbieHintsTest, TheEnterStationHintPointsAtTheFirstStationWithATrainUntilEntered) {
    // Station 5 is owned first but has no train, so the hint must pass over it and point at 4.
    Own(5);
    StationData* withTrain = Own(4);
    Train(withTrain);
    hints->CSGFirstEnterGame();
    ASSERT_TRUE(OnMap(NewbieGuideMgr::HINT_ENTER_STATION));
    EXPECT_EQ(Texts(NewbieGuideMgr::HINT_ENTER_STATION), (Strs{"点击图标进入车站"}));
    EXPECT_EQ(At(NewbieGuideMgr::HINT_ENTER_STATION), Marker(4));
    hints->OnEnterStation();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_ENTER_STATION));
    // Clearing the manager's pointer is not enough: the node has to leave the map as well, or the
    // text would stay on screen.
    EXPECT_TRUE(map->GetNodeNewbieGuide()->getChildren().empty());
    SetLevel(6);
    hints->CSGFirstEnterGame();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_ENTER_STATION));
}

TEST_F(NewbieHintsTest, MissionNoticesAndCompletionsRefreshTheBuyingHintsAndTheQuestLabel) {
    AtStation();
    hud->OnShowStationPanel();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    // No show method is called after this notice, so the hint can only appear because handling the
    // notice refreshes it for the screen already open.
    SendMissionNotice(dt::kQuestBuyStation, 1, QuestState_Processing);
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    EXPECT_EQ(hud->GetMainQuestPanel()->GetShownQuestId(), dt::kQuestBuyStation);
    EXPECT_TRUE(hud->GetMainQuestPanel()->isVisible());

    SendMissionNotice(dt::kQuestBuyStation, 2, QuestState_Complete);
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    EXPECT_FALSE(hud->GetMainQuestPanel()->isVisible()) << "no normal quest in progress";
    player->ReqMissionComplete(dt::kQuestBuyStation);
    // The next quest is delivered between the request and its reply, so it is already in the
    // player's data when the completion is handled. The hint and the label then both move on to
    // it.
    SendMissionList({{dt::kQuestBuyTrain, 0, QuestState_Processing}});
    CGMissionCompleteRes ok;
    Reply(ok);
    EXPECT_TRUE(OnHud(NewbieGuideMgr::HINT_WILL_BUY_TRAIN));
    EXPECT_EQ(hud->GetMainQuestPanel()->GetShownQuestId(), dt::kQuestBuyTrain);
    EXPECT_TRUE(hud->GetMainQuestPanel()->isVisible());
}

TEST_F(NewbieHintsTest, WithoutTheHudOrTheTutorialNoHintShows) {
    AtStation();
    SendMissionList({{dt::kQuestBuyStation, 1, QuestState_Processing}});
    hud->OnShowStationPanel();
    ASSERT_TRUE(Shown(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    // With the quest and the level unchanged, clearing the tutorial flag alone is enough to remove
    // the hint.
    player->GetPlayerInfo()->SetIsPassGuide(0);
    hud->OnShowStationPanel();
    EXPECT_FALSE(Shown(NewbieGuideMgr::HINT_WILL_BUY_STATION));
    player->GetPlayerInfo()->SetIsPassGuide(1);
    // Without the HUD (as before the UI root builds it).
    g_pTitleInfoPanel = nullptr;
    // The flag is set again by now, so what holds these calls back is the null global. Each of
    // them has to check it before it touches the HUD, even when called directly rather than by a
    // screen.
    hints->CSGWillBuyStation();
    hints->CSGLoadGoods();
    hints->CSGTargetStation(true);
    hints->CSGOtherStation();
    // Restored before the checks, since the HUD object itself still exists and the other code
    // reaches it through this global.
    g_pTitleInfoPanel = hud;
    for (int kind = 0; kind < NewbieGuideMgr::HINT_COUNT; ++kind) EXPECT_FALSE(Shown(static_cast<Hint>(kind))) << kind;
}

TEST_F(NewbieHintsTest, HintsLeaveTheirNodesWhenThePlayerGoes) {
    AtStation();
    hud->OnShowStationPanel();
    ASSERT_TRUE(OnHud(NewbieGuideMgr::HINT_LOAD_GOODS));
    // The HUD outlives the player, so hint nodes left under it would have no manager to remove
    // them. The release must detach them.
    GamePlayer::ReleaseCurrent();
    // The fixture's pointer refers to the released player, so it is cleared to keep later code
    // from using it.
    player = nullptr;
    EXPECT_TRUE(hud->GetNodeNewbieGuide()->getChildren().empty());
}

}  // namespace
