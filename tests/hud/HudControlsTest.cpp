// The HUD's goods, saved-route and driver controls, the buttons the other
// HUD tests leave untapped, the new-train badge's level band and an arrival
// toast as the game server's notice brings it.
#include <gtest/gtest.h>

#include <memory>

#include "HudFixture.h"
#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/GoodsData.h"
#include "data/PlayerScreens.h"
#include "scene/SceneStation.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/AllPanels.h"
#include "ui/train/WayPointPanel.h"
#include "util/FuncDefine.h"
#include "zel/control/MyMsgBox.h"

namespace {

using H = TitleInfoPanel;

class HudControlsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        hud->OnShowStationPanel();
        Step();
    }
    void TearDown() override {
        // A train deletes the batches aboard; the others are the test's.
        std::vector<std::unique_ptr<GoodsData>> loose;
        for (GoodsData* b : batches)
            if (!b->GetLoaded()) loose.emplace_back(b);
        batches.clear();
        GamePlayer::ReleaseCurrent();
        GamePlayer::FlushRetired();
        loose.clear();
        HudFixture::TearDown();
    }
    bool Shown(H::Btn b) const { return hud->GetButton(b) != nullptr && hud->GetButton(b)->isVisibleInTree(); }
    bool BoxStartsWith(const std::string& prefix) const {
        for (const std::string& t : TopBoxTexts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> Recorded(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < player()->GetSentReqs().size(); ++i) names.push_back(player()->GetSentReqs()[i].name);
        return names;
    }
    // A batch from station 1 to `end` loaded on the train.
    GoodsData* Load(TrainData* train, int goodsId, int end, bool transitLock = false) {
        CGGoodsListElement e;
        e.SetGoodsID(goodsId);
        e.SetGoodsTypeID(1);
        e.SetBeginStationID(1);
        e.SetEndStationID(static_cast<short>(end));
        GoodsData* batch = new GoodsData(&e);
        batches.push_back(batch);
        batch->SetIsTransitLock(transitLock);
        train->DoLoadGoods(batch);
        batch->DoLoad(train);
        return batch;
    }
    int ViewRefreshes() const {
        SceneStation* view = screens::StationView();
        return view != nullptr ? view->GetRefreshCount() : -1;
    }
    // A standing train with a driver of in-bag id 7 who may depart on his own.
    TrainData* TrainWithDriver() {
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(7);
        CGItemListElementCaptain* c = new CGItemListElementCaptain();
        c->SetTrainID(1);
        c->SetSlot0(CaptainSkillIndex_AutoSend);
        c->SetLevle0(1);
        player()->AddCaptainData(new CaptainData(item, c));
        TrainPlan_t plan;
        plan.captain = 7;
        return AddTrain(plan);
    }
    // Steps a quarter second at a time until the text shows.
    bool ShowsWithin(const std::string& text, float seconds) {
        for (float t = 0; t <= seconds; t += 0.25f) {
            if (Shows(text)) return true;
            StepFor(0.25f);
        }
        return Shows(text);
    }
    void CloseBoxes() {
        for (int i = 0; i < 10 && !TopBoxTexts().empty(); ++i) {
            box()->SetShow(false, true);
            Step();
        }
    }
    // The saved routes answer the screen asks for on its first opening.
    void NoSavedRoutes() {
        CGGetSaveWpRes none;
        Reply(none);
    }
    WayPointPanel* SavedRoutes() {
        panel->OnShowWayPointPanel();
        NoSavedRoutes();
        panel->OnHideWayPointPanel();
        Step();
        return panel->GetWayPointPanel();
    }

    std::vector<GoodsData*> batches;
};

// ---- unload all --------------------------------------------------------------------------

TEST_F(HudControlsTest, UnloadAllStopsAtTheFirstRefusalAndRefreshesOnce) {
    TrainData* train = AddTrain({});
    StationData* station = AddStation(1);
    player()->SetTrainData(train);
    player()->SetCurSrcStationData(station);
    GoodsData* first = Load(train, 11, 2);
    GoodsData* locked = Load(train, 12, 3, true);  // transit-locked: refused with -2
    GoodsData* last = Load(train, 13, 2);
    hud->checkUnLoadAllGoodsBtn();
    ASSERT_TRUE(Shown(H::kBtnUnload));
    Screenshot("unload-all");
    const int before = ViewRefreshes();
    ASSERT_GE(before, 0) << "the station view";
    ASSERT_TRUE(TapRole(H::kBtnUnload));
    EXPECT_FALSE(first->GetLoaded());
    EXPECT_TRUE(locked->GetLoaded()) << "refused";
    EXPECT_TRUE(last->GetLoaded()) << "never tried after the refusal";
    EXPECT_EQ(train->GetVecLoadGoodsData().size(), 2u);
    // The HUD redraws once; the goods moved only refresh the figures.
    EXPECT_EQ(ViewRefreshes(), before + 1);
    EXPECT_TRUE(Shown(H::kBtnUnload)) << "batches are still aboard";

    // The refused batch first: nothing comes off, nothing is refreshed.
    train->UnloadGoods(last);
    ASSERT_TRUE(TapRole(H::kBtnUnload));
    EXPECT_TRUE(locked->GetLoaded());
    EXPECT_EQ(ViewRefreshes(), before + 1);

    // Without the lock everything comes off and the button goes.
    locked->SetIsTransitLock(false);
    ASSERT_TRUE(TapRole(H::kBtnUnload));
    EXPECT_TRUE(train->GetVecLoadGoodsData().empty());
    EXPECT_EQ(ViewRefreshes(), before + 2);
    EXPECT_FALSE(Shown(H::kBtnUnload));
}

TEST_F(HudControlsTest, TheUnloadButtonShowsForGoodsAboardAtAStationWithTrains) {
    struct Case {
        const char* name;
        bool current;
        bool loaded;
        bool stationWithTrains;
        bool shown;
    };
    const Case cases[] = {
        {"loaded at a station with trains", true, true, true, true},
        {"nothing aboard", true, false, true, false},
        {"no current train", false, true, true, false},
        {"the station holds no train", true, true, false, false},
    };
    TrainData* train = AddTrain({});
    StationData* station = AddStation(1);
    Load(train, 21, 2);
    const std::vector<TrainData*> here = station->GetTrainVec();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->SetTrainData(c.current ? train : nullptr);
        player()->SetCurSrcStationData(station);
        station->SetTrainVec(c.stationWithTrains ? here : std::vector<TrainData*>{});
        if (!c.loaded) train->UnloadGoods(batches.front());
        if (c.loaded && !batches.front()->GetLoaded()) {
            train->DoLoadGoods(batches.front());
            batches.front()->DoLoad(train);
        }
        hud->checkUnLoadAllGoodsBtn();
        EXPECT_EQ(Shown(H::kBtnUnload), c.shown);
    }
}

// ---- goods refresh with a free refresh ----------------------------------------------------------

TEST_F(HudControlsTest, AFreeRefreshIsOfferedBeforeThePricedOne) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    player()->SetCurSrcStationData(AddStation(1));
    CGGoodsRefreshTimesRes times;
    times.SetTimes(2);
    Reply(times);
    ASSERT_EQ(player()->GetGoodsRefreshFreeTimes(), 2);
    ASSERT_TRUE(TapRole(H::kBtnRefresh));
    EXPECT_TRUE(BoxStartsWith("是否使用免费旅客刷新？"));
    EXPECT_FALSE(BoxStartsWith("强制刷新"));
    Screenshot("refresh-free");
    (void)TakeSent();
    ASSERT_TRUE(Tap("是"));
    auto sent = Sent<CGGoodsListReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetReqType(), REQ_TYPE_FORCE);
}

// ---- saved-route start ------------------------------------------------------------------------

TEST_F(HudControlsTest, TheSavedRouteStartNamesItsRouteAndHowItStarts) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    WayPointPanel* routes = SavedRoutes();
    ASSERT_NE(routes, nullptr);
    hud->OnShowMapPanelWp();
    Step();
    struct Case {
        int w;
        bool shown;
        const char* caption;
        int route;  // the route the tap acts on
    };
    const Case cases[] = {
        {31, true, "线3\n自动", 3},
        {20, true, "线2\n手动", 2},
        {0, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        routes->SetCanUseWpType(c.w);
        hud->FreshWayPointStartTrainBtn();
        MyButton* start = hud->GetButton(H::kBtnSavedRoute);
        EXPECT_EQ(start->isVisible(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Text(start->GetLabel()), c.caption);
        Screenshot(std::string("saved-route-") + std::to_string(c.w));
        ASSERT_TRUE(TapRole(H::kBtnSavedRoute));
        EXPECT_EQ(routes->GetChosenRoute(), c.route);
    }
    // A drawn route of two stations hides it whatever the saved routes.
    routes->SetCanUseWpType(31);
    train->SetTransferStationArray({1, 2});
    hud->FreshWayPointStartTrainBtn();
    EXPECT_FALSE(hud->GetButton(H::kBtnSavedRoute)->isVisible());
}

// ---- the driver's auto-departure ------------------------------------------------------------------

TEST_F(HudControlsTest, TheDriverDepartsOnlyAnEmptyTrainAndStops) {
    TrainData* train = TrainWithDriver();
    player()->SetTrainData(train);
    hud->OnShowMapPanelWp();
    hud->ShowCurTrain(train);
    Step();
    ASSERT_TRUE(Shown(H::kBtnAutoDepart)) << "a driver with the skill";
    // The drawn route 1 -> 2.
    player()->SetCurDestStationData(AddStation(2));
    train->SetTransferStationArray({1, 2});
    (void)TakeSent();
    ASSERT_TRUE(TapRole(H::kBtnAutoDepart));
    auto sent = Sent<CGCapSetWPReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCaptainID(), 7);
    ASSERT_EQ(sent[0]->GetListLen(), 1);
    EXPECT_EQ(sent[0]->GetPList()[0]->GetStationID(), 2);
    delete static_cast<CGCapSetWPReq*>(player()->TakeReply("CGCapSetWPReq"));

    train->SetCurPerson(3);
    ASSERT_TRUE(TapRole(H::kBtnAutoDepart));
    EXPECT_TRUE(BoxStartsWith("请卸下车上的客货，自动发车只能在空车状态下使用。"));
    EXPECT_TRUE(Sent<CGCapSetWPReq>().empty());
    Screenshot("auto-depart-loaded");
    box()->SetShow(false, true);
    Step();

    hud->OnShowRunPanel();
    hud->ShowCurTrain(train);
    Step();
    ASSERT_TRUE(Shown(H::kBtnStopAuto));
    ASSERT_TRUE(TapRole(H::kBtnStopAuto));
    auto stop = Sent<CGCapStopAutoSendReq>();
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0]->GetCapID(), 7);
}

TEST_F(HudControlsTest, WithoutADriverWhoMayDepartThereIsNoAutoDeparture) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    hud->OnShowMapPanelWp();
    hud->ShowCurTrain(train);
    Step();
    EXPECT_FALSE(Shown(H::kBtnAutoDepart));
    EXPECT_FALSE(Shown(H::kBtnStopAuto));
}

// ---- buttons the other tests leave untapped ---------------------------------------------------------

TEST_F(HudControlsTest, TheRemainingButtonsDoWhatTheyAsk) {
    SetLevel(20);
    hud->LevelUpdate(20);
    TrainData* first = AddTrain({1, 1});
    TrainData* second = AddTrain({2, 1});
    player()->SetCurSrcStationData(AddStation(1));
    player()->SetTrainData(first);

    // Fight group: asks for its info.
    (void)TakeSent();
    ASSERT_TRUE(TapRole(H::kBtnFightGroup));
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_FIGHT_GROUP_INFO_REQ}));
    CloseBoxes();

    // The next-train arrow switches among the trains standing here.
    ASSERT_TRUE(TapRole(H::kBtnNextTrain));
    EXPECT_EQ(player()->GetTrainData(), second);
    Step();
    CloseBoxes();  // the wait box of the goods the station view asked for

    // Performance: the current train's details.
    ASSERT_TRUE(TapRole(H::kBtnPerformance));
    StepFor(0.5f);
    ASSERT_NE(panel->GettrainDetailPanel(), nullptr);
    EXPECT_TRUE(panel->GettrainDetailPanel()->isVisible());
    panel->ShowPublicButton();
    hud->OnShowStationPanel();
    Step();

    // Notice board: from level 10 the UI root opens the board.
    ASSERT_TRUE(TapRole(H::kBtnNoticeBoard));
    ASSERT_NE(panel->GetPublicNotice(), nullptr);
    EXPECT_TRUE(panel->GetPublicNotice()->isVisible());
    panel->HidePublicNoticeUi();
    // The board's start-up requests wait for answers nobody gives here.
    while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    Step();

    // The idle-run route button opens the saved routes.
    hud->OnShowMapPanelWp();
    hud->GetButton(H::kBtnGuaJiRoute)->setVisible(true);  // shown while an idle run is set up
    Step();
    ASSERT_TRUE(TapRole(H::kBtnGuaJiRoute));
    NoSavedRoutes();
    ASSERT_NE(panel->GetWayPointPanel(), nullptr);
    EXPECT_TRUE(panel->GetWayPointPanel()->isVisible());
    panel->OnHideWayPointPanel();
    hud->OnShowStationPanel();
    Step();

    // Alliance: the own alliance's info (outside the league's settlement),
    // and the mission trigger.
    (void)TakeSent();
    ASSERT_TRUE(TapRole(H::kBtnAlliance));
    const std::vector<int> alliance = SentIds();
    EXPECT_NE(std::find(alliance.begin(), alliance.end(), CG_MISSION_TRIGGER_REQ), alliance.end());
    if (!player()->isInAllianceBalanceTm()) {
        EXPECT_NE(std::find(alliance.begin(), alliance.end(), CG_ALLIED_INFO_REQ), alliance.end());
    }
}

// ---- new-train badge -----------------------------------------------------------------------------

TEST_F(HudControlsTest, TheNewTrainBadgeShowsFromLevel6To20) {
    // The first normal quest decides: a mission type id above 3.
    auto list = [this](int missionTypeId) {
        CGMissionListNotice n;
        CGMissionListElement** p = new CGMissionListElement*[2]();
        p[0] = new CGMissionListElement();
        p[0]->SetMissionTypeID(static_cast<unsigned short>(missionTypeId));
        p[0]->SetState(2);
        n.SetPMissionList(p);
        n.SetMissionListLen(1);
        Reply(n);
    };
    list(kHudQuestLate);
    std::vector<CGMissionListElement*> normal;
    player()->GetNormalQuestVec(normal);
    ASSERT_EQ(normal.size(), 1u);
    struct Case {
        int level;
        bool shown;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}, Case{20, true}, Case{21, false}}) {
        SCOPED_TRACE(c.level);
        hud->HideMarketGuide();
        SetLevel(c.level);
        hud->ShowMarketGuide();
        engine::Sprite* badge = hud->GetMarketBadge();
        EXPECT_EQ(badge != nullptr && badge->isVisible(), c.shown);
        if (c.shown && badge != nullptr) {
            EXPECT_FLOAT_EQ(badge->getPositionX(), hud->GetMbMarketUiA()->getPositionX());
            EXPECT_FLOAT_EQ(badge->getPositionY(), hud->GetMbMarketUiA()->getPositionY() + 30.f);
        }
    }
    Screenshot("new-train-badge");
    // The market button hides it.
    SetLevel(10);
    hud->ShowMarketGuide();
    ASSERT_TRUE(TapRole(H::kBtnMarket));
    EXPECT_FALSE(hud->GetMarketBadge()->isVisible());
}

TEST_F(HudControlsTest, NoBadgeWhileTheFirstQuestIsAnEarlyOne) {
    CGMissionListNotice n;
    CGMissionListElement** p = new CGMissionListElement*[2]();
    p[0] = new CGMissionListElement();
    p[0]->SetMissionTypeID(static_cast<unsigned short>(kHudQuestEarly));
    p[0]->SetState(2);
    n.SetPMissionList(p);
    n.SetMissionListLen(1);
    Reply(n);
    SetLevel(10);
    hud->ShowMarketGuide();
    EXPECT_TRUE(hud->GetMarketBadge() == nullptr || !hud->GetMarketBadge()->isVisible());
}

// ---- an arrival's toast ---------------------------------------------------------------------------

TEST_F(HudControlsTest, AnArrivalNoticeShowsItsToast) {
    AddStation(1);
    AddStation(2);
    AddStation(3);
    // On its way from 北京 over 天津 to 上海.
    TrainPlan_t plan;
    plan.running = true;
    plan.dest = 3;
    TrainData* train = AddTrain(plan);
    train->SetTransferStationArray({1, 2, 3});
    player()->SetTrainData(train);
    ASSERT_TRUE(train->IsRunning());
    hud->OnShowRunPanel();
    Step();

    // As the game server sends them: the way station, then the last stop
    // with the gold it paid.
    const std::string name = train->GetStb() != nullptr ? train->GetStb()->Name : "";
    CGArrivalNotice way;
    way.SetTrainID(1);
    way.SetStationIndex(2);
    Reply(way);
    // Behind the station's refresh toast of the first second, one at a time.
    EXPECT_TRUE(ShowsWithin(name + "火车已经到达天津车站", 30.f));
    StepFor(3.2f);  // flown in
    EXPECT_TRUE(Shows(name + "火车已经到达天津车站"));
    EXPECT_TRUE(Shows("没有收入"));
    Screenshot("arrival-toast-way");
    CGArrivalNotice last;
    last.SetTrainID(1);
    last.SetStationIndex(3);
    last.SetGold(120);
    Reply(last);
    EXPECT_TRUE(ShowsWithin(name + "火车已经到达上海车站", 30.f));
    StepFor(3.2f);
    EXPECT_TRUE(Shows(name + "火车已经到达上海车站"));
    EXPECT_TRUE(Shows("收入120金币"));
    Screenshot("arrival-toast-last");
    EXPECT_FALSE(train->IsRunning());
}

}  // namespace
