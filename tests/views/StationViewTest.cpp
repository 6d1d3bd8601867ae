// The station view as a player meets it: the dressing of each station
// class, the train at the platform, the boards and figures of the waiting
// goods, taps, drags and holds that load them.
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationBoard.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "text/Label.h"
#include "text/LabelBMFont.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/train/TrainTipsUI.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using viewstest::ViewsFixture;

// Brings a station on screen, lets batches be loaded and unloaded by touch or by direct calls, and
// compares the resulting row, texts and train picture with numbers worked out by hand. Batch gives
// the data of a goods id and Figure its picture on the platform, so a test can change one and look
// at the other. Levels are set before Enter where folding matters, since the level decides whether
// boards start folded.
class StationViewTest : public ViewsFixture {
protected:
    std::string BgName() const { return StationView()->GetBackground()->getFrameName(); }
};

TEST_F(StationViewTest, TheSameStationIsDressedOnceButAsksForGoodsEveryTime) {
    Own({1});
    StationData* s = player()->GetStationDataByID(1);
    StationView()->ShowStation(s);
    EXPECT_EQ(StationView()->GetDressCount(), 1);
    EXPECT_EQ(StationView()->GetNameLabel()->GetString(), std::string("北京"));
    // A time in the future is planted so that the 0 read below can only come from the second
    // ShowStation. Without it the check would also pass if the call left the value alone.
    Platform()->SetNextShowRefreshTm(player()->GetSvrTm() + 600000);
    StationView()->ShowStation(s);
    EXPECT_EQ(StationView()->GetDressCount(), 1) << "no rebuild";
    EXPECT_EQ(Platform()->GetNextShowRefreshTm(), 0) << "the goods are asked for again";
}

TEST_F(StationViewTest, DressingsByClassAndCountry) {
    struct Case {
        int station;
        const char* bg;
        bool flag;
        engine::Color3B name;
        bool shadow;
    };
    const engine::Color3B red(255, 0, 0), white(255, 255, 255);
    // Stations 1 to 4 have red names and no flag, 5 and 7 white names and a flag. Only the first
    // two carry a shadow, and station 4 shares the picture of station 3.
    const Case cases[] = {
        {1, "station_1_bg.png", false, red, true},   {2, "station_2_bg.png", false, red, true},
        {3, "station_3_bg.png", false, red, false},  {4, "station_3_bg.png", false, red, false},
        {5, "station_1_bg.png", true, white, false}, {7, "Fstation_3_bg.png", true, white, false},
    };
    // The view is made visible once before the loop, so each round only changes the dressing and
    // its screenshot shows the station.
    Scenes()->ShowStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        Own({c.station});
        StationView()->ShowStation(player()->GetStationDataByID(c.station));
        EXPECT_EQ(BgName(), c.bg);
        // The picture is 1136 wide and is centred whatever the screen: a width of 1136 puts it at
        // 0, a width of 960 at -88, cutting 88 off both sides.
        EXPECT_FLOAT_EQ(StationView()->GetBackground()->getPositionX(), (SCR_W - 1136.f) / 2.f);
        EXPECT_FLOAT_EQ(StationView()->GetBackground()->getPositionY(), 180.f);
        EXPECT_EQ(StationView()->GetFlag() != nullptr, c.flag);
        EXPECT_EQ(StationView()->GetNameLabel()->GetLabel()->getColor(), c.name);
        EXPECT_EQ(StationView()->GetNameLabel()->GetLabel()->isShadowEnabled(), c.shadow);
        Screenshot("station-" + std::to_string(c.station));
    }
    // Class 4 repeats class 3 in both tables; a foreign class-1 station
    // shows the plain picture with its flag at (0, 0).
    EXPECT_EQ(StationView()->GetDressing(false, 4)->bgName, StationView()->GetDressing(false, 3)->bgName);
    EXPECT_EQ(StationView()->GetDressing(true, 4)->bgName, StationView()->GetDressing(true, 3)->bgName);
    // The loop ended on station 7, so station 5 has to be dressed again before its own flag can be
    // checked.
    StationView()->ShowStation(player()->GetStationDataByID(5));
    ASSERT_NE(StationView()->GetFlag(), nullptr);
    EXPECT_EQ(StationView()->GetFlag()->getFrameName(), "jp.gif");
    EXPECT_EQ(StationView()->GetFlag()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(StationViewTest, AMissingFlagOrDecorationIsLeftOut) {
    StaticStationBean* tokyo = StaticMgr::GetStation(5);
    ASSERT_NE(tokyo, nullptr);
    // The bean is changed before the station is shown, because the flag's frame name is taken from
    // it while dressing. A later change would go unnoticed by a station that is already dressed.
    tokyo->ForeignFlag = "zz";  // no "zz.gif" among the frames
    Scenes()->ShowStation();
    Own({5});
    StationView()->ShowStation(player()->GetStationDataByID(5));
    EXPECT_EQ(BgName(), "station_1_bg.png");
    EXPECT_EQ(StationView()->GetFlag(), nullptr);
    // Only the decoration whose frame exists: no flag, no placeholder.
    ASSERT_EQ(StationView()->GetForeground()->getChildrenCount(), 1u);
    // The children are plain nodes, so the cast is needed to read a frame name. The count asserted
    // above guarantees that front() has something to return.
    auto* fg = dynamic_cast<engine::Sprite*>(StationView()->GetForeground()->getChildren().front());
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(fg->getFrameName(), "station_1_fg.png");
    Screenshot("no-flag");
}

TEST_F(StationViewTest, AStationOfAnUnknownClassStaysUndressed) {
    Own({1, 9});
    StationView()->ShowStation(player()->GetStationDataByID(1));
    // Any value other than 0 would do; it shows that the goods are asked for even when the
    // dressing is refused.
    Platform()->SetNextShowRefreshTm(1);
    StationView()->ShowStation(player()->GetStationDataByID(9));
    // The count stays at 1 from station 1: an unknown class is turned down before anything of the
    // old dressing is touched, so the view is never left half built.
    EXPECT_EQ(StationView()->GetDressCount(), 1);
    EXPECT_EQ(StationView()->GetNameLabel()->GetString(), std::string("北京")) << "the last dressing stays";
    EXPECT_EQ(Platform()->GetNextShowRefreshTm(), 0);
}

TEST_F(StationViewTest, TheTrainAtThePlatformAndTheHudButtons) {
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {});
    TitleInfoPanel* hud = g_pTitleInfoPanel;
    ASSERT_NE(StationView()->GetSceneTrain(), nullptr);
    EXPECT_EQ(StationView()->GetSceneTrain()->getPosition(), engine::Vec2(SCR_W2 + 20.f, 179.f));
    EXPECT_TRUE(hud->GetButton(TitleInfoPanel::kBtnDepart)->isEnabled());
    EXPECT_EQ(panel->getTrainTipsUI()->GetTrain(), train);

    // A null train is a valid argument meaning an empty platform. It has to clear the picture,
    // both HUD buttons and the tips panel together, or a button could act on a train that is no
    // longer shown.
    StationView()->ShowTrain(nullptr);
    EXPECT_EQ(StationView()->GetSceneTrain(), nullptr);
    EXPECT_FALSE(hud->GetButton(TitleInfoPanel::kBtnDepart)->isEnabled());
    EXPECT_FALSE(hud->GetButton(TitleInfoPanel::kBtnPerformance)->isEnabled());
    EXPECT_EQ(panel->getTrainTipsUI()->GetTrain(), nullptr);

    // Leaving the view drops the picture; back again it is rebuilt.
    StationView()->ShowTrain(train);
    Scenes()->ShowMap();
    // The picture goes during the step after the view is hidden, so the check must not come
    // directly after ShowMap.
    Step();
    EXPECT_EQ(StationView()->GetSceneTrain(), nullptr);
    Scenes()->ShowStation();
    StationView()->RefreshTrain();
    ASSERT_NE(StationView()->GetSceneTrain(), nullptr);
    // The view keeps the train while its picture is gone; RefreshTrain takes no argument and still
    // finds the right one.
    EXPECT_EQ(StationView()->GetSceneTrain()->GetCurTD(), train);
}

TEST_F(StationViewTest, TheRowLaysBoardsAndFiguresOut) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 1, 3}, {104, 1, 3}, {105, 1, 4}, {106, 1, 4}});
    // 111 margin, a 133 board slot (centre 55 in), 78 per figure; equal
    // weights: the nearer end station id first.
    const auto& boards = Platform()->GetBoards();
    // The boards are indexed up to 2 below, so a shorter row has to stop the test here.
    ASSERT_GE(boards.size(), 3u);
    struct Case {
        int end;
        float board;
        std::vector<float> figures;
    };
    // The first group starts at 111: board at 111 + 55 = 166, figures from 111 + 133 = 244 and at
    // 322. The next group starts at 322 + 78 = 400, which gives 455, 533 and 611, and the third at
    // 689.
    const Case cases[] = {{2, 166, {244, 322}}, {3, 455, {533, 611}}, {4, 744, {822, 900}}};
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.end);
        EXPECT_EQ(boards[i]->GetStationBean()->StationID, c.end);
        EXPECT_FLOAT_EQ(boards[i]->getPositionX(), c.board);
        std::vector<float> xs;
        for (SceneStationGoods* f : Platform()->GetFigures())
            if (f->GetGd()->GetEndStationID() == c.end) xs.push_back(f->getPositionX());
        // The check is about the places taken, not about which batch stands in which place, so the
        // order of the figure list must not matter.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.figures);
    }
    // The margin and three groups of a board and two figures: 111 + 3 * (133 + 2 * 78) = 978.
    EXPECT_FLOAT_EQ(Platform()->GetContentWidth(), 978.f);
    EXPECT_EQ(boards[0]->GetNameLabel()->GetString(), std::string("天津"));
    Screenshot("platform-three-destinations");
}

TEST_F(StationViewTest, FiftyBatchesShowFortyOneFiguresAndTheFoldedBoardCountsAll) {
    std::vector<Batch_t> batches;
    for (int i = 0; i < 50; ++i) batches.push_back({200 + i, 1, 2});
    SetLevel(9);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, batches);
    // The row draws no more than 41 figures for these 50 batches; the other nine are still waiting
    // at the station and appear only in the folded board's count.
    EXPECT_EQ(ShownGoods().size(), 41u);
    EXPECT_FALSE(Platform()->GetBoards()[0]->IsZoomAndShowInfo()) << "level 9 never folds";
    // The row is wider than the screen: a drag scrolls it.
    engine::drag(engine::Vec2(700, 140), engine::Vec2(400, 140), 6);
    Step();
    // The finger moves 300 to the left. The bound is loose on purpose, as only the scrolling
    // matters here and not its exact length.
    EXPECT_LT(Platform()->GetStrip()->getPositionX(), -100.f);
    SetLevel(10);
    // The new level alone does not fold a board that is already laid out; the row has to be
    // rebuilt to take it up.
    Platform()->RefreshData(false);
    SceneStationBoard* board = Platform()->GetBoards()[0];
    EXPECT_TRUE(board->IsZoomAndShowInfo()) << "above level 9 a board starts folded";
    EXPECT_TRUE(ShownGoods().empty());
    // The counter is taken from the batches and not from the figures, so it reads 50 where an
    // unfolded row shows 41.
    EXPECT_EQ(board->GetCounter(0)->GetString(), std::string("50"));
    Screenshot("folded-board");
    // A tap on the board unfolds it and the row starts again at its start.
    engine::tapAt(engine::Vec2(ScreenX(board), Platform()->convertToWorldSpace(engine::Vec2()).y + 40));
    Step();
    // The board is fetched again after the tap, because unfolding lays the row out anew and the
    // earlier pointer may no longer belong to it.
    EXPECT_FALSE(Platform()->GetBoards()[0]->IsZoomAndShowInfo());
    EXPECT_EQ(ShownGoods().size(), 41u);
    EXPECT_FLOAT_EQ(Platform()->GetStrip()->getPositionX(), 0.f);
}

TEST_F(StationViewTest, ShowGoodsModesFilterTheRow) {
    TrainData* train = AddTrain(1, 10, 1);
    SetLevel(5);
    // 301 transit (from station 2), 302 box, 303 green (points), 304 plain.
    Enter(1, train, {{301, 1, 3, 2}, {302, 5, 3}, {303, 3, 3}, {304, 1, 3}});
    struct Case {
        int mode;
        std::vector<int> shown;
    };
    // Each special mode picks exactly one of the four batches. The plain batch 304 is seen only in
    // mode 0, and mode 4 leaves the row empty.
    const Case cases[] = {{0, {301, 302, 303, 304}}, {1, {301}}, {2, {302}}, {3, {303}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StationView()->SetShowGoodsMode(c.mode);
        std::vector<int> shown = ShownGoods();
        // ShownGoods follows the row's order, while the expected lists are sorted by id.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown);
    }
    // The HUD's mode button steps through them.
    StationView()->SetShowGoodsMode(0);
    ASSERT_TRUE(TapButton(g_pTitleInfoPanel->GetGoodsModeButton()));
    EXPECT_EQ(StationView()->GetShowGoodsMode(), 1);
}

TEST_F(StationViewTest, ATapLoadsAndTheRowWalksTogether) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 2, 3}});
    SceneStationGoods* first = Figure(101);
    engine::tapAt(TapPoint(first));
    EXPECT_TRUE(train->HasLoadedGoodsID(101));
    // The figure stays in the row, hidden, after its batch has boarded. Unloading can therefore
    // bring it back at once without a new layout.
    EXPECT_FALSE(Figure(101)->IsOVisible());
    // The rest of the row flies 78 to the left in 0.8 s.
    EXPECT_TRUE(Figure(102)->IsFlying());
    // Before the tap 101 stands at 244, 102 at 322, the second board at 455 and 103 at 533, in a
    // row 611 wide. Taking out one figure moves everything behind it by 78: to 244, 377 and 455,
    // with a width of 533.
    EXPECT_FLOAT_EQ(Figure(102)->GetFlyToX(), 244.f);
    EXPECT_FLOAT_EQ(Figure(102)->GetFlySeconds(), 0.8f);
    EXPECT_FLOAT_EQ(Figure(103)->GetFlyToX(), 455.f);
    EXPECT_TRUE(Platform()->GetBoards()[1]->IsFlying());
    EXPECT_FLOAT_EQ(Platform()->GetBoards()[1]->GetFlyToX(), 377.f);
    EXPECT_FLOAT_EQ(Platform()->GetContentWidth(), 533.f);
    // The train picture seats the batch.
    ASSERT_NE(StationView()->GetSceneTrain(), nullptr);
    EXPECT_EQ(StationView()->GetSceneTrain()->GetPersionLoadNum(), 1);
    // One second is longer than the flight of 0.8 s, so the figures have landed and their real
    // positions equal their targets.
    StepFor(1.f);
    EXPECT_FLOAT_EQ(Figure(102)->getPositionX(), 244.f);
    Screenshot("loaded-one");

    // Tapping it on the train unloads it: back in its place, the row moves right.
    SceneStationGoods* aboard = nullptr;
    // The train draws a figure of its own for the batch, apart from the hidden one on the
    // platform. With a single batch aboard, the last match is also the only one.
    for (engine::Node* child : StationView()->GetSceneTrain()->GetGoodsNode()->getChildren())
        if (auto* f = dynamic_cast<SceneStationGoods*>(child)) aboard = f;
    ASSERT_NE(aboard, nullptr);
    aboard->OnClickThis();
    EXPECT_FALSE(train->HasLoadedGoodsID(101));
    EXPECT_TRUE(Figure(101)->IsOVisible());
    // The returning figure takes its place immediately, while its neighbour only starts flying
    // back to 322. Hence a position is checked for 101 and a target for 102.
    EXPECT_FLOAT_EQ(Figure(101)->getPositionX(), 244.f);
    EXPECT_FLOAT_EQ(Figure(102)->GetFlyToX(), 322.f);
    EXPECT_FLOAT_EQ(Platform()->GetContentWidth(), 611.f);
}

TEST_F(StationViewTest, UnloadingOntoAFoldedBoardMovesNothing) {
    SetLevel(20);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 2, 3}});
    ASSERT_TRUE(Platform()->GetBoards()[0]->IsZoomAndShowInfo());
    // The width is kept as measured rather than worked out, since both later checks are only about
    // the change from it.
    const float width = Platform()->GetContentWidth();
    ASSERT_EQ(player()->LoadGoods(Batch(101), true), 1);
    EXPECT_FLOAT_EQ(Platform()->GetContentWidth(), width - 78.f) << "loading always closes a gap";
    EXPECT_EQ(Platform()->GetBoards()[0]->GetCounter(0)->GetString(), std::string("1"));
    ASSERT_EQ(player()->UnloadGoods(Batch(101), true), 1);
    // Loading took 78 off and unloading gives nothing back, so after a full round trip the row is
    // still 78 narrower than at first. The figure stays hidden as well, and only the counter shows
    // the return.
    EXPECT_FLOAT_EQ(Platform()->GetContentWidth(), width - 78.f) << "back onto a folded board: 0";
    EXPECT_FALSE(Figure(101)->IsOVisible());
    EXPECT_EQ(Platform()->GetBoards()[0]->GetCounter(0)->GetString(), std::string("2"));
}

TEST_F(StationViewTest, TouchThresholdsOfATap) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    std::vector<Batch_t> many;
    for (int i = 0; i < 14; ++i) many.push_back({100 + i, 1, 2});
    Enter(1, train, many);
    // The row is 111 + 133 + 14 * 78 = 1336 wide. It must be wider than the screen, or the strip
    // could not scroll and the first case would test nothing.
    ASSERT_GT(Platform()->GetContentWidth(), SCR_W);
    // A drag that scrolls the strip by 11 px loads nothing.
    engine::Vec2 p = TapPoint(Figure(102));
    engine::touchBegan(1, p);
    engine::touchMoved(1, p + engine::Vec2(-11, 0));
    engine::touchEnded(1, p + engine::Vec2(-11, 0));
    EXPECT_TRUE(train->GetVecLoadGoodsData().empty());
    // The row is laid out afresh so that the drag above leaves no trace in the next two cases.
    Platform()->RefreshData(false);
    // A finger that moves 29 px loads; 30 px does not (the strip held still).
    struct Case {
        float dy;
        bool loads;
    };
    int id = 103;
    // The refused distance comes first, and each case uses its own batch: 103 must stay on the
    // platform and 104 must board. One batch for both could hide a load made in the wrong round.
    for (const Case& c : {Case{30, false}, Case{29, true}}) {
        SCOPED_TRACE(c.dy);
        Platform()->GetStrip()->setPositionX(0);
        // The strip is put back by hand, so the platform has to take note of the new position
        // before the next touch starts from it.
        Platform()->CheckDragPos();
        SceneStationGoods* f = Figure(id);
        // The point is worked out after the strip is back at 0, because a figure's place on the
        // screen moves with the strip.
        p = TapPoint(f);
        engine::touchBegan(1, p);
        // No move is sent, so the strip has no chance to follow the finger. The distance of the
        // release from the touch is then the only thing that decides.
        engine::touchEnded(1, p + engine::Vec2(0, c.dy));
        EXPECT_EQ(train->HasLoadedGoodsID(id), c.loads);
        ++id;
    }
}

TEST_F(StationViewTest, HoldingAFigureLoadsItsBoardUpToTheFirstRefusal) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);  // 3 seats
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 1, 2}, {104, 1, 2}, {105, 1, 3}});
    // Released after 0.9 s: the hold did nothing but grow; the tap loads one.
    engine::Vec2 p = TapPoint(Figure(101));
    engine::touchBegan(1, p);
    // The steps are short so that the hold is counted up gradually and stops just below the one
    // second at which it would act.
    StepFor(0.9f, 0.05f);
    EXPECT_GT(Figure(101)->getScale(), 1.1f);
    EXPECT_TRUE(train->GetVecLoadGoodsData().empty());
    engine::touchEnded(1, p);
    EXPECT_EQ(train->GetVecLoadGoodsData().size(), 1u) << "only the tap";
    // The tapped batch is taken off again so that the second half starts with three free seats;
    // otherwise the hold could load only two.
    ASSERT_EQ(player()->UnloadGoods(Batch(101), true), 1);
    Platform()->RefreshData(false);
    // Held for a second: the board's batches load until the train is full.
    p = TapPoint(Figure(102));
    engine::touchBegan(1, p);
    StepFor(1.05f, 0.05f);
    // Four batches wait for station 2 and there are three seats, so the fourth is refused and the
    // loading ends there.
    EXPECT_EQ(train->GetVecLoadGoodsData().size(), 3u);
    EXPECT_FALSE(train->HasLoadedGoodsID(105)) << "another destination";
    // The growth of the held figure has to be undone once the hold has acted. A figure that is no
    // longer there counts as having its normal size.
    EXPECT_FLOAT_EQ(Figure(102) != nullptr ? Figure(102)->getScale() : 1.f, 1.f);
    engine::touchEnded(1, p);
    EXPECT_EQ(train->GetVecLoadGoodsData().size(), 3u) << "the release taps nothing";
    Screenshot("held-board-loaded");
}

TEST_F(StationViewTest, TheThreeTapTexts) {
    SetLevel(5);
    TrainData* full = AddTrain(1, 10, 1);
    // A full train: the platform's own batch cannot board.
    Enter(1, full, {{101, 1, 2}, {102, 1, 2}, {103, 1, 2}, {104, 1, 2}});
    // Three batches fill the three seats, which leaves the lack of room as the reason why 104
    // cannot board.
    for (int id : {101, 102, 103}) ASSERT_EQ(player()->LoadGoods(Batch(id), true), 1);
    ASSERT_FALSE(Batch(104)->GetIsCanLoad());
    // The click is made on a batch that is known to be refused: it must answer with a text and not
    // be ignored.
    Figure(104)->OnClickThis();
    std::vector<std::string> texts = HudTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "旅客无法上车！" + full->GetShowName() + "没有剩余的旅客位！"),
              texts.end());
    // A transit batch and a train with a captain.
    for (int id : {101, 102, 103}) ASSERT_EQ(player()->UnloadGoods(Batch(id), true), 1);
    auto* item = new CGItemListElement();
    item->SetInBagID(500);
    auto* e = new CGItemListElementCaptain();
    // The captain is tied to the train by its bag id, so this has to be the id of the very train
    // at the platform.
    e->SetTrainID(static_cast<short>(full->GetInBagID()));
    player()->AddCaptainData(new CaptainData(item, e));
    {
        CGGoodsListRes res;
        res.SetRefreshStatus(1);
        auto** list = new CGGoodsListElement*[1];
        list[0] = new CGGoodsListElement();
        list[0]->SetGoodsID(105);
        list[0]->SetGoodsTypeID(1);
        list[0]->SetBeginStationID(2);  // in transit here
        list[0]->SetEndStationID(3);
        res.SetPGoodsList(list);
        res.SetGoodsListLen(1);
        // The message is a local of this block, so the station has to take over its contents
        // before the block ends. The view is refreshed right after, as Figure(105) does not exist
        // until then.
        player()->GetCurSrcStationData()->SetGoodsDataList(&res);
        StationView()->RefreshData();
    }
    ASSERT_FALSE(Batch(105)->GetIsCanLoad());
    Figure(105)->OnClickThis();
    texts = HudTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "装备司机的火车，无法运输中专客货。"), texts.end());
    // No train at the platform.
    StationView()->ShowTrain(nullptr);
    // The player's current train is cleared along with the one in the view, and the row is
    // redrawn, so that the click finds no train by either way.
    player()->SetTrainData(nullptr);
    Platform()->RefreshData(false);
    Figure(105)->OnClickThis();
    texts = HudTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "旅客无法上车！站内没有机车停靠！"), texts.end());
}

TEST_F(StationViewTest, ValueLinesAndFonts) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 4, 2}, {103, 3, 2}, {104, 7, 2}, {105, 5, 2}, {106, 6, 2}});
    struct Case {
        int id;
        const char* font;
        bool label;
    };
    // Types 1, 5 and 6 pay in gold and share a font, while types 4 and 3 have fonts of their own.
    // Type 7 has no value line, so its null font is never compared.
    const Case cases[] = {{101, "fonts/goodsGold.fnt", true},   {102, "fonts/goodsAllianceNum.fnt", true},
                          {103, "fonts/goodsToken.fnt", true},  {104, nullptr, false},
                          {105, "fonts/goodsGold.fnt", true},   {106, "fonts/goodsGold.fnt", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SceneStationGoods* f = Figure(c.id);
        ASSERT_NE(f, nullptr);
        // This must be an ASSERT: the next lines follow the label pointer, which is null for a
        // case that wrongly lacks one.
        ASSERT_EQ(f->GetValueLabel() != nullptr, c.label);
        if (c.label) {
            EXPECT_EQ(f->GetValueLabel()->getFntFile(), c.font);
        }
    }
    const std::string gold = std::to_string(Batch(101)->GetGold());
    EXPECT_EQ(Figure(101)->GetValueLabel()->getString(), gold + "金");
    // A batch that cannot board is grey.
    StationView()->ShowTrain(nullptr);
    // Clearing the view is not enough, because the station holds its train separately. With both
    // cleared nothing can board, and the refresh swaps the gold font for the grey one.
    player()->GetCurSrcStationData()->SetCurTd(nullptr);
    Platform()->RefreshData(false);
    EXPECT_EQ(Figure(101)->GetValueLabel()->getFntFile(), "fonts/goodsNumGray.fnt");
}

TEST_F(StationViewTest, ASameCityBatchShowsItsBonusLine) {
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}});
    GoodsData* batch = Batch(101);
    // The flag is set on the batch after its figure was drawn, so the second line appears only
    // once the figure is refreshed.
    batch->SetIsSameCity(true);
    // m = 1 for a batch on no train: gold * 26 / 100.
    Figure(101)->RefreshData();
    const long long gold = batch->GetGold();
    // The bonus is cut down to a whole number: 110 gold gives 110 * 26 / 100 = 28, not 28.6.
    EXPECT_EQ(Figure(101)->GetValueLabel()->getString(),
              std::to_string(gold) + "金\n+" + std::to_string(gold * 26 / 100) + "金");
    EXPECT_TRUE(Figure(101)->GetTicket()->isVisible()) << "a train without carriages: the ticket shows";
}

TEST_F(StationViewTest, PassengersWanderCargoStaysAndARefreshKeepsTheWalk) {
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 2, 2}});
    SceneStationGoods* person = Figure(101);
    SceneStationGoods* cargo = Figure(102);
    bool walked = false;
    // 1200 steps of 0.1 s make the two minutes. The walk starts at an unknown moment, so the loop
    // ends as soon as one is seen and the test does not depend on when.
    for (int i = 0; i < 1200 && !walked; ++i) {
        Step(0.1f);
        // A rebuilt row would leave person and cargo pointing at figures that are gone, so this is
        // checked before they are used in the step.
        ASSERT_EQ(Figure(101), person) << "the row is not laid out again";
        walked = person->GetAct() == std::string("walk");
        EXPECT_STREQ(cargo->GetAct(), "stay");
    }
    ASSERT_TRUE(walked) << "a passenger takes a walk within two minutes";
    person->RefreshData();
    EXPECT_STREQ(person->GetAct(), "walk") << "a refresh does not stop the walk";
    // The end of the walk is read while it is still going on; the passenger has to stand exactly
    // there when it is over.
    const float home = person->GetEndX();
    StepFor(2.2f, 1.f / 33.f);
    EXPECT_STREQ(person->GetAct(), "stand");
    EXPECT_FLOAT_EQ(person->getPositionX(), home);
}

TEST_F(StationViewTest, NoFigureOutlivesItsBatch) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    // Train 2 comes to station 1 with a batch for it and one going on.
    TrainData* coming = AddTrain(2, 10, 2);
    // Both batches begin at station 2 and ride on train 2. 901 ends at station 1, 902 goes on to
    // station 3, so one arrival covers a delivery and a transfer.
    for (int id : {901, 902}) {
        CGGoodsListElement e;
        e.SetGoodsID(id);
        e.SetGoodsTypeID(1);
        e.SetBeginStationID(2);
        e.SetEndStationID(static_cast<short>(id == 901 ? 1 : 3));
        auto* batch = new GoodsData(&e);
        ASSERT_EQ(coming->LoadGoods(batch), 1);
    }
    Run(coming, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 3}});
    ASSERT_NE(Figure(101), nullptr);
    // At the next half hour the platform asks again; the answer replaces
    // every waiting batch.
    Step(1801.f);
    // 101 and 102 are replaced by new batch objects with ids above 200. Figures kept from the old
    // row would then point at batches that are gone.
    AnswerGoods({{201, 1, 2}, {202, 2, 3}});
    ASSERT_EQ(Platform()->GetFigures().size(), 2u);
    for (SceneStationGoods* f : Platform()->GetFigures()) EXPECT_GT(f->GetGd()->GetGoodsID(), 200);
    // The arrival delivers 901 and leaves 902 waiting here.
    CGArrivalNotice arrival;
    arrival.SetTrainID(2);
    arrival.SetStationIndex(0);
    Reply(arrival);
    StationData* here = player()->GetCurSrcStationData();
    // Comparing pointers and not ids is the point here: the batch a figure holds must be the very
    // object the station now has under that id.
    for (SceneStationGoods* f : Platform()->GetFigures())
        EXPECT_EQ(here->GetGoodsVec().Get(f->GetGd()->GetGoodsID()), f->GetGd());
    EXPECT_EQ(Figure(901), nullptr);
    EXPECT_EQ(Figure(902), nullptr) << "still aboard train 2, not the platform's train";
    // The batch is in the station's list although no figure shows it, so data and row may differ
    // in this direction but not in the other.
    EXPECT_TRUE(here->GetGoodsVec().Has(902));
    // The figures are stepped on after the change, so one that had kept a removed batch would be
    // run with it here.
    StepFor(0.5f);
}

}  // namespace
