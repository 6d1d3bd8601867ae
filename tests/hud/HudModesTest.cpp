// The HUD's modes, departure, speed-up, goods controls, return to a station
// and route editing, used through taps on its buttons.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "data/PlayerScreens.h"
#include "data/TrainGuide.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "static/StaticBeans.h"
#include "ui/GuidePanel.h"
#include "util/ScreenGlobals.h"
#include "text/Label.h"
#include "ui/train/TrainListUI.h"
#include "ui/train/WayPointPanel.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"

namespace {

using H = TitleInfoPanel;

// Drives the HUD through its modes and reads back groups, buttons, message boxes and captions. The
// helpers only read state, apart from Mode and CloseBoxes, which also step the screen.
class HudModesTest : public HudFixture {
protected:
    // Switches the HUD directly, without going through the map, and then steps once so that checks
    // see the result. Any value other than the first three ends in route mode.
    void Mode(int mode) {
        switch (mode) {
            case CUR_PANEL_STATION: hud->OnShowStationPanel(); break;
            case CUR_PANEL_RUN: hud->OnShowRunPanel(); break;
            case CUR_PANEL_MAP: hud->OnShowMapPanel(); break;
            default: hud->OnShowMapPanelWp(); break;
        }
        Step();
    }
    // Looks at the group's own flag only, whereas Shown below also needs every parent of the
    // button to be visible.
    bool Visible(H::Group g) const { return hud->GetGroup(g)->isVisible(); }
    bool Shown(H::Btn b) const { return hud->GetButton(b) != nullptr && hud->GetButton(b)->isVisibleInTree(); }
    // The box on top shows a text starting with the prefix.
    bool BoxStartsWith(const std::string& prefix) const {
        // rfind with position 0 can only match at the very start, so this is a prefix test. With
        // no box open there is nothing to match and the answer is false.
        for (const std::string& t : TopBoxTexts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
    void CloseBoxes() {
        // Boxes can be stacked, so they are closed one by one. The limit of ten keeps a box that
        // comes back each time from hanging the test.
        for (int i = 0; i < 10 && !TopBoxTexts().empty(); ++i) {
            box()->SetShow(false, true);
            Step();
        }
    }
    static engine::Color3B ColourOf(MyLabelTTF* label) { return label->GetLabel()->getColor(); }
    std::string GoodsCaption() const { return Text(hud->GetGoodsModeButton()->GetLabel()); }
};

TEST_F(HudModesTest, EachModeShowsItsGroups) {
    struct Case {
        int mode;
        std::vector<H::Group> shown;
        float eventY;  // above SCR_H
        bool fold;
    };
    // One HUD passes through all four modes in turn, so each row also checks that the mode before
    // it left nothing showing.
    const Case cases[] = {
        {CUR_PANEL_STATION, {H::kStation, H::kTrainList, H::kTopBar, H::kPerformance, H::kDepart}, 0.f, true},
        {CUR_PANEL_RUN, {H::kRunning, H::kTrainList, H::kInfoStrip, H::kRunBars, H::kReturn, H::kPerformance}, 43.f,
         false},
        {CUR_PANEL_MAP, {H::kTrainList, H::kMapTools, H::kReturn, H::kTopBar}, 0.f, false},
        {CUR_PANEL_MAP_WP, {H::kRoute, H::kInfoStrip, H::kRunBars, H::kMapTools, H::kDepart}, 43.f, false},
    };
    // Indexed by the mode's value, so the mode constants have to lie between 0 and 3.
    const char* names[] = {"station", "running", "map", "route"};
    for (const Case& c : cases) {
        SCOPED_TRACE(names[c.mode]);
        Mode(c.mode);
        EXPECT_EQ(hud->GetCurPannel(), c.mode);
        // Goes through all the groups, not just the expected ones, so an extra visible group fails
        // as surely as a missing one.
        for (int g = 0; g < H::kGroupCount; ++g) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), static_cast<H::Group>(g)) != c.shown.end();
            EXPECT_EQ(Visible(static_cast<H::Group>(g)), want) << "group " << g;
        }
        // The event bar sits 43 lower in the two modes that show the info strip and the run bars,
        // and at SCR_H in the others.
        EXPECT_FLOAT_EQ(hud->GetEventPannel()->getPositionY(), SCR_H - c.eventY);
        EXPECT_EQ(Shown(H::kBtnFold), c.fold);
        EXPECT_FALSE(Shown(H::kBtnUnfold));
        Screenshot(std::string("mode-") + names[c.mode]);
    }
}

TEST_F(HudModesTest, TheReturnButtonRefreshesTheGoodsCaptionOnlyWhenRunning) {
    AddTrain({});
    AddStation(1);
    for (int mode : {CUR_PANEL_MAP, CUR_PANEL_RUN}) {
        SCOPED_TRACE(mode);
        // Each round begins with the same caption put in by hand. Returning from the map must
        // leave it alone, while returning from the run display must replace it.
        hud->GetGoodsModeButton()->SetText("显示\n客货", FN_HAIBAO, 20, 0);
        CloseBoxes();  // the wait box of the goods the station view asked for
        Mode(mode);
        ASSERT_TRUE(TapRole(H::kBtnReturn));
        EXPECT_EQ(GoodsCaption(), mode == CUR_PANEL_RUN ? "显示\n全部" : "显示\n客货");
        EXPECT_EQ(player()->GetTrainData(), player()->GetTrainDataArray()[0]) << "back at the train's station";
    }
}

TEST_F(HudModesTest, TheReturnButtonNeedsAStation) {
    Mode(CUR_PANEL_MAP);
    EXPECT_FALSE(hud->GetButton(H::kBtnReturn)->isEnabled());
    AddStation(1);
    // The button's state is worked out again on request, so the check is called once a station
    // exists.
    hud->checkGotoStationBtnEnable();
    EXPECT_TRUE(hud->GetButton(H::kBtnReturn)->isEnabled());
}

// ---- departure --------------------------------------------------------------------------

TEST_F(HudModesTest, DepartureByModeTutorialLoadAndLevel) {
    // What one tap on the departure button leads to: a loss warning or none, followed by picking a
    // destination on the map or by sending the start request. kNothing stands for a tap with no
    // train chosen.
    enum Outcome { kBoxThenPicking, kPicking, kBoxThenRequest, kRequest, kNothing };
    struct Case {
        const char* name;
        int mode;
        bool passed;
        bool train;
        bool empty;
        int level;
        Outcome outcome;
    };
    // At the station the warning for an empty train ends between levels 5 and 6, while in route
    // mode it still comes at level 50. A loaded train gets no warning in either mode, and neither
    // does the empty train in the tutorial.
    const Case cases[] = {
        {"station empty level 5", CUR_PANEL_STATION, true, true, true, 5, kBoxThenPicking},
        {"station empty level 6", CUR_PANEL_STATION, true, true, true, 6, kPicking},
        {"station loaded level 3", CUR_PANEL_STATION, true, true, false, 3, kPicking},
        {"station no train", CUR_PANEL_STATION, true, false, true, 3, kNothing},
        {"tutorial", CUR_PANEL_STATION, false, true, true, 3, kPicking},
        {"route empty level 50", CUR_PANEL_MAP_WP, true, true, true, 50, kBoxThenRequest},
        {"route loaded", CUR_PANEL_MAP_WP, true, true, false, 50, kRequest},
        {"route no train", CUR_PANEL_MAP_WP, true, false, true, 50, kNothing},
    };
    AddStation(1);
    AddStation(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainData* train = nullptr;
        if (c.train) {
            // The train from the first case is used again in the later ones; adding it each time
            // would file several trains with id 1. In the cases without a train it stays filed but
            // is not the current one.
            train = player()->GetTrainDataByID(1) != nullptr ? player()->GetTrainDataByID(1) : AddTrain({});
            // Four people aboard are enough to count as loaded.
            train->SetCurPerson(c.empty ? 0 : 4);
            train->SetTransferStationArray({1, 2});
        }
        player()->SetTrainData(train);
        player()->SetCurDestStationData(player()->GetStationDataByID(2));
        SetLevel(c.level);
        Info()->SetIsPassGuide(c.passed ? 1 : 0);
        // The case before may have left the map picking a destination, so its use is set afresh to
        // match the mode under test.
        map->SetUsetage(c.mode == CUR_PANEL_MAP_WP ? CHINA_MAP_USETAGE_START_TRAIN : CHINA_MAP_USETAGE_NORMAL);
        Mode(c.mode);
        // The list of reported steps keeps growing over the cases, so its length is noted and only
        // what this tap adds is searched.
        const size_t ops = player()->GetGuide()->GetReportedOps().size();
        (void)TakeSent();
        hud->EnableDeportTrainBtn(true);  // as the station view and the map do once a departure can go
        ASSERT_TRUE(TapButton(hud->GetMbStartTrainUiABCD()));
        const bool boxed = c.outcome == kBoxThenPicking || c.outcome == kBoxThenRequest;
        EXPECT_EQ(BoxStartsWith("注意老板！赔钱哦！本趟火车收入还不够火车的燃料费！\n如何避免赔钱买卖：\n不要让火"
                                "车车厢有空载并把货物运往正确的车站."),
                  boxed);
        if (boxed) {
            Screenshot(std::string("warning-") + (c.mode == CUR_PANEL_MAP_WP ? "route" : "station"));
            // While the question is open the map's use must be the one set above; only the answer
            // may move things on.
            EXPECT_EQ(map->GetUsetage(), c.mode == CUR_PANEL_MAP_WP ? CHINA_MAP_USETAGE_START_TRAIN
                                                                    : CHINA_MAP_USETAGE_NORMAL)
                << "nothing before the answer";
            ASSERT_TRUE(Tap("是"));
        }
        if (c.outcome == kBoxThenPicking || c.outcome == kPicking) {
            // From the station the departure button sends nothing yet. It puts the map into
            // picking use, and the request has to wait for a route.
            EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN) << "destination picking";
        }
        if (!c.passed) {
            ASSERT_GT(player()->GetGuide()->GetReportedOps().size(), ops);
            EXPECT_NE(std::find(player()->GetGuide()->GetReportedOps().begin() + ops,
                                player()->GetGuide()->GetReportedOps().end(), GuideOp_StationDepartButton),
                      player()->GetGuide()->GetReportedOps().end());
        }
        auto sent = Sent<CGStartTrainsReq>();
        if (c.outcome == kBoxThenRequest || c.outcome == kRequest) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetTrainID(), 1);
            // The route {1, 2} begins with the station the train stands at, which is not sent, so
            // the list holds just station 2.
            ASSERT_EQ(sent[0]->GetWayStationIDListLen(), 1);
            EXPECT_EQ(sent[0]->GetPWayStationIDList()[0]->GetStationID(), 2) << "the drawn route";
            EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_NORMAL);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        if (c.outcome == kNothing) {
            // Without a train the map keeps the use it was given before the tap, 1 in route mode
            // and 0 at the station.
            EXPECT_EQ(map->GetUsetage(), c.mode == CUR_PANEL_MAP_WP ? 1 : 0);
        }
        // Refuse the departure so the next case starts with the train standing
        // and nothing pending.
        CGStartTrainsRes res;
        res.SetRes(1);
        // Only a case that sent a request has one to refuse.
        if (!sent.empty()) Reply(res);
        CloseBoxes();
    }
}

// ---- speed-up ---------------------------------------------------------------------------

TEST_F(HudModesTest, SpeedUpIsFreeUpToLevel40) {
    // Read in field order: id 1, from station 1 to station 2, place 0, running.
    TrainData* train = AddTrain({1, 1, 2, 0, true});
    player()->SetTrainData(train);
    Mode(CUR_PANEL_RUN);
    // The two sides of the limit: 40 is the last free level and 41 the first that costs something.
    for (int level : {40, 41}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        ASSERT_TRUE(TapRole(H::kBtnSpeedUp));
        if (level == 40) {
            EXPECT_TRUE(BoxStartsWith("40级之前加速免费！！！"));
        } else {
            EXPECT_TRUE(BoxStartsWith("本次加速需要花费"));
            EXPECT_FALSE(BoxStartsWith("40级之前"));
        }
        Screenshot("speed-up-" + std::to_string(level));
        (void)TakeSent();
        // Agreeing sends the same request whether or not it is free. No answer is given to it, so
        // the train is still running for the second round.
        ASSERT_TRUE(Tap("是"));
        auto sent = Sent<CGDirectArrivalReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetTrainID(), 1);
        CloseBoxes();
    }
}

TEST_F(HudModesTest, SpeedUpInTheTutorialUsesTheOverlaysBoxes) {
    TrainData* train = AddTrain({1, 1, 2, 0, true});
    player()->SetTrainData(train);
    // Set before the tap, because the tutorial flag decides which stack of boxes the question goes
    // to.
    Info()->SetIsPassGuide(0);
    Mode(CUR_PANEL_RUN);
    ASSERT_TRUE(TapRole(H::kBtnSpeedUp));
    EXPECT_TRUE(TopBoxTexts().empty()) << "not on the main stack";
    GuidePanel* guide = panel->GetguidePanel();
    // The guide panel keeps boxes of its own. The question has to be there and showing, while the
    // main stack stays empty.
    ASSERT_NE(guide->PeekMbx(), nullptr);
    EXPECT_TRUE(guide->PeekMbx()->GetShow());
    const auto& ops = player()->GetGuide()->GetReportedOps();
    EXPECT_NE(std::find(ops.begin(), ops.end(), GuideOp_DirectArriveButton), ops.end());
}

// ---- goods ------------------------------------------------------------------------------

TEST_F(HudModesTest, GoodsRefreshAsksWithThePriceOrTheFreeRefresh) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    Mode(CUR_PANEL_STATION);
    // No station: nothing to ask about.
    ASSERT_TRUE(TapRole(H::kBtnRefresh));
    // With no current station the tap is ignored and no box opens.
    EXPECT_TRUE(TopBoxTexts().empty());
    player()->SetCurSrcStationData(AddStation(1));
    Info()->SetToken(100);
    ASSERT_TRUE(TapRole(H::kBtnRefresh));
    EXPECT_TRUE(BoxStartsWith("强制刷新客货列表需要花费"));
    Screenshot("refresh-priced");
    (void)TakeSent();
    ASSERT_TRUE(Tap("是"));
    auto sent = Sent<CGGoodsListReq>();
    ASSERT_EQ(sent.size(), 1u);
    // The priced refresh ends in the same forced list request as the free one; the two differ in
    // the question asked first.
    EXPECT_EQ(sent[0]->GetReqType(), REQ_TYPE_FORCE);
}

TEST_F(HudModesTest, TheRefreshCountdownOrFreeCount) {
    player()->SetCurSrcStationData(AddStation(1));
    Mode(CUR_PANEL_STATION);
    // Waits a little over a second so that the countdown has been written before it is read.
    StepFor(1.2f);
    const std::string label = Text(hud->GetRefreshLabel());
    EXPECT_NE(label.find("分"), std::string::npos) << label;
    EXPECT_NE(label.find("秒"), std::string::npos) << label;
}

TEST_F(HudModesTest, GoodsModeCaptionCycles) {
    Mode(CUR_PANEL_STATION);
    EXPECT_EQ(GoodsCaption(), "显示\n客货");
    // The starting caption is not part of the cycle. The first five taps each bring a different
    // caption, and the sixth is back at the first of them.
    const char* after[] = {"显示\n中转", "显示\n特殊", "显示\n点卷", "显示\n任务", "显示\n全部", "显示\n中转"};
    for (const char* want : after) {
        ASSERT_TRUE(TapButton(hud->GetGoodsModeButton()));
        EXPECT_EQ(GoodsCaption(), want);
    }
    // The mode number wraps along with the caption: after six taps it is 1, not 6.
    EXPECT_EQ(hud->GetShowGoodsMode(), 1);
}

TEST_F(HudModesTest, TheUnloadButtonNeedsLoadedGoodsAtAStationWithTrains) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    StationData* station = AddStation(1);
    player()->SetCurSrcStationData(station);
    Mode(CUR_PANEL_STATION);
    // The train and the station are both in place, so the empty train is the only reason left for
    // hiding the button.
    EXPECT_FALSE(hud->GetButton(H::kBtnUnload)->isVisible()) << "nothing loaded";
}

// ---- return to a station --------------------------------------------------------------------

TEST_F(HudModesTest, ReturnPicksTheTrainToShow) {
    struct Case {
        const char* name;
        std::vector<TrainPlan_t> trains;
        int current;  // in-bag id, 0 none
        int switched;  // the train switched to, 0 = the current station entered again
    };
    // Plans read id, source, destination, place, running, so {2, 3} is train 2 standing at station
    // 3. In "running, idle at its source" train 1 set out from station 1. Train 2 comes earlier in
    // the list, but train 3 stands at station 1 and is preferred. Only when nobody stands there is
    // an idle train elsewhere taken. A current train with place 1 is passed over in favour of
    // train 2, while a standing one is kept.
    const Case cases[] = {
        {"no train, no idle", {{1, 1, 2, 0, true}}, 0, 0},
        {"no train, idle", {{1, 1, 2, 0, true}, {2, 3}}, 0, 2},
        {"garage place", {{1, 1, 0, 1}, {2, 3}}, 1, 2},
        {"running, idle at its source", {{1, 1, 2, 0, true}, {2, 3}, {3, 1}}, 1, 3},
        {"running, idle elsewhere", {{1, 1, 2, 0, true}, {2, 3}}, 1, 2},
        {"running, none idle", {{1, 1, 2, 0, true}}, 1, 0},
        {"standing", {{1, 2}, {2, 3}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new player, since trains and stations left from the case before
        // would change which train is picked.
        GamePlayer::ReleaseCurrent();
        CGPlayerInfoNotice info;
        info.SetPlayerID(42);
        info.SetIsPassGuide(1);
        info.SetLevel(10);
        Reply(info);
        hud = g_pTitleInfoPanel;  // the first player info rebuilt the panels
        // Trains go in before the stations, because AddStation gathers only those already filed.
        for (const TrainPlan_t& t : c.trains) AddTrain(t);
        for (int s : {1, 2, 3}) AddStation(s);
        player()->SetTrainData(c.current != 0 ? player()->GetTrainDataByID(c.current) : nullptr);
        // Station 1 is current in every case, which is the station the fallback has to enter
        // again.
        player()->SetCurSrcStationData(player()->GetStationDataByID(1));
        CloseBoxes();  // the wait box of the goods the station view asked for
        Mode(CUR_PANEL_MAP);
        ASSERT_TRUE(TapRole(H::kBtnReturn));
        if (c.switched != 0) {
            EXPECT_EQ(player()->GetTrainData(), player()->GetTrainDataByID(c.switched));
            EXPECT_EQ(hud->GetCurPannel(), player()->GetTrainData()->IsRunning() ? CUR_PANEL_RUN : CUR_PANEL_STATION);
        } else {
            // The current station is entered again with no train chosen.
            EXPECT_EQ(player()->GetTrainData(), nullptr);
            EXPECT_EQ(player()->GetCurSrcStationData(), player()->GetStationDataByID(1));
            EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_STATION);
            // A missing scene layer ends up as a null view, so the assertion below reports it
            // instead of the test crashing.
            SceneStation* view = screens::Scenes() != nullptr ? screens::Scenes()->GetStationScene() : nullptr;
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->isVisible()) << "the station view shows";
            ASSERT_NE(view->GetCurStationBean(), nullptr);
            // The view must have been filled for station 1, not merely made visible.
            EXPECT_EQ(view->GetCurStationBean()->StationID, 1);
        }
        Step();
        Screenshot(std::string("return-") + c.name);
    }
}

TEST_F(HudModesTest, CancellingAnIdleRunForgetsTheChosenTrain) {
    // Train 1 has place 1 and is the one sent on the idle run; train 2 stands at station 1 and is
    // the current train.
    TrainData* train = AddTrain({1, 1, 0, 1});
    AddTrain({2, 1});
    AddStation(1);
    AddStation(2);
    player()->SetTrainData(player()->GetTrainDataByID(2));
    player()->SetCurSrcStationData(player()->GetStationDataByID(1));
    CloseBoxes();
    Mode(CUR_PANEL_STATION);
    panel->OnShowTrainList();
    CGGetSaveWpRes none;  // the routes the list asks for
    // The answer carries no saved routes, and the check at the end of the test relies on that.
    Reply(none);
    StepFor(1.2f);
    ASSERT_NE(panel->GettrainList(), nullptr);
    // The list has to be open beforehand, or its stepping aside and coming back would prove
    // nothing.
    ASSERT_TRUE(panel->GettrainList()->isVisible());
    // Choosing the train sets off the whole chain checked below: the map changes its use, the HUD
    // follows into route mode, the route is begun and the list closes.
    player()->WillStartTrainGuaJi(train);
    StepFor(1.2f);  // the list flies out
    ASSERT_EQ(player()->GetTrainDataGuaJi(), train);
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN_GUAJI);
    ASSERT_EQ(hud->GetCurPannel(), CUR_PANEL_MAP_WP) << "the map in idle-run use puts the HUD in route mode";
    EXPECT_EQ(map->GetPlanTrain(), train);
    EXPECT_TRUE(Shown(H::kBtnGuaJiRoute)) << "the idle-run route button";
    EXPECT_TRUE(Tappable(FindButton("取消\n发车"))) << "the cancel button";
    EXPECT_EQ(train->GetTransferStationArray(), (std::vector<int>{1})) << "its route starts at its station";
    EXPECT_FALSE(panel->GettrainList()->isVisible()) << "the list steps aside while picking";
    EXPECT_FALSE(hud->GetButton(H::kBtnDepart)->isVisible());
    // While the idle-run train is chosen the saved-route start is left alone.
    hud->GetButton(H::kBtnSavedRoute)->setVisible(true);
    // The button was made visible by hand, so a refresh that acted would hide it. Still visible
    // means the refresh did nothing while an idle-run train is chosen.
    hud->FreshWayPointStartTrainBtn();
    EXPECT_TRUE(hud->GetButton(H::kBtnSavedRoute)->isVisible());
    // Put back to hidden, so that the rest of the test does not inherit the forced state.
    hud->GetButton(H::kBtnSavedRoute)->setVisible(false);
    Screenshot("idle-run-picking");

    ASSERT_TRUE(Tap("取消\n发车"));
    EXPECT_EQ(player()->GetTrainDataGuaJi(), nullptr) << "the chosen train is forgotten";
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_NORMAL);
    EXPECT_TRUE(hud->GetButton(H::kBtnDepart)->isVisible());
    EXPECT_TRUE(panel->GettrainList()->isVisible()) << "the train list comes back";
    Screenshot("idle-run-cancelled");
    // With no idle-run train the saved-route start is refreshed again.
    hud->GetButton(H::kBtnSavedRoute)->setVisible(true);
    // The same trial as before, now with the opposite result: the refresh acts and hides the
    // button.
    hud->FreshWayPointStartTrainBtn();
    EXPECT_FALSE(hud->GetButton(H::kBtnSavedRoute)->isVisible()) << "no saved route can be used";
}

// ---- route editing ------------------------------------------------------------------------

TEST_F(HudModesTest, RouteButtonsEditTheMapRoute) {
    TrainData* train = AddTrain({});
    player()->SetTrainData(train);
    AddStation(1);
    AddStation(2);
    AddStation(3);
    player()->SetCurSrcStationData(player()->GetStationDataByID(1));
    // Starts picking first, so that the two station clicks are taken as stops of the route.
    player()->WillStartTrain();
    player()->ClickStationByID(2);
    player()->ClickStationByID(3);
    Mode(CUR_PANEL_MAP_WP);
    const size_t drawn = train->GetTransferStationArray().size();
    ASSERT_TRUE(Tap("路线\n后退"));
    // With three stations drawn the limit is 2, one fewer than before. Raising the count to at
    // least 2 also keeps the unsigned subtraction from wrapping: with none drawn the limit is 1.
    EXPECT_LE(train->GetTransferStationArray().size(), std::max<size_t>(drawn, 2) - 1) << "the last stop goes";
    ASSERT_TRUE(Tap("路线\n撤消"));
    // One entry may remain, since a route can keep the station it starts from.
    EXPECT_LE(train->GetTransferStationArray().size(), 1u) << "the drawn route is cleared";
    // The saved-route start stays hidden without a usable saved route, and
    // with a drawn route of two stations.
    EXPECT_FALSE(hud->GetButton(H::kBtnSavedRoute)->isVisible());
    // Two stations are set by hand because the taps above have just cleared the route.
    train->SetTransferStationArray({1, 2});
    hud->FreshWayPointStartTrainBtn();
    EXPECT_FALSE(hud->GetButton(H::kBtnSavedRoute)->isVisible());
    ASSERT_TRUE(Tap("发车\n线路"));
    CGGetSaveWpRes none;  // the routes the screen asks for
    Reply(none);
    EXPECT_TRUE(panel->GetWayPointPanel() != nullptr && panel->GetWayPointPanel()->isVisible()) << "saved routes";
    panel->OnHideWayPointPanel();
    Step();
    ASSERT_TRUE(Tap("取消\n发车"));
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_NORMAL);
    // Cancelling ends both the map's picking and the HUD's route mode.
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_STATION) << "back at the station";
}

TEST_F(HudModesTest, MapToolsZoomAndHideTrains) {
    Mode(CUR_PANEL_MAP);
    const float scale = map->GetCurScale();
    ASSERT_TRUE(TapRole(H::kBtnZoomIn));
    const float bigger = map->GetCurScale();
    ASSERT_TRUE(TapRole(H::kBtnZoomOut));
    // Zooming in must enlarge the map unless its scale was already 1 or more, where it may be at
    // its limit.
    EXPECT_TRUE(bigger > scale || scale >= 1.f) << scale << " -> " << bigger;
    EXPECT_LE(map->GetCurScale(), bigger);
    ASSERT_TRUE(Tap("隐藏\n机车"));
    // The caption names what the next tap will do, so after hiding the trains the same button
    // offers to show them and is found by its new text.
    EXPECT_EQ(Text(hud->GetShowTrainButton()->GetLabel()), "显示\n机车");
    EXPECT_FALSE(map->GetTrainMenu()->isVisible());
    ASSERT_TRUE(Tap("显示\n机车"));
    EXPECT_TRUE(map->GetTrainMenu()->isVisible());
}

// ---- run displays ------------------------------------------------------------------------

TEST_F(HudModesTest, IncomeColoursAndStationInfo) {
    // Takes income and cost, and the income label shows the difference: 500 - 200 = 300.
    hud->ShowIncome(500, 200);
    EXPECT_EQ(Text(hud->GetIncomeLabel()), "300");
    EXPECT_EQ(ColourOf(hud->GetIncomeLabel()), engine::Color3B(255, 204, 0));
    EXPECT_EQ(Text(hud->GetCostLabel()), "200");
    hud->ShowIncome(200, 200);
    EXPECT_EQ(hud->GetNetIncome(), 0);
    // 200 - 200 = 0 is already red, so breaking even is not coloured as a gain.
    EXPECT_EQ(ColourOf(hud->GetIncomeLabel()), engine::Color3B(255, 0, 0));
    TrainData* train = AddTrain({});
    hud->ShowStationInfo(train, 3);
    // The name comes from the static table by the id passed in, not from the train, which stands
    // at station 1.
    EXPECT_EQ(Text(hud->GetStationNameLabel()), "上海");
    hud->ClearTopBar();
    // A cleared name is a single space, not an empty text, while the income goes back to 0.
    EXPECT_EQ(Text(hud->GetStationNameLabel()), " ");
    EXPECT_EQ(Text(hud->GetIncomeLabel()), "0");
}

TEST_F(HudModesTest, TheRunCountdownFollowsTheServerClock) {
    TrainData* train = AddTrain({1, 1, 2, 0, true});
    Mode(CUR_PANEL_RUN);
    hud->ShowRunInfo(train);
    // The running train shows its destination, station 2, not the station it left.
    EXPECT_EQ(Text(hud->GetStationNameLabel()), "天津");
    StepFor(1.5f);
    const std::string first = Text(hud->GetRunTimeLabel());
    // The readings lie two seconds apart, so a countdown in whole seconds must have changed. The
    // fixture's arrival time is far enough off that the train is still under way.
    StepFor(2.f);
    const std::string later = Text(hud->GetRunTimeLabel());
    EXPECT_NE(first, later) << "counting down";
    EXPECT_NE(later.find("秒"), std::string::npos) << later;
    Screenshot("running");
}

}  // namespace
