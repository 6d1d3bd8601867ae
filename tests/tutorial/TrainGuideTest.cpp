// The forced tutorial as a new player plays it: the simulated fleet and
// goods it starts on, the requests its local simulation answers or drops,
// the steps the screens complete, and the hand-over to the server's data
// when the last forced step is done.
#include <gtest/gtest.h>

#include <algorithm>

#include "TutorialFixture.h"
#include "data/GamePlayer.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyButton.h"
#include "data/GoodsData.h"
#include "data/SocketGame.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "app/Main.h"
#include "static/StaticMgr.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class TrainGuideTest : public TutorialFixture {
protected:
    int CurId() const { return guide()->GetCurGuide() != nullptr ? guide()->GetCurGuide()->GuideID : 0; }
    size_t Boxes() const { return box()->GetStack().size(); }
};

TEST_F(TrainGuideTest, ANewPlayerStartsOnTheSimulatedFleet) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    ASSERT_NE(guide()->GetStartProvince(), nullptr);
    EXPECT_EQ(guide()->GetStartProvince()->ProvinceID, 1);
    const std::vector<TrainData*>& trains = player->GetTrainDataArray();
    ASSERT_EQ(trains.size(), 4u);
    const int types[] = {5, 10, 10, 1};
    const int at[] = {2, 1, 3, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(trains[i]->GetTrainElement(), nullptr);
        EXPECT_EQ(trains[i]->GetInBagID(), i);
        EXPECT_EQ(trains[i]->GetItemElement()->GetExpiredTm(), NeverExpiredDt);
        EXPECT_EQ(trains[i]->GetTrainElement()->GetTrainTypeID(), types[i]);
        EXPECT_EQ(trains[i]->GetTrainElement()->GetSrcStationID(), at[i]);
        EXPECT_EQ(trains[i]->GetTrainElement()->GetTrainPower(), 240);
        EXPECT_EQ(trains[i]->GetTrainElement()->GetInService(), 1);
    }
    // One batch at each of the first two cities, bound for the other.
    struct Batch_t {
        int station, goodsId, type, end;
    } batches[] = {{1, 0, 3, 2}, {2, 1, 17, 1}};
    for (const Batch_t& b : batches) {
        StationData* station = player->GetStationDataByID(b.station);
        ASSERT_NE(station, nullptr);
        ASSERT_EQ(station->GetGoodsVec().GetVec().size(), 1u) << b.station;
        GoodsData* batch = station->GetGoodsVec().GetVec()[0];
        EXPECT_EQ(batch->GetGoodsID(), b.goodsId);
        EXPECT_EQ(batch->GetGle()->GetGoodsTypeID(), b.type);
        EXPECT_EQ(batch->GetEndStationID(), b.end);
    }
    EXPECT_TRUE(player->GetStationDataByID(3)->GetGoodsVec().GetVec().empty());
    // The first forced step shows, and only optional steps are filed.
    EXPECT_EQ(CurId(), 1);
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_TRUE(Has(OverlayTexts(), "点击站台上的旅客，让他们上车。"));
    EXPECT_EQ(guide()->GetGuides(GuideType_Level).size(), 3u);
    EXPECT_EQ(guide()->GetGuides(GuideType_FreeTrain).size(), 1u);
    EXPECT_EQ(guide()->GetGuides(GuideType_GetQuest).size(), 1u);
    EXPECT_TRUE(Syncs().empty());
    Screenshot("first-step");
}

TEST_F(TrainGuideTest, OnlyProgressReachesTheServer) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    TakeSent();
    player->ReqSrcStationGoodsList(REQ_TYPE_FORCE);  // goods list and refresh counts
    player->ReqDirectArrival(1);
    player->ReqEnableTrain(2);
    player->ReqSynGuide(1);
    CGPlayerHeadInfoListReq heads;
    player->SendMsgForce(&heads);
    std::vector<int> ids = SentIds();
    EXPECT_EQ(ids, (std::vector<int>{CG_SYN_GUIDE_REQ, CG_PLAYER_HEAD_INFO_LIST_REQ}));
}

TEST_F(TrainGuideTest, SimulatedGoodsAndSpeedUpRepliesOnlyCloseTheirBoxes) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    StationData* station = player->GetStationDataByID(1);
    player->SetCurSrcStationData(station);
    const size_t pending = player->PendingCount();
    player->ReqSrcStationGoodsList(REQ_TYPE_FORCE);
    EXPECT_EQ(Boxes(), 0u) << "the goods-list box closed";
    ASSERT_EQ(station->GetGoodsVec().GetVec().size(), 1u) << "the batch stays";
    TrainData* train = player->GetTrainDataByID(1);
    const double arrive = train->GetTrainElement()->GetArriveTm();
    player->ReqDirectArrival(1);
    EXPECT_EQ(Boxes(), 0u) << "the speed-up box closed";
    EXPECT_FALSE(Has(TopBoxTexts(), "加速成功！"));
    EXPECT_EQ(train->GetTrainElement()->GetArriveTm(), arrive);
    // The two requests stay pending until the player is rebuilt.
    EXPECT_EQ(player->PendingCount(), pending + 2);
    StepFor(0.2f);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(TrainGuideTest, ADroppedRequestLeavesNoWaitBox) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    struct Case {
        const char* name;
        bool boxBefore;
    } cases[] = {{"box before the send", true}, {"box after the send", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGEnableTrainReq req;
        if (c.boxBefore) box()->NonClose("请稍候……");
        player->SendMsg(&req);
        if (!c.boxBefore) box()->NonClose("请稍后……");
        EXPECT_EQ(Boxes(), 1u) << "the sender's box is up until it returns";
        Step();
        EXPECT_EQ(Boxes(), 0u);
    }
    // The invitation answers open no box and wait for nothing.
    EXPECT_FALSE(player->reqFightGroupAnswer(9, 1));
    Step();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_TRUE(SentIds().empty());
    // A box that is no wait box stays.
    box()->Ok(nullptr, "提示", nullptr, "确定", nullptr, 24);
    CGEnableTrainReq again;
    player->SendMsg(&again);
    Step();
    EXPECT_EQ(TopBoxTexts().size() > 0, true);
    EXPECT_TRUE(Has(TopBoxTexts(), "提示"));
}

TEST_F(TrainGuideTest, AStartTrainReportsTheDepartureFirstThenRuns) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    // On step 1 the departure completes nothing.
    TrainData* train = player->GetTrainDataByID(1);
    player->SetTrainData(train);
    player->SetCurSrcStationData(player->GetStationDataByID(1));
    player->SetCurDestStationData(player->GetStationDataByID(2));
    train->SetTransferStationArray({1, 2});
    const int use = Func::GetPowerUse(train);
    player->ReqStartTrain(-1);
    ASSERT_FALSE(guide()->GetReportedOps().empty());
    EXPECT_EQ(guide()->GetReportedOps().back(), GuideOp_MapDepartButton);
    EXPECT_TRUE(train->IsRunning());
    EXPECT_EQ(train->GetTrainElement()->GetDestStationID(), 2);
    EXPECT_EQ(train->GetTrainElement()->GetTrainPower(), 240 - use);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(CurId(), 1) << "a wrong operation does nothing";
    EXPECT_TRUE(Syncs().empty());
}

TEST_F(TrainGuideTest, StepsCompleteOnTheirOperationsAndSyncAgainWhenRepeated) {
    StartNewPlayer();
    guide()->TryDoGuide(GuideOp_StationDepartButton);
    EXPECT_EQ(CurId(), 1);
    EXPECT_TRUE(Syncs().empty()) << "a wrong operation does nothing";
    guide()->TryDoGuide(GuideOp_BoardTrain);
    EXPECT_EQ(CurId(), 2);
    EXPECT_EQ(Syncs(), std::vector<int>{1});
    EXPECT_TRUE(Has(OverlayTexts(), "点击发车按钮。"));
    // The optional steps: equal triggers show the lower id; done ones go.
    GamePlayer* player = g_pGamePlayer;
    player->GetPlayerInfo()->SetIsPassGuide(1);
    guide()->CheckGuide_LevelUp(5);
    EXPECT_EQ(CurId(), 102);
    guide()->TryDoGuide(GuideOp_ButtonNext);
    guide()->TryDoGuide(GuideOp_ButtonNext);
    EXPECT_EQ(Syncs(), (std::vector<int>{102, 102})) << "the current step stays: a repeat syncs again";
    guide()->CheckGuide_LevelUp(5);
    EXPECT_EQ(CurId(), 103) << "102 was done";
    guide()->CheckGuide_GetQuest(7);
    EXPECT_EQ(CurId(), 120);
    EXPECT_TRUE(Has(OverlayTexts(), "接到了任务。"));
}

TEST_F(TrainGuideTest, TheIdleTrainHintOnlyUpToLevelThree) {
    StartNewPlayer();
    GamePlayer* player = g_pGamePlayer;
    guide()->CheckGuide_FreeTrain();
    EXPECT_EQ(CurId(), 1) << "not during the forced part";
    player->GetPlayerInfo()->SetIsPassGuide(1);
    struct Case {
        int level;
        bool shown;
    } cases[] = {{4, false}, {3, true}};
    for (const Case& c : cases) {
        player->GetPlayerInfo()->SetLevel(static_cast<short>(c.level));
        guide()->CheckGuide_FreeTrain();
        EXPECT_EQ(CurId() == 110, c.shown) << c.level;
    }
    // Once done it stays filed.
    guide()->TryDoGuide(GuideOp_TrainListButton);
    EXPECT_EQ(guide()->GetGuides(GuideType_FreeTrain).size(), 1u);
}

TEST_F(TrainGuideTest, WithoutAStartProvinceTheOwnStationsAreTheCities) {
    StartNewPlayer({8, 4, 7});
    EXPECT_TRUE(logs.contains("Guide InitForce Cant find province."));
    EXPECT_EQ(guide()->GetStartProvince(), nullptr);
    EXPECT_EQ(guide()->GetCity(0), 8);
    EXPECT_EQ(guide()->GetCity(1), 4);
    EXPECT_EQ(guide()->GetCity(2), 7);
    ASSERT_EQ(g_pGamePlayer->GetTrainDataArray().size(), 4u);
    EXPECT_EQ(g_pGamePlayer->GetTrainDataArray()[0]->GetTrainElement()->GetSrcStationID(), 4);
    EXPECT_EQ(CurId(), 1);
}

TEST_F(TrainGuideTest, WithFewerThanThreeStationsThePlayerIsTold) {
    StartNewPlayer({1, 2});
    EXPECT_TRUE(Has(TopBoxTexts(), "车站信息错误，请重新登录！"));
    EXPECT_TRUE(g_pGamePlayer->GetTrainDataArray().empty());
    EXPECT_EQ(CurId(), 0);
    Screenshot("no-stations");
    Tap("确定");
    EXPECT_EQ(Boxes(), 0u);
}

// The whole chain through the screens: the arrow's city, the batch's figure
// on the platform, the ring's depart button, a city on the map and the map's
// depart button. The departure ends the chain inside its send: the player is rebuilt
// from the server's notices, the tutorial's fleet goes with the old one.
TEST_F(TrainGuideTest, TheChainPlayedByTapsHandsOverToTheServer) {
    StartNewPlayer();
    GamePlayer* tutorial = g_pGamePlayer;
    // Step 1: an arrow points at the first city; the station view opens.
    EXPECT_FALSE(overlay()->GetHighlightLayer()->isVisible()) << "no mask for an arrow";
    ASSERT_TRUE(TapCity(1));
    EXPECT_EQ(tutorial->GetCurSrcStationData(), tutorial->GetStationDataByID(1));
    ASSERT_NE(tutorial->GetTrainData(), nullptr);
    Screenshot("step-1-station");
    // The simulated batch stands on the platform; a tap on its figure loads it.
    SceneStationPlatform* platform = g_pMain->GetSceneLayer()->GetStationScene()->GetStationPlatform();
    ASSERT_EQ(platform->GetFigures().size(), 1u) << "the tutorial's batch is shown on entry";
    engine::tapNode(platform->GetFigures()[0]);
    Step();
    EXPECT_EQ(Syncs(), std::vector<int>{1});
    // Step 2: the ring lies over the depart button; the rest is masked.
    ASSERT_EQ(CurId(), 2);
    EXPECT_TRUE(overlay()->GetHighlightLayer()->isVisible());
    MyButton* depart = hud->GetMbStartTrainUiABCD();
    ASSERT_NE(depart, nullptr);
    const engine::Vec2 centre = engine::worldCenterOf(depart);
    StaticGuideUiBean* ring = StaticMgr::GetGuideUi(3);
    ring->PosX = static_cast<int>(centre.x);
    ring->PosY = static_cast<int>(centre.y);
    guide()->ShowGuideByID(2);  // shown again where the button is on this screen
    Screenshot("step-2-ring");
    MyButton* elsewhere = hud->GetButton(TitleInfoPanel::kBtnTrainList);
    if (elsewhere != nullptr && elsewhere->isVisibleInTree()) {
        engine::Vec2 at = engine::worldCenterOf(elsewhere);
        EXPECT_TRUE(g_pMain->IsMasked(elsewhere->getParent(), &at)) << "outside the ring";
    }
    ASSERT_TRUE(TapButton(depart));
    EXPECT_EQ(Syncs(), std::vector<int>{2});
    ASSERT_EQ(CurId(), 3);
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN);
    // Step 3: the destination and the departure.
    ASSERT_TRUE(TapCity(2));
    EXPECT_EQ(tutorial->GetCurDestStationData(), tutorial->GetStationDataByID(2));
    Screenshot("step-3-route");
    logs.clear();
    ASSERT_TRUE(TapButton(hud->GetMbStartTrainUiABCD()));
    EXPECT_EQ(box()->GetStack().size(), 0u) << "the loaded train departs without the empty-train warning";
    EXPECT_EQ(Syncs(), std::vector<int>{3});

    GamePlayer* fresh = g_pGamePlayer;
    ASSERT_NE(fresh, tutorial);
    EXPECT_EQ(fresh->IsPassGuide(), 1);
    EXPECT_EQ(main->GetRebuildUICount(), 1);
    EXPECT_EQ(fresh->GetRestoreTrainId(), 1) << "the selection is kept by id";
    EXPECT_EQ(fresh->GetRestoreSrcStationId(), 1);
    EXPECT_EQ(fresh->GetRestoreDestStationId(), 2);
    EXPECT_TRUE(fresh->GetTrainDataArray().empty()) << "no simulated train survives";
    EXPECT_EQ(fresh->GetStationDataVec().size(), 3u) << "the kept station list replayed";
    EXPECT_EQ(Boxes(), 0u) << "the sender's wait box closed";
    EXPECT_TRUE(logs.contains("xxxx JniTavi_onVxCreateRole:42"));
    const std::vector<std::string> lines = logs.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("JniTavi_onVxCreateRole") != std::string::npos; }),
              1);
    // The Level step of trigger 1 shows last.
    ASSERT_NE(fresh->GetGuide()->GetCurGuide(), nullptr);
    EXPECT_EQ(fresh->GetGuide()->GetCurGuide()->GuideID, 101);
    EXPECT_TRUE(Has(OverlayTexts(), "新手教学完成了！"));
    EXPECT_EQ(overlay()->GetRing(), nullptr) << "the ring is gone for good";
    Screenshot("handed-over");
    // The old player goes with the frame; requests go to the server now.
    Step();
    EXPECT_EQ(GamePlayer::RetiredCount(), 0u);
    ASSERT_TRUE(Tap("知道了！"));
    EXPECT_EQ(Syncs(), std::vector<int>{101});
    fresh->ReqEnableTrain(2);
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ENABLE_TRAIN_REQ});
}

}  // namespace
