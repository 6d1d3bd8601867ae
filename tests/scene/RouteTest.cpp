// Route planning, the range ring, the preview, the running trains' icons
// and rail lines.
#include <cmath>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/Engine.h"
#include "scene/GameSceneLayer.h"
#include "scene/Station.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace maptest {
namespace {

using engine::Vec2;

// Starts each test in the middle of planning: a train stands at kBase, the map is in the
// start-train usage and the route holds just the source. Tests add stops through the map and read
// them back from the train, which is where the route is stored.
class Route : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // All five stations are owned, so a grey marker in these tests means out of range and not
        // unowned.
        for (int id : {kBase, kAtRange, kBeyond, kNear, kFar}) Own(id);
        train = AddTrain(kBase);
        // The stop cases depend on this range: kAtRange lies exactly 1000 from kBase and kBeyond
        // just past it. A changed train table should fail here and not in each test.
        ASSERT_DOUBLE_EQ(train->GetTrainRange(), kRange);
        player->SetTrainData(train);
        map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
        map->InitTrainData(*train);
    }
    // A reference into the train itself, so it shows every change the map makes to the route,
    // without asking again.
    const std::vector<int>& Stops() const { return train->GetTransferStationArray(); }
    // The top-layer point of a map point.
    Vec2 Top(float x, float y) const {
        // The top layer isn't scaled, so the scale goes into the coordinates, and y is flipped
        // because map y runs down. At 0.5, map point (10250, 3000) becomes (5125,
        // CHINA_MAP_BG_HEIGHT − 1500).
        const float s = map->GetCurScale();
        return Vec2(x * s, CHINA_MAP_BG_HEIGHT - y * s);
    }
    Vec2 TopOfStation(int id) const {
        // Reads the station's place from the static table and not from its marker, which keeps the
        // expected value independent of what the map drew. The id must have a row there.
        StaticStationBean* row = StaticMgr::GetStation(id);
        return Top(static_cast<float>(row->MapX), static_cast<float>(row->MapY));
    }
    void CloseBox() {
        // Does nothing without a shown box, so it can be called after cases that raise none.
        if (main->GetMbx()->GetShownNode() != nullptr) main->GetMbx()->OnClickBtn0(nullptr);
    }
    // A running train on the route, departed at depart, arriving at arrive.
    TrainData* Running(const std::vector<int>& route, int64_t depart, int64_t arrive, int inBagId = 7) {
        // The route must not be empty: its first stop is where the train is created and its last
        // becomes the destination. Trains that exist side by side in one test are given different
        // bag ids.
        TrainData* t = AddTrain(route.front(), kTrainType, inBagId);
        t->GetTrainElement()->SetDestStationID(static_cast<unsigned short>(route.back()));
        t->GetTrainElement()->SetDepartTm(static_cast<double>(depart));
        t->GetTrainElement()->SetArriveTm(static_cast<double>(arrive));
        // Set last, as the full route: the element itself only knows the destination, and the
        // stops in between come from this array.
        t->SetTransferStationArray(route);
        return t;
    }

    // The train being planned. The map writes its stops into this object, so a test that plans for
    // another train can check that this one stays untouched.
    TrainData* train = nullptr;
};

// ---- adding and removing stops ------------------------------------------------------------

struct StopCase {
    const char* what;
    int station;
    bool upgrading;
    // The whole route expected afterwards. A refused stop leaves just the source, an accepted one
    // is appended.
    std::vector<int> route;
    // The message expected in the box, or null when no box may appear. Repeating the last stop and
    // choosing a station without a marker are refused silently.
    const char* box;
};

TEST_F(Route, AddingAStopChecksItFirst) {
    const StopCase cases[] = {
        {"the last stop again", kBase, false, {kBase}, nullptr},
        {"an upgrading station", kNear, true, {kBase}, "无法发车到正在升级的车站"},
        {"exactly the range", kAtRange, false, {kBase, kAtRange}, nullptr},
        {"one beyond the range", kBeyond, false, {kBase}, "超出列车单程距离"},
        {"no marker", kUnknown, false, {kBase}, nullptr},
    };
    for (const StopCase& c : cases) {
        // Puts the route back to the source, so an accepted stop of one case isn't the starting
        // point of the next.
        map->InitTrainData(*train);
        if (c.upgrading) map->StationUpgrade(c.station);
        // Counted after the reset and before the attempt: an accepted stop adds one line to the
        // drawing, a refused one adds nothing.
        const size_t shapes = map->GetRouteDraw()->shapeCount();
        map->SetTargetStation(c.station);
        EXPECT_EQ(Stops(), c.route) << c.what;
        if (c.box != nullptr) EXPECT_TRUE(BoxSays(c.box)) << c.what;
        else EXPECT_EQ(main->GetMbx()->GetShownNode(), nullptr) << c.what;
        EXPECT_EQ(map->GetRouteDraw()->shapeCount(), shapes + (c.route.size() > 1 ? 1 : 0)) << c.what;
        CloseBox();
        // The upgrade belongs to the map and survives InitTrainData, so it is ended here before
        // the station is needed again.
        if (c.upgrading) map->StationUpgradeOver(c.station);
    }
}

TEST_F(Route, AnAcceptedStopMovesTheRingAndGreysStationsOutOfRange) {
    // The range is measured from the last stop, so accepting kNear shifts everything by 500: the
    // ring moves there, and kFar, 2500 away, turns grey.
    map->SetTargetStation(kNear);
    ASSERT_EQ(Stops(), (std::vector<int>{kBase, kNear}));
    EXPECT_TRUE(map->GetRing(false)->isVisible());
    EXPECT_EQ(map->GetRing(false)->getPosition(), TopOfStation(kNear));
    EXPECT_TRUE(map->GetDirSprite()->isVisible());
    // From kNear (10500): kBase, kAtRange and kBeyond within 1000, kFar not.
    EXPECT_EQ(map->GetStationByID(kAtRange)->GetShownSkin(), "city_up_skin.png");
    EXPECT_EQ(map->GetStationByID(kFar)->GetShownSkin(), "city_up_skin.pngGraylight");
    EXPECT_NEAR(ScreenOfStation(kNear).x, 480.f, 0.01f) << "the map follows the new stop";
    // Tapping a marker adds through the player, like the player does.
    map->OnZoom(0.5f);
    // At scale 1 kAtRange would lie at 480 + 500 = 980, outside the 960 px view, where a tap can't
    // reach it. At 0.5 it is at 730.
    engine::tapNode(map->GetStationByID(kAtRange)->GetMyBtn(), 1);
    EXPECT_EQ(Stops(), (std::vector<int>{kBase, kNear, kAtRange}));
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(kAtRange));
}

// Idle-run planning hands the map the idle-run train: its ring shows at its
// station and tapped stations go into its route, not into the current
// train's.
TEST_F(Route, IdleRunPlanningDrawsTheIdleRunTrainsRoute) {
    // Gives the current train a stop of its own first. With only the source in its route, a stop
    // wrongly added or a route wrongly reset would be harder to tell apart.
    map->SetTargetStation(kNear);
    ASSERT_EQ(Stops(), (std::vector<int>{kBase, kNear}));
    TrainData* idle = AddTrain(kAtRange, kTrainType, 9);
    player->WillStartTrainGuaJi(idle);
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN_GUAJI);
    ASSERT_EQ(map->GetPlanTrain(), idle);
    // Idle-run planning starts from the idle train's own station, so the range and the ring are
    // measured from kAtRange and no longer from kNear.
    EXPECT_EQ(idle->GetTransferStationArray(), (std::vector<int>{kAtRange}));
    EXPECT_TRUE(map->GetRing(false)->isVisible());
    EXPECT_EQ(map->GetRing(false)->getPosition(), TopOfStation(kAtRange));
    map->OnZoom(0.5f);
    engine::tapNode(map->GetStationByID(kNear)->GetMyBtn(), 1);
    EXPECT_EQ(idle->GetTransferStationArray(), (std::vector<int>{kAtRange, kNear}));
    // Tapped stops follow the train the map is planning for, not the one the player has as
    // current.
    EXPECT_EQ(Stops(), (std::vector<int>{kBase, kNear})) << "the current train's route is left alone";
    EXPECT_EQ(player->GetCurDestStationData(), player->GetStationDataByID(kNear));
}

TEST_F(Route, RollBackRemovesTheLastStopAndChecksTheOthersAgain) {
    map->SetTargetStation(kNear);
    map->SetTargetStation(kAtRange);
    // The last stop is dropped and the remaining ones are added again from the source, each with
    // the full check. That redraws their lines too, so the shape count shrinks along with the
    // route.
    map->RollBack();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase, kNear}));
    EXPECT_EQ(map->GetRouteDraw()->shapeCount(), 1u);
    map->RollBack();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase}));
    EXPECT_EQ(map->GetRouteDraw()->shapeCount(), 0u);
    // Only the source: nothing changes but the planning is drawn afresh.
    map->RollBack();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase}));
    EXPECT_TRUE(map->GetRing(false)->isVisible());
    EXPECT_EQ(map->GetRing(false)->getPosition(), TopOfStation(kBase));
    // Each re-added stop is checked again: one refused since is left out.
    map->SetTargetStation(kNear);
    map->SetTargetStation(kAtRange);
    map->SetTargetStation(kBeyond);
    // kNear was fine when it was added but now upgrades. The roll back drops kBeyond, refuses
    // kNear, and then measures kAtRange from kBase: exactly 1000, just within range. A stop in the
    // middle can thus vanish while a later one stays.
    map->StationUpgrade(kNear);
    map->RollBack();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase, kAtRange})) << "kNear refused, kAtRange in range of kBase";
    EXPECT_TRUE(BoxSays("无法发车到正在升级的车站"));
}

TEST_F(Route, ClearWayPointWorksOnlyWhilePlanning) {
    map->SetTargetStation(kNear);
    map->ClearWayPoint();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase}));
    map->SetTargetStation(kNear);
    // Leaving the planning usage clears what was drawn, but the stops stay with the train.
    // ClearWayPoint must respect that as well, or a train about to run would lose its route.
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    map->ClearWayPoint();
    EXPECT_EQ(Stops(), (std::vector<int>{kBase, kNear})) << "the route belongs to the train";
    EXPECT_EQ(map->GetRouteDraw()->shapeCount(), 0u);
    EXPECT_FALSE(map->GetRing(false)->isVisible());
    // kFar was grey as out of range. Ending the planning has to undo that for each marker, not
    // just for those on the route.
    EXPECT_EQ(map->GetStationByID(kFar)->GetShownSkin(), "city_up_skin.png") << "every marker restored";
}

TEST_F(Route, LoadedGoodsPointAtTheirDestinations) {
    CGGoodsListElement gle;
    gle.SetGoodsID(5);
    gle.SetGoodsTypeID(1);
    gle.SetBeginStationID(kBase);
    gle.SetEndStationID(kAtRange);
    GoodsData* batch = new GoodsData(&gle);
    // Both sides need to know of the load: the train takes the batch and the batch notes its
    // train.
    train->DoLoadGoods(batch);
    batch->DoLoad(train);  // the train keeps it
    // The arrows are set when planning starts, so the train is handed over again after loading;
    // the call in SetUp saw an empty train.
    map->InitTrainData(*train);
    EXPECT_TRUE(map->GetStationByID(kAtRange)->GetArrow(true)->isVisible());
    EXPECT_FALSE(map->GetStationByID(kNear)->GetArrow(true)->isVisible());
    // The hint heads from the source towards the first batch's end (west
    // to east: half a turn, frame 19), drawn at the source.
    EXPECT_TRUE(map->GetDirSprite()->isVisible());
    // Headings come in 36 steps of 10°. West to east is 180° in this measure, step 18, and the
    // hint adds one, which gives 19.
    EXPECT_EQ(map->GetDirSprite()->getFrameName(), "train10019.png");
    EXPECT_EQ(map->GetDirSprite()->getPosition(), TopOfStation(kBase));
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    EXPECT_FALSE(map->GetStationByID(kAtRange)->GetArrow(true)->isVisible());
}

// ---- ring and heading ------------------------------------------------------------------------

TEST_F(Route, TheRingFollowsTheRange) {
    struct Case {
        int type;
        float scale;
        bool ringB;
    } cases[] = {{kTrainType, 1.f, false}, {kTrainType1500, 1.f, true}, {kTrainType1500, 0.5f, true}};
    for (const Case& c : cases) {
        // A train of its own for each row, as the range comes from the train's type and the
        // fixture's train has just one.
        TrainData* t = AddTrain(kBase, c.type, 20 + c.type);
        map->OnZoom(c.scale);
        map->InitTrainData(*t);
        const float range = static_cast<float>(t->GetTrainRange());
        engine::Sprite* ring = map->GetRing(c.ringB);
        EXPECT_TRUE(ring->isVisible()) << c.type;
        EXPECT_FALSE(map->GetRing(!c.ringB)->isVisible()) << c.type;
        // The ring picture has a radius of 252.5 px, so it is stretched to the range and then to
        // the zoom: 1500 at 0.5 gives 1500 / 252.5 · 0.5, about 2.97. The target of the pulse is
        // the same radius in pixels, here 750.
        EXPECT_FLOAT_EQ(ring->getScale(), range / 252.5f * c.scale) << c.type;
        EXPECT_FLOAT_EQ(map->GetRingTarget(), range * c.scale);
    }
}

TEST_F(Route, TheRingPulsesFromTheCentreToTheRange) {
    Step();
    // The first frame takes the radius from 0 to 8 px.
    EXPECT_FLOAT_EQ(map->GetRingRadius(), 8.f);
    EXPECT_GT(map->GetRangeDraw()->shapeCount(), 0u);
    float last = map->GetRingRadius();
    bool restarted = false;
    // The cap keeps a pulse that never restarts from hanging the test. At 8 px a frame the target
    // of 1000 is reached after 125 frames, well below 200.
    for (int i = 0; i < 200 && !restarted; ++i) {
        Step();
        EXPECT_LE(map->GetRingRadius(), map->GetRingTarget());
        // The restart is seen as a radius smaller than the frame before. It must go back to 0 and
        // not to the remainder past the target, which the check after the loop confirms.
        restarted = map->GetRingRadius() < last;
        last = map->GetRingRadius();
    }
    EXPECT_TRUE(restarted);
    EXPECT_FLOAT_EQ(last, 0.f);
    // A train without a type has range 0: the ring stays at 0, drawn with
    // the largest step, never an infinite one.
    TrainData* none = AddTrain(kBase, 1, 30);
    none->GetTrainElement()->SetTrainTypeID(0);
    map->InitTrainData(*none);
    Steps(2);
    EXPECT_FLOAT_EQ(map->GetRingRadius(), 0.f);
    EXPECT_EQ(map->GetRangeDraw()->shapeCount(), 9u) << "17 points at 20° steps, every other segment";
}

TEST_F(Route, HeadingAtAngleZeroIsFrame01ForTheHintAnd00ForAnIcon) {
    EXPECT_EQ(ChinaMap::HintHeading(0.0), 1);
    EXPECT_EQ(ChinaMap::IconHeading(0.0), 0);
    // 35.5 steps are cut down to 35, which the icon uses as it is. The hint adds one and gets 36,
    // a frame that doesn't exist, so it wraps to 0.
    EXPECT_EQ(ChinaMap::HintHeading(2 * M_PI * 35.5 / 36), 0) << "wraps past 35";
    EXPECT_EQ(ChinaMap::IconHeading(2 * M_PI * 35.5 / 36), 35);
    // Converting NAN to an integer is undefined in C++, so it has to be caught before the step is
    // worked out.
    EXPECT_EQ(ChinaMap::IconHeading(NAN), 0);
    // kAtRange lies due east of kBase: the angle from it to kBase is 0.
    map->ShowDir(kAtRange, kBase, true);
    EXPECT_EQ(map->GetDirSprite()->getFrameName(), "train10001.png");
    EXPECT_EQ(map->GetDirSprite()->getPosition(), TopOfStation(kBase));
    // The same direction drawn as a running train: its icon uses frame 00 where the hint uses 01.
    // The two picture sets must not share one heading function.
    TrainData* t = Running({kAtRange, kBase}, kT0, kT0 + 10000);
    map->DrawAllTrain();
    auto* image = dynamic_cast<engine::Sprite*>(t->GetTrainIcon()->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getFrameName(), "train10000.png");
}

// ---- trains on the map ------------------------------------------------------------------------

TEST_F(Route, ARunningTrainSitsAlongItsRouteByTime) {
    // Legs of 500, 500 and 2000: total 3000.
    const int64_t start = Func::GetServerTm();
    // At half time the train has covered 1500 of 3000: both 500 legs and 500 of the last, so it
    // stands at 11000 + 500 = 11500. Progress goes by distance over the whole route, not by equal
    // time per leg. Before departure and after arrival it is held at the ends.
    TrainData* t = Running({kBase, kNear, kAtRange, kFar}, start, start + 10000);
    struct Case {
        int64_t at;
        float x;
    } cases[] = {{0, 10000.f}, {5000, 11500.f}, {10000, 13000.f}, {20000, 13000.f}, {-5000, 10000.f}};
    for (const Case& c : cases) {
        // Sets the clock outright instead of advancing it, so rows can go back in time and don't
        // depend on each other.
        Func::SetTestNow(start + c.at);
        map->DrawAllTrain();
        MyButton* icon = t->GetTrainIcon();
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getParent(), map->GetTrainMenu());
        EXPECT_NEAR(icon->getPositionX(), Top(c.x, 3000).x, 0.01f) << c.at;
        EXPECT_NEAR(icon->getPositionY(), Top(c.x, 3000).y, 0.01f) << c.at;
    }
}

TEST_F(Route, DegenerateWindowsAndRoutesGiveFinitePlaces) {
    const int64_t now = Func::GetServerTm();
    // Every row would make a plain time or distance ratio divide by zero or run backwards. The
    // arrival decides first: once it has passed, the train is at its last stop, whatever the
    // departure says. Otherwise a bad window or a route without length leaves it at the source.
    struct Case {
        const char* what;
        std::vector<int> route;
        int64_t depart, arrive;
        float x;
    } cases[] = {
        {"an arrival passed with an empty window", {kBase, kNear}, now - 100, now - 100, 10500.f},
        {"an arrival before the departure, not yet due", {kBase, kNear}, now + 100, now + 50, 10000.f},
        {"an arrival before the departure, passed", {kBase, kNear}, now - 50, now - 100, 10500.f},
        {"no mileage", {kBase, kBase}, now - 10, now + 10, 10000.f},
        {"a zero-length first leg", {kBase, kBase, kNear}, now, now + 1000, 10000.f},
        {"only the source", {kBase}, now, now + 1000, 10000.f},
    };
    int id = 40;
    for (const Case& c : cases) {
        TrainData* t = Running(c.route, c.depart, c.arrive, ++id);
        map->DrawAllTrain();
        MyButton* icon = t->GetTrainIcon();
        // Checked before the position itself, so that a division by zero is reported as such and
        // not as a mere mismatch.
        ASSERT_TRUE(std::isfinite(icon->getPositionX())) << c.what;
        ASSERT_TRUE(std::isfinite(icon->getPositionY())) << c.what;
        EXPECT_NEAR(icon->getPositionX(), Top(c.x, 3000).x, 0.01f) << c.what;
        // Taken out of the player's list before it is deleted, or the next DrawAllTrain would walk
        // over a dead pointer. pop_back fits because the train was the last one added.
        player->GetTrainDataArray().pop_back();
        delete t;
    }
}

TEST_F(Route, OnlyRunningTrainsOnTheMapShowTheirIcons) {
    const int64_t now = Func::GetServerTm();
    TrainData* running = Running({kBase, kNear}, now, now + 1000, 50);
    // Has neither a destination nor times, so it is only waiting at its station and the station's
    // badge stands for it.
    TrainData* standing = AddTrain(kBase, kTrainType, 51);
    TrainData* elsewhere = Running({kBase, kNear}, now, now + 1000, 52);
    // Otherwise equal to the running train, so the place alone is what hides its icon.
    elsewhere->GetTrainElement()->SetTrainPlace(1);
    map->DrawAllTrain();
    EXPECT_TRUE(running->GetTrainIcon()->isVisible());
    EXPECT_FALSE(standing->GetTrainIcon()->isVisible());
    EXPECT_FALSE(elsewhere->GetTrainIcon()->isVisible());
    // Running icons take taps only while browsing.
    map->UpdateRunningTrainState();
    // During planning a visible train icon must not catch a tap meant for a station below it, so
    // it is drawn but disabled.
    EXPECT_FALSE(running->GetTrainIcon()->isEnabled());
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    EXPECT_TRUE(running->GetTrainIcon()->isEnabled());
    map->SetTrainShow(false);
    // Icons and rail lines are separate nodes, so switching the trains off has to hide both.
    EXPECT_FALSE(map->GetTrainMenu()->isVisible());
    EXPECT_FALSE(map->GetRunningLines()->isVisible());
}

TEST_F(Route, ThePreviewRunsTheRoute480TimesFaster) {
    map->OnZoom(0.5f);
    map->SetTargetStation(kNear);
    const int64_t fly = Func::GetFlyTime(train);
    // The preview lasts the flight time divided by 480, so this asks for more than 100 ms, which
    // is a few frames at 30 ms each.
    ASSERT_GT(fly, 480 * 100) << "long enough to see the preview move";
    EXPECT_EQ(map->GetDirSprite()->getPosition(), TopOfStation(kBase)) << "drawn once at the start";
    // Half way through the sped-up window (two frames of 30 ms included).
    Func::AdvanceTestNow(fly / 480 / 2 - 60);
    Steps(2);
    EXPECT_NEAR(map->GetDirSprite()->getPositionX(), Top(10250.f, 3000).x, 2.f);
    // A further full preview length goes past the end, and the hint has to stay at the last stop.
    Func::AdvanceTestNow(fly / 480);
    Steps(2);
    EXPECT_EQ(map->GetDirSprite()->getPosition(), TopOfStation(kNear));
    // Not while browsing.
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    Steps(3);
    EXPECT_FALSE(map->GetDirSprite()->isVisible());
}

TEST_F(Route, RailLinesAreRedrawnEvery500MsWhileTheMapShows) {
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    map->FocusToStation(kNear);
    const int64_t now = Func::GetServerTm();
    Running({kBase, kNear, kAtRange}, now, now + 600000);
    // Counts redraws from outside: after each one the lines are tagged, and untagged lines in a
    // later frame can only be new nodes. Looking at the first child is enough, since a redraw
    // replaces them all.
    auto redraws = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            engine::Node* lines = map->GetRunningLines();
            if (lines->getChildrenCount() > 0 && lines->getChildren()[0]->getName() != "seen") {
                ++n;
                for (engine::Node* child : lines->getChildren()) child->setName("seen");
            }
        }
        return n;
    };
    redraws(40);  // past the first redraw
    // At 30 ms a frame, 500 ms have passed on the 17th frame, so 66 frames hold nearly four
    // periods. The 40 frames before decide where in a period the count starts; changing either
    // number can shift the result by one.
    EXPECT_EQ(redraws(66), 4) << "2 s of frames";
    EXPECT_EQ(map->GetRunningLines()->getChildrenCount(), 2u);
    scenes->ShowStation();
    // With the map hidden the timer must not draw at all. After it returns, 20 frames make 600 ms,
    // enough for one redraw wherever the period stood.
    EXPECT_EQ(redraws(66), 0);
    scenes->ShowMap();
    EXPECT_GE(redraws(20), 1);
}

TEST_F(Route, EqualLegsShareOneRailTexture) {
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    map->OnZoom(0.5f);
    map->FocusToStation(kNear);
    const int64_t now = Func::GetServerTm();
    // Two legs of 500 each, so they need rails of the same length and can share one texture.
    Running({kBase, kNear, kAtRange}, now, now + 600000);
    // Removes what earlier frames or calls may have drawn, so that the count below holds just the
    // lines of this one draw.
    map->ClearRunningLine();
    map->DrawAllTrain();
    ASSERT_EQ(map->GetRunningLines()->getChildrenCount(), 2u);
    // The counter runs on over the map's life. It is compared again after the second draw, where
    // staying at 1 shows that the cached texture was used.
    EXPECT_EQ(map->GetRailTexturesBuilt(), 1);
    // 250 px legs: 252, a multiple of 3.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName("rt_frame_RunningLine252");
    ASSERT_NE(frame, nullptr);
    for (engine::Node* holder : map->GetRunningLines()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(holder->getChildren().at(0));
        ASSERT_NE(sprite, nullptr);
        // Comparing the frame pointers shows real sharing; two textures of equal size would pass a
        // check on the size alone.
        EXPECT_EQ(sprite->getDisplayFrame(), frame);
    }
    // A redraw builds nothing new; a leg off screen draws no line.
    map->ClearRunningLine();
    map->FocusTo(20000.f, 3000.f);
    map->DrawAllTrain();
    EXPECT_EQ(map->GetRunningLines()->getChildrenCount(), 0u);
    EXPECT_EQ(map->GetRailTexturesBuilt(), 1);
}

TEST(RailGeometry, ClipLineInRect) {
    const engine::Rect r(0, 0, 100, 100);
    // With one crossing the result is the crossing first and the inner end second, whichever way
    // the line was given. A line through a corner meets two sides at one point; counted twice,
    // (50, 50) to (150, 150) would shrink to a line without length at (100, 100).
    struct Case {
        const char* what;
        Vec2 a, b;
        bool ok;
        Vec2 out1, out2;
    } cases[] = {
        {"both inside", {10, 10}, {90, 90}, true, {10, 10}, {90, 90}},
        {"one crossing", {50, 50}, {150, 50}, true, {100, 50}, {50, 50}},
        {"one crossing, the second end inside", {150, 50}, {50, 50}, true, {100, 50}, {50, 50}},
        {"two crossings", {-50, 50}, {150, 50}, true, {0, 50}, {100, 50}},
        {"none", {150, 150}, {200, 120}, false, {}, {}},
        {"two crossings within 1 px count once", {50, 50}, {150, 150}, true, {100, 100}, {50, 50}},
        {"through both corners", {-50, -50}, {150, 150}, true, {0, 0}, {100, 100}},
    };
    for (const Case& c : cases) {
        Vec2 o1, o2;
        EXPECT_EQ(ChinaMap::ClipLineInRect(c.a, c.b, r, o1, o2), c.ok) << c.what;
        // Without a visible part there is no result to compare, so the output points aren't looked
        // at.
        if (!c.ok) continue;
        EXPECT_NEAR(o1.x, c.out1.x, 1e-3) << c.what;
        EXPECT_NEAR(o1.y, c.out1.y, 1e-3) << c.what;
        EXPECT_NEAR(o2.x, c.out2.x, 1e-3) << c.what;
        EXPECT_NEAR(o2.y, c.out2.y, 1e-3) << c.what;
    }
}

TEST(RailGeometry, LengthsRiseToAMultipleOf3) {
    // The fraction is dropped before rounding up: 12.9 counts as 12 and stays, 0.5 counts as 0,
    // while 10 rises to 12. Negative lengths and NAN give 0, so no texture of a senseless size is
    // asked for.
    struct Case {
        float in;
        int out;
    } cases[] = {{10.f, 12}, {12.f, 12}, {12.9f, 12}, {0.5f, 0}, {1.f, 3}, {-4.f, 0}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(ChinaMap::RailLength(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace maptest
