// The fleet as the server lists it: trains and stations filed once, the
// current train and station chosen, switching between trains, putting a
// train out of service and back, garage places and other players' garages.
#include <gtest/gtest.h>

#include <algorithm>

#include "TrainsFixture.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/QuestPanel.h"
#include "ui/train/FriendGarage.h"
#include "ui/train/TrainListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMsgBox.h"

using datatest::TrainsFixture;

namespace {

class FleetTest : public TrainsFixture {
protected:
    // Returns -1 when no train is current, so a comparison fails with a readable value instead of
    // a crash.
    int Cur() const { return player->GetTrainData() != nullptr ? player->GetTrainData()->GetInBagID() : -1; }
    int CurStation() const {
        return player->GetCurSrcStationData() != nullptr ? player->GetCurSrcStationData()->GetStationID() : -1;
    }
    // A destination of 0 means that the train stands at src; any other makes it a running train
    // between the two stations.
    TrainPlan_t Planned(int id, int src, int dest = 0) {
        TrainPlan_t t;
        t.id = id;
        t.src = src;
        t.dest = dest;
        return t;
    }
};

TEST_F(FleetTest, StationAndTrainListsFileEachOnceAndChooseTheRememberedOnes) {
    // The three ids are the remembered train, station and destination. They must be set before the
    // lists arrive, because the lists choose the current ones by them.
    player->MyInit(3, 4, 2);
    SendStations({1, 2, 4});
    ASSERT_EQ(player->GetStationDataVec().size(), 3u);
    EXPECT_EQ(CurStation(), 4);
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(2));
    EXPECT_TRUE(map->isVisible());
    // A second list updates the filed stations: one per id.
    StationData* first = player->GetStationDataByID(1);
    // Stations already filed keep their object, so pointers held elsewhere stay valid; only
    // station 7 is new.
    SendStations({1, 2, 4, 7});
    EXPECT_EQ(player->GetStationDataVec().size(), 4u);
    EXPECT_EQ(player->GetStationDataByID(1), first);

    // Train 1 stands at station 1, train 2 runs from 1 to 2 and train 3 stands at station 4.
    SendTrains({Planned(1, 1), Planned(2, 1, 2), Planned(3, 4)});
    TrainPlan_t out = Planned(9, 1);
    // A train out of service goes to the backup list, so the fleet stays at 3 although four trains
    // were sent.
    out.inService = 0;
    SendTrains({out});
    EXPECT_EQ(player->GetTrainDataArray().size(), 3u);
    EXPECT_EQ(player->GetBackupTrainDataVec().size(), 1u);
    EXPECT_EQ(Cur(), 3);
    EXPECT_EQ(player->GetStationDataByID(1)->GetTrainVec().size(), 1u) << "the running train stands nowhere";
    EXPECT_EQ(player->GetStationDataByID(4)->GetCurTd(), player->GetTrainDataByID(3));
    // The same train listed again is counted once.
    TrainData* again = player->GetTrainDataByID(1);
    SendTrains({Planned(1, 1)});
    EXPECT_EQ(player->GetTrainDataArray().size(), 3u);
    EXPECT_EQ(player->GetTrainDataByID(1), again);
    EXPECT_EQ(player->GetStationDataByID(1)->GetTrainVec().size(), 1u);
}

TEST_F(FleetTest, WithoutARememberedStationTheLastOneIsCurrent) {
    // MyInit is not called here, so there is no remembered station to find and the choice falls to
    // the end of the list.
    SendStations({1, 2, 7});
    EXPECT_EQ(CurStation(), 7);
    EXPECT_EQ(hud->CountCalls("checkGotoStationBtnEnable"), 1);
}

TEST_F(FleetTest, ARefiledTrainDropsTheBatchesItCarried) {
    SendStations({1, 2});
    TrainPlan_t t = Planned(1, 1);
    t.goods = {11, 12};
    SendTrains({t});
    TrainData* train = player->GetTrainDataByID(1);
    ASSERT_EQ(train->GetVecLoadGoodsData().size(), 2u);
    // A batch on a train is filed with its station too, so the two batches appear in both places.
    EXPECT_EQ(player->GetStationDataByID(1)->GetGoodsVec().Size(), 2u) << "waiting as transit batches";
    // Batch 12 is in both listings, 11 only in the old one. The new list replaces the old, so
    // there are 3 batches and 3 persons, not 5.
    t.goods = {12, 13, 14};
    SendTrains({t});
    EXPECT_EQ(train->GetVecLoadGoodsData().size(), 3u);
    EXPECT_EQ(train->GetCurPerson(), 3);
    EXPECT_EQ(train->GetLoadedGoodsIds().Size(), 3u);
}

TEST_F(FleetTest, NextAndPreviousTrainWrap) {
    SendStations({1, 2});
    // Trains 1 and 3 stand at station 1, train 2 stands at station 2, and train 4 is running.
    SendTrains({Planned(1, 1), Planned(2, 2), Planned(3, 1), Planned(4, 1, 2)});
    player->SwitchTrain(player->GetTrainDataByID(3));
    // The choice is among the standing trains of station 1, which are 1 and 3. Train 3 is the last
    // of them, so the next is 1; train 2 is elsewhere and train 4 is under way.
    player->NextTrain();
    EXPECT_EQ(Cur(), 1) << "the standing trains of its own station, wrapped";
    player->NextTrain();
    EXPECT_EQ(Cur(), 3);
    player->SwitchTrain(player->GetTrainDataByID(4));
    EXPECT_EQ(runView->GetTrainData(), player->GetTrainDataByID(4));
    EXPECT_TRUE(runView->isVisible());
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_RUN);
    player->NextTrain();
    EXPECT_EQ(Cur(), 1) << "from a running train: the fleet's first standing train";
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_STATION);
    // This tells that the current train is the first of the fleet. It does not stop PreTrain,
    // which wraps around.
    EXPECT_FALSE(player->GetCanPreTrain());
    // Unlike NextTrain, going back passes through the whole fleet, running trains included: from 1
    // to 4, then to 3.
    player->PreTrain();
    EXPECT_EQ(Cur(), 4) << "from the first to the last";
    player->PreTrain();
    EXPECT_EQ(Cur(), 3);
    EXPECT_TRUE(player->GetCanPreTrain());
}

TEST_F(FleetTest, SwitchingToAStandingTrainEntersItsStation) {
    SendStations({1, 2});
    // Train 2 stands at station 7, which is not among the player's stations 1 and 2.
    SendTrains({Planned(1, 1), Planned(2, 7)});
    // A newbie is hinted to enter the station of the first train.
    player->GetPlayerInfo()->SetLevel(3);
    NewbieGuideMgr* hints = player->GetNewbieGuideMgr();
    hints->CSGFirstEnterGame();
    ASSERT_NE(hints->GetHintNode(NewbieGuideMgr::HINT_ENTER_STATION), nullptr);
    player->SwitchTrain(player->GetTrainDataByID(1));
    EXPECT_EQ(CurStation(), 1);
    ASSERT_NE(stationView->GetCurStationBean(), nullptr);
    EXPECT_EQ(stationView->GetCurStationBean()->StationID, 1);
    EXPECT_EQ(stationView->GetCurShowTd(), player->GetTrainDataByID(1));
    EXPECT_TRUE(stationView->isVisible());
    EXPECT_EQ(hints->GetHintNode(NewbieGuideMgr::HINT_ENTER_STATION), nullptr) << "entered: the hint goes";
    // At a station the player does not own: selected, no station entered.
    hints->CSGFirstEnterGame();
    player->SwitchTrain(player->GetTrainDataByID(2));
    EXPECT_EQ(Cur(), 2);
    // The current station remains the one entered with train 1.
    EXPECT_EQ(CurStation(), 1);
    EXPECT_NE(hints->GetHintNode(NewbieGuideMgr::HINT_ENTER_STATION), nullptr);
}

TEST_F(FleetTest, ClickingStationsByMapUse) {
    SendStations({1, 2});
    SendTrains({Planned(1, 1)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    player->ClickStationByID(3);  // not owned, normal use
    EXPECT_TRUE(Shows("车站信息错误，请重新登录！"));
    // The error box is closed, so the clicks that follow start without it.
    box()->SetShow(false, true);
    // From here on a click on the map picks a destination instead of entering a station.
    player->WillStartTrain();
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN);
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_MAP_WP);
    player->ClickStationByID(3);
    EXPECT_EQ(player->GetCurDestStationData(), nullptr) << "only owned stations are destinations";
    player->ClickStationByID(2);
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(2));
    // The route begins with the station where the train stands, and the clicked one is added
    // behind it.
    EXPECT_EQ(player->GetTrainData()->GetTransferStationArray(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(hud->WasCalled("ShowStationInfo(1,2)"));
    player->ClickStation(nullptr);  // no row while drawing a route: nothing
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN);
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(2));
}

TEST_F(FleetTest, AnIdleRunDestinationShowsTheIdleRunTrain) {
    SendStations({1, 2});
    SendTrains({Planned(1, 1), Planned(2, 1)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    // Train 1 gets a route of its own, so a click that wrote to the current train instead of the
    // planned one would change it.
    player->GetTrainDataByID(1)->SetTransferStationArray({1, 2});  // an earlier planned trip
    player->WillStartTrainGuaJi(player->GetTrainDataByID(2));
    ASSERT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN_GUAJI);
    EXPECT_EQ(map->GetPlanTrain(), player->GetTrainDataByID(2)) << "the map plans the idle-run train";
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_MAP_WP) << "the HUD shows the route controls";
    // Planning starts with just the station of train 2; the click below extends it to 1 and 2.
    EXPECT_EQ(player->GetTrainDataByID(2)->GetTransferStationArray(), (std::vector<int>{1}));
    player->ClickStationByID(2);
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(2));
    EXPECT_EQ(player->GetTrainDataByID(2)->GetTransferStationArray(), (std::vector<int>{1, 2}));
    EXPECT_EQ(player->GetTrainDataByID(1)->GetTransferStationArray(), (std::vector<int>{1, 2}))
        << "the current train's route is left alone";
    // The first number is the train and the second the station, so a call with the current train
    // would read (1,2).
    EXPECT_TRUE(hud->WasCalled("ShowStationInfo(2,2)")) << "the figures of the train chosen for the idle run";
    EXPECT_FALSE(hud->WasCalled("ShowStationInfo(1,2)"));
}

TEST_F(FleetTest, NoRowReentersTheCurrentStation) {
    SendStations({1, 2});
    SendTrains({Planned(1, 2)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    ASSERT_EQ(CurStation(), 2);
    // The map hides the station view, so its being visible later can only come from entering the
    // station again.
    hud->DoShowMap();
    ASSERT_FALSE(stationView->isVisible());
    // In normal use a missing row means the current station, whereas the same call does nothing
    // while a route is drawn.
    player->ClickStation(nullptr);
    EXPECT_TRUE(stationView->isVisible());
    ASSERT_NE(stationView->GetCurStationBean(), nullptr);
    EXPECT_EQ(stationView->GetCurStationBean()->StationID, 2);
    EXPECT_EQ(Cur(), 1) << "the first train standing there is shown";
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_STATION);
}

TEST_F(FleetTest, DisablingTheOnlyTrainShowsTheMapAndEnablingBringsItBack) {
    SendStations({1});
    SendTrains({Planned(1, 1)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    player->ReqDisableTrain(1);
    auto sent = Sent();
    auto req = Decode<CGDisableTrainReq>(sent, CG_DISABLE_TRAIN_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetInBagID(), 1);
    // The reply names no train here; which one it concerns is known from the waiting request.
    CGDisableTrainRes ok;
    Reply(ok);
    // The train moves from the fleet to the backup list, and with no other train left there is no
    // current one.
    EXPECT_EQ(player->GetTrainDataByID(1), nullptr);
    EXPECT_NE(player->GetBackupTrainDataByID(1), nullptr);
    EXPECT_EQ(player->GetTrainData(), nullptr);
    EXPECT_EQ(hud->CountCalls("DoShowMap"), 1);
    EXPECT_TRUE(player->GetStationDataByID(1)->GetTrainVec().empty());
    EXPECT_TRUE(Shows("机车封存成功！"));
    // This box has to go first, as the texts checked below are those of the box on top.
    box()->SetShow(false, true);

    player->ReqEnableTrain(1);
    auto enable = Decode<CGEnableTrainReq>(Sent(), CG_ENABLE_TRAIN_REQ);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->GetStationID(), 1);
    CGEnableTrainRes back;
    Reply(back);
    EXPECT_EQ(Cur(), 1);
    EXPECT_EQ(player->GetStationDataByID(1)->GetCurTd(), player->GetTrainData());
    // The station view asked for its goods at once; under its wait box:
    EXPECT_TRUE(Shows("请稍候……"));
    box()->SetShow(false, true);
    EXPECT_TRUE(Shows("机车启用成功！"));
}

TEST_F(FleetTest, DisablingOneOfTwoTrainsReentersTheStationOnTheOther) {
    SendStations({1});
    SendTrains({Planned(1, 1), Planned(2, 1)});
    // Called directly, without a request or a reply. Train 2 stands at the same station, so it
    // becomes the current one and the map is not shown.
    player->DisableTrain(1);
    EXPECT_EQ(Cur(), 2);
    EXPECT_EQ(hud->CountCalls("DoShowMap"), 0);
    EXPECT_EQ(player->GetStationDataByID(1)->GetCurTd(), player->GetTrainDataByID(2));
}

TEST_F(FleetTest, AnErrorAnswerChangesNothing) {
    SendStations({1});
    SendTrains({Planned(1, 1)});
    player->ReqDisableTrain(1);
    (void)Sent();
    CGDisableTrainRes refused;
    refused.SetRes(777);
    Reply(refused);
    EXPECT_NE(player->GetTrainDataByID(1), nullptr);
    // The three lines are columns 3 to 5 of the row that the fixture's error table holds for 777.
    EXPECT_TRUE(Shows("777 a\n777 b\n777 c"));
}

TEST_F(FleetTest, GarageUpgradeRaisesTheCapacityAndIsKeptForPoints) {
    player->ReqGrarageUpgradeReq(0);
    auto req = Decode<CGGarageUpgradeReq>(Sent(), CG_GARAGE_UPGRADE_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetReqType(), 0);
    // A known capacity is set before the reply, which carries no number here: the count simply
    // goes up by one, from 3 to 4.
    Info()->SetTrainMaxNum(3);
    CGGarageUpgradeRes ok;
    Reply(ok);
    EXPECT_EQ(Info()->GetTrainMaxNum(), 4);
    // The answered request is kept under this name for the purchase with points, which goes out as
    // type 1 instead of 0.
    EXPECT_NE(player->__fReq("GarageUpgradeReq_last"), nullptr);
    box()->SetShow(false, true);
    player->ReqOpenNewGarageByToken(nullptr);
    auto points = Decode<CGGarageUpgradeReq>(Sent(), CG_GARAGE_UPGRADE_REQ);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetReqType(), 1);
    // A lack of gold offers the garage paid with points.
    CGGarageUpgradeRes poor;
    poor.SetRes(100);
    Reply(poor);
    EXPECT_TRUE(Shows("点卷直购车库"));
}

TEST_F(FleetTest, AnotherPlayersGarageIsAskedOnceAndKeptOnce) {
    // Builds a garage of two trains, types 10 and 11, for the given player. The list is handed to
    // the reply and not freed here.
    auto answer = [&](int pid) {
        CGPlayerTrainListRes res;
        res.SetPlayerID(pid);
        res.SetPlayerStationNum(5);
        auto** list = new CGPlayerTrainListElement*[2];
        for (int i = 0; i < 2; ++i) {
            list[i] = new CGPlayerTrainListElement();
            list[i]->SetTrainTypeID(static_cast<short>(10 + i));
            list[i]->SetJinhuaLv(3);
        }
        res.SetPPlayerTrainList(list);
        res.SetPlayerTrainListLen(2);
        Reply(res);
    };
    player->ReqPlayerTrainList(77, true);
    // The same garage is asked for while the first request still waits, so nothing more is sent.
    player->ReqPlayerTrainList(77, true);
    auto sent = Sent();
    EXPECT_EQ(Ids(sent), (std::vector<int>{CG_PLAYER_TRAIN_LIST_REQ})) << "one while it waits";
    // The running view shows a train, so the answer picks the passing one.
    TrainPlan_t running;
    running.id = 5;
    running.dest = 2;
    SendTrains({running});
    TrainData* own = player->GetTrainDataByID(5);
    ASSERT_NE(own, nullptr);
    // Departing now and arriving 600000 milliseconds later puts the trip under way at the server's
    // time.
    own->GetTrainElement()->SetDepartTm(static_cast<double>(player->GetSvrTm()));
    own->GetTrainElement()->SetArriveTm(static_cast<double>(player->GetSvrTm() + 600000));
    runView->ShowTrain(own);
    answer(77);
    ASSERT_NE(runView->GetCurInfo(), nullptr);
    EXPECT_EQ(runView->GetCurInfo()->playerId, 77) << "the answer reached the running view";
    // Either train of the garage may be picked to pass, so both types are accepted.
    EXPECT_TRUE(runView->GetCurInfo()->trainType == 10 || runView->GetCurInfo()->trainType == 11);
    player->ReqPlayerTrainList(77, true);
    (void)Sent();
    // A second answer for the same player replaces the garage, which therefore still has 2 trains
    // and not 4.
    answer(77);
    const GamePlayer::PlayerGarage_t* garage = player->GetPlayerData(77);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->trains.size(), 2u);
    EXPECT_EQ(garage->stationNum, 5);
    EXPECT_EQ(garage->trains[1]->GetJinhuaLv(), 3);
    player->ShowPlayerGarage(77);
    // The garage is already held, so showing it needs no request.
    EXPECT_TRUE(Sent().empty());
    ASSERT_NE(panel->GetFriendGarage(), nullptr);
    EXPECT_EQ(panel->GetFriendGarage()->GetPlayerId(), 77);
    EXPECT_EQ(panel->GetFriendGarage()->GetTrains().size(), 2u);
    // An answer for someone else leaves the waiting request alone.
    player->ShowPlayerGarage(78);
    (void)Sent();
    answer(79);
    // The request for player 78 must go on waiting, and the answer for 79 is not kept.
    EXPECT_NE(player->__fReq("reqPlayerTrainList"), nullptr);
    EXPECT_EQ(player->GetPlayerData(79), nullptr);
}

TEST_F(FleetTest, DeletingATrainLeavesNothingPointingAtIt) {
    SendStations({1});
    TrainPlan_t t = Planned(1, 1);
    // Train 1 carries a batch, so the test can follow what becomes of it when the train goes.
    t.goods = {5};
    SendTrains({t, Planned(2, 1)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    player->GetTrainData()->GetTrainElement()->SetTrainName("小红");
    // DelTrain hands the name back through this parameter, since the train can no longer be asked
    // for it afterwards.
    std::string name;
    player->DelTrain(1, name);
    EXPECT_EQ(name, "小红");
    // Deleting leaves no current train, although train 2 stands at the same station; only the
    // station moves on to it. DisableTrain, by contrast, makes the other train current.
    EXPECT_EQ(player->GetTrainData(), nullptr);
    EXPECT_EQ(player->GetTrainDataArray().size(), 1u);
    StationData* s = player->GetStationDataByID(1);
    EXPECT_EQ(s->GetCurTd(), player->GetTrainDataByID(2));
    ASSERT_TRUE(s->GetGoodsVec().Has(5));
    EXPECT_FALSE(s->GetGoodsVec().Get(5)->GetLoaded()) << "its batch stays at the station, unloaded";
}

}  // namespace

namespace {

TEST_F(FleetTest, TheFirstStationEntryOpensTheQuestsForANewcomer) {
    SendStations({1});
    SendTrains({Planned(1, 1), Planned(2, 1)});
    // The level has to be set before the first switch, because that switch enters the station.
    Info()->SetLevel(9);
    player->SwitchTrain(player->GetTrainDataByID(1));
    ASSERT_NE(panel->GetquestPanel(), nullptr);
    EXPECT_TRUE(panel->GetquestPanel()->IsShow());
    // The panel is closed by hand, so the second entry would be noticed if it opened the quests
    // again.
    panel->OnHideMission();
    player->SwitchTrain(player->GetTrainDataByID(2));
    EXPECT_FALSE(panel->GetquestPanel()->IsShow()) << "only the first entry";
}

TEST_F(FleetTest, RequestsStillWaitingGoWithThePlayer) {
    SendStations({1, 2});
    SendTrains({Planned(1, 1), Planned(2, 1, 2)});
    player->SwitchTrain(player->GetTrainDataByID(1));
    player->ReqGrarageUpgradeReq(0);
    player->ReqDisableTrain(1);
    player->ReqEnableTrain(3);
    // The two requests for player 5 differ in the flag alone.
    player->ReqPlayerTrainList(5, false);
    player->ReqPlayerTrainList(5, true);
    player->ReqDirectArrival(2);
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    // The order is needed: this puts the map into route use, the click then sets the destination,
    // and the start request goes out for that route.
    player->WillStartTrain();
    player->ClickStationByID(2);
    player->ReqStartTrain(-1);
    // A lower bound, since entering a station can leave requests of its own waiting.
    EXPECT_GE(player->PendingCount(), 9u);
    // The kept requests are freed with the player, the contexts (a train and
    // a station) are not: ASan reports either fault.
    delete player;
    // Both pointers are cleared, because TearDown deletes whatever the global one still holds.
    g_pGamePlayer = nullptr;
    player = nullptr;
}

}  // namespace

namespace {

TEST_F(FleetTest, TheMapIconSwitchesToItsTrainInNormalUseOnly) {
    SendStations({1});
    SendTrains({Planned(1, 1), Planned(2, 1)});
    TrainData* second = player->GetTrainDataByID(2);
    MyButton* icon = second->GetTrainIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(second->GetTrainIcon(), icon) << "made once";
    std::vector<std::string> texts = datatest::TextsUnder(icon);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "和谐号"), texts.end());
    second->GetTrainElement()->SetTrainName("小蓝");
    // The icon keeps its own label, so a new name in the train element is passed on by this call.
    second->RefreshTrainName();
    texts = datatest::TextsUnder(icon);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "小蓝"), texts.end());
    player->SwitchTrain(player->GetTrainDataByID(1));
    // The use is set directly on the map, so no route planning changes the current train or the
    // HUD in between.
    map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
    // Fires the button as a press would, without going through touch handling.
    icon->activate();
    EXPECT_EQ(Cur(), 1) << "planning a route: the icon does nothing";
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    icon->activate();
    EXPECT_EQ(Cur(), 2);
}

}  // namespace
