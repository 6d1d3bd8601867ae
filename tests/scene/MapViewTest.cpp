// The map as a view: zoom, pan, focus, touches, markers, bosses, tiles.
#include <cmath>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "app/Main.h"
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/Boss.h"
#include "scene/ChinaMap.h"
#include "scene/ChinaMapBg.h"
#include "scene/Engine.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "scene/Station.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/train/OpenStationPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace maptest {
namespace {

using MapView = MapFixture;
using engine::Vec2;

// The point that stays fixed when zooming, and where a focused map point lands unless an edge
// bound intervenes. MapOf(kCentre) therefore reads back which map point the view is focused on.
const Vec2 kCentre(480.f, 320.f);

// ---- zoom, pan, focus -------------------------------------------------------------------

TEST_F(MapView, ZoomStepsStayWithinTheirBounds) {
    // Each row first sets the scale to from, then takes one step or asks for wanted. A step is
    // 0.2, so 1.0 goes to 1.2 or 0.8, and results are held within 0.2 to 2.0. NAN ends at the
    // lower bound: it fails ordinary comparisons, so it needs a rule of its own or it would spread
    // into every layer's scale.
    struct Case {
        float from;
        int step;  // +1 up, -1 down, 0: OnZoom(wanted)
        float wanted;
        float expected;
    } cases[] = {
        {2.0f, +1, 0, 2.0f}, {0.2f, -1, 0, 0.2f}, {1.0f, +1, 0, 1.2f}, {1.0f, -1, 0, 0.8f},
        {1.0f, 0, 7.5f, 2.0f}, {1.0f, 0, 0.01f, 0.2f}, {1.0f, 0, NAN, 0.2f},
    };
    for (const Case& c : cases) {
        // The map is shared by all rows, so each row sets its own start; otherwise it would
        // inherit the scale the row before it ended with.
        map->OnZoom(c.from);
        if (c.step > 0) map->OnZoomUp();
        else if (c.step < 0) map->OnZoomDown();
        else map->OnZoom(c.wanted);
        EXPECT_FLOAT_EQ(map->GetCurScale(), c.expected) << c.from << " " << c.step << " " << c.wanted;
        EXPECT_FLOAT_EQ(map->GetStationLayer()->getScale(), c.expected);
        EXPECT_FLOAT_EQ(map->GetBgLayer()->getScale(), c.expected);
        EXPECT_FLOAT_EQ(map->GetRouteLayer()->getScale(), c.expected);
        EXPECT_FLOAT_EQ(map->GetTopLayer()->getScale(), 1.f) << "the top layer never scales";
    }
}

// A pinch multiplies the scale by the ratio of the new finger distance to the remembered one, then
// clamps it. The test follows one long pinch into the upper bound, a second into the lower bound,
// and a third that starts from distance zero.
TEST_F(MapView, APinchStopsAtTheBoundWithTheCentreFixed) {
    map->FocusTo(13000.f, 2800.f);
    const Vec2 before = MapOf(kCentre);
    auto& inj = engine::TouchInjector::shared();
    inj.inject(engine::TouchPhase::Began, {{1, {430, 320}}, {2, {530, 320}}});
    // The first move only stores the distance between the fingers, as there is nothing to compare
    // it with yet. The scale therefore first changes on the move after this one, by 200 / 100.
    inj.inject(engine::TouchPhase::Moved, {{1, {430, 320}}, {2, {530, 320}}});  // distance 100 remembered
    inj.inject(engine::TouchPhase::Moved, {{1, {380, 320}}, {2, {580, 320}}});  // 200: × 2
    EXPECT_FLOAT_EQ(map->GetCurScale(), 2.0f);
    // 700 / 200 times the current 2.0 asks for 7, which is cut to 2.0. The map point under the
    // centre must still hold afterwards: moving the root for the wanted 7 instead of the reached
    // 2.0 would shift the view.
    inj.inject(engine::TouchPhase::Moved, {{1, {130, 320}}, {2, {830, 320}}});  // 700: would be 7
    EXPECT_FLOAT_EQ(map->GetCurScale(), 2.0f);
    const Vec2 after = MapOf(kCentre);
    // One pixel of tolerance absorbs float rounding, since the coordinates here are in the
    // thousands and have been scaled and moved back.
    EXPECT_NEAR(after.x, before.x, 1.f);
    EXPECT_NEAR(after.y, before.y, 1.f);
    inj.inject(engine::TouchPhase::Ended, {{1, {130, 320}}, {2, {830, 320}}});
    // A new pinch starts from its own first distance: no jump.
    inj.inject(engine::TouchPhase::Began, {{1, {130, 320}}, {2, {830, 320}}});
    // This move stores 20 as the new pinch's distance. Had 700 been kept from the gesture before,
    // the scale would become 2.0 · 20 / 700, about 0.06, and be clamped to 0.2.
    inj.inject(engine::TouchPhase::Moved, {{1, {470, 320}}, {2, {490, 320}}});
    EXPECT_FLOAT_EQ(map->GetCurScale(), 2.0f);
    inj.inject(engine::TouchPhase::Moved, {{1, {479, 320}}, {2, {481, 320}}});  // 20 → 2: ÷ 10
    EXPECT_FLOAT_EQ(map->GetCurScale(), 0.2f);
    inj.inject(engine::TouchPhase::Ended, {{1, {479, 320}}, {2, {481, 320}}});
    // Two fingers down on one point: no zoom to the bound, then the pinch
    // runs from the first real distance.
    map->OnZoom(1.0f);
    // Both fingers on one point give distance 0, and dividing the next distance by it would be
    // infinite. A zero distance must therefore not count as the remembered one: the move to 20 is
    // stored without zooming, and 30 / 20 then gives 1.5.
    inj.inject(engine::TouchPhase::Began, {{1, {480, 320}}, {2, {480, 320}}});
    inj.inject(engine::TouchPhase::Moved, {{1, {480, 320}}, {2, {480, 320}}});
    inj.inject(engine::TouchPhase::Moved, {{1, {470, 320}}, {2, {490, 320}}});
    EXPECT_FLOAT_EQ(map->GetCurScale(), 1.0f);
    inj.inject(engine::TouchPhase::Moved, {{1, {465, 320}}, {2, {495, 320}}});  // 20 → 30
    EXPECT_FLOAT_EQ(map->GetCurScale(), 1.5f);
    inj.inject(engine::TouchPhase::Ended, {{1, {465, 320}}, {2, {495, 320}}});
}

// Centring kLeft would pull the tiled area's left edge too far into the view. The pan is stopped
// where that edge lies one margin, 960 / 5 = 192 px, from the left of the screen, so the station
// itself ends up off centre.
TEST_F(MapView, FocusNearTheLeftEdgeLeavesTheTiledEdgeAtTheMargin) {
    ASSERT_FLOAT_EQ(map->GetMarginX(), 960.f / 5);
    map->FocusToStation(kLeft);
    EXPECT_FLOAT_EQ(ScreenOf(CHINA_MAP_BG_FIX_X, 0).x, map->GetMarginX());
    // Away from the edges the point is centred.
    map->FocusToStation(kBase);
    EXPECT_NEAR(ScreenOfStation(kBase).x, 480.f, 0.01f);
    EXPECT_NEAR(ScreenOfStation(kBase).y, 320.f, 0.01f);
}

TEST_F(MapView, ZoomingOutNearTheLeftEdgeSnapsToTheScaledEdge) {
    // At 1.0 the root sits at x = -500; zoomed to 0.5 about the centre it
    // would be at -10, which the left bound (compared unscaled) moves to
    // margin - 288 · 0.5 = 48.
    map->FocusTo(980.f, 2775.f);
    // Confirms the start that the numbers depend on: 480 − 980 = −500 at scale 1. If the focus
    // were clamped here already, the expected result below would no longer exercise the zoom's own
    // bound.
    ASSERT_FLOAT_EQ(map->GetRoot()->getPositionX(), -500.f);
    // Keeping map x 980 under the centre gives 480 − 980 · 0.5 = −10. The unscaled limit is 192 −
    // 288 = −96, which −10 exceeds, so the root is set to the scaled edge position, 192 − 144 =
    // 48.
    map->OnZoom(0.5f);
    EXPECT_FLOAT_EQ(map->GetRoot()->getPositionX(), map->GetMarginX() - 288.f * 0.5f);
}

TEST_F(MapView, ADragBeyondOneAxisStillMovesAlongTheOther) {
    // With the root's x already at its limit, a drag to the right can't be followed. The two axes
    // are checked separately, so the downward part of the same drag, 40 px, still has to arrive in
    // full.
    map->FocusToStation(kLeft);  // x at its largest allowed value
    const Vec2 root = map->GetRoot()->getPosition();
    engine::drag({300, 300}, {360, 260}, 4, 1);
    EXPECT_FLOAT_EQ(map->GetRoot()->getPositionX(), root.x) << "x would leave the drag range";
    EXPECT_FLOAT_EQ(map->GetRoot()->getPositionY(), root.y - 40.f);
    // Within the range both axes follow the finger.
    map->FocusToStation(kBase);
    const Vec2 mid = map->GetRoot()->getPosition();
    engine::drag({300, 300}, {250, 330}, 5, 1);
    EXPECT_FLOAT_EQ(map->GetRoot()->getPositionX(), mid.x - 50.f);
    EXPECT_FLOAT_EQ(map->GetRoot()->getPositionY(), mid.y + 30.f);
    // The dragging flag must be down again once the finger is lifted, or it would carry over into
    // the next touch.
    EXPECT_FALSE(map->IsDragging());
}

// With no train and no owned station there is nothing of the player's to show, so the view goes to
// station 47, at (15000, 3000).
TEST_F(MapView, InitFocusFallsBackToStation47Once) {
    map->InitFocus();
    EXPECT_NEAR(MapOf(kCentre).x, 15000.f, 0.5f);
    EXPECT_NEAR(MapOf(kCentre).y, 3000.f, 0.5f);
    // Owning kBase, at x = 10000, gives the second call a different target. Without it a repeated
    // focus would land on the same place and the check for running once would prove nothing.
    Own(kBase);
    map->InitFocus();
    EXPECT_NEAR(MapOf(kCentre).x, 15000.f, 0.5f) << "a second call does nothing";
}

TEST_F(MapView, InitFocusPrefersTheFirstTrainThenTheFirstStation) {
    // Both candidates exist and lie apart: the owned station at x = 10500, the train's at 10000.
    // Ending at 10000 shows that the train wins although the station was added first.
    Own(kNear);
    AddTrain(kBase);
    map->InitFocus();
    EXPECT_NEAR(MapOf(kCentre).x, 10000.f, 0.5f);
}

// ---- touches on markers ---------------------------------------------------------------------

struct PressCase {
    // Horizontal distance in screen pixels between where the finger goes down and where it lifts.
    float move;
    bool opens;
};

// Runs the same press once per PressCase on a fresh fixture, so a station opened by one distance
// can't influence the next.
class MapPress : public MapFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MapPress, APressThenAMoveOpensTheStationOnlyUpTo18Px) {
    StationData* owned = Own(kBase);
    map->FocusToStation(kBase);
    MyButton* btn = map->GetStationByID(kBase)->GetMyBtn();
    const Vec2 at = engine::worldCenterOf(btn);
    engine::touchBegan(1, at);
    // The way is covered in two halves, so for 19 px each step is only 9.5. Distance must
    // therefore be measured from where the press began; judged step by step, 19 px would still
    // count as a tap.
    engine::touchMoved(1, at + Vec2(GetParam().move * 0.5f, 0));
    engine::touchMoved(1, at + Vec2(GetParam().move, 0));
    engine::touchEnded(1, at + Vec2(GetParam().move, 0));
    EXPECT_EQ(scenes->GetStationScene()->isVisible(), GetParam().opens);
    // Opening a station swaps the scenes, so the map has to hide exactly when the station scene
    // shows. A press refused for moving too far must also leave the player's current source
    // station unset.
    EXPECT_EQ(map->isVisible(), !GetParam().opens);
    EXPECT_EQ(player->GetCurSrcStationData() == owned, GetParam().opens);
}

// The limit is inclusive: 18 px still opens and 19 px doesn't.
INSTANTIATE_TEST_SUITE_P(Moves, MapPress, ::testing::Values(PressCase{0, true}, PressCase{18, true}, PressCase{19, false}));

TEST_F(MapView, DuringTheTutorialADragDoesNotPanButATapOpens) {
    // Zero marks the tutorial as not passed, which locks panning. Taps have to keep working, as
    // the player must still be able to open a station.
    info->SetIsPassGuide(0);
    Own(kBase);
    map->FocusToStation(kBase);
    const Vec2 root = map->GetRoot()->getPosition();
    // The drag starts at (200, 200), away from the marker in the centre. Neither may the root
    // move, nor may the release be taken for a tap on the station.
    engine::drag({200, 200}, {400, 300}, 4, 1);
    EXPECT_EQ(map->GetRoot()->getPosition(), root);
    EXPECT_FALSE(scenes->GetStationScene()->isVisible());
    engine::tapNode(map->GetStationByID(kBase)->GetMyBtn(), 1);
    EXPECT_TRUE(scenes->GetStationScene()->isVisible());
}

TEST_F(MapView, AMaskOverTheCentreBlocksTheMap) {
    Own(kBase);
    map->FocusToStation(kBase);
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), SCR_W, SCR_H);
    ASSERT_NE(mask, nullptr);
    // The mask is added to the panel, not to the map, so the map must find it there instead of
    // relying on its own children to swallow the touch.
    panel->addChild(mask, 5);
    const Vec2 root = map->GetRoot()->getPosition();
    engine::drag({200, 200}, {400, 300}, 4, 1);
    engine::tapNode(map->GetStationByID(kBase)->GetMyBtn(), 1);
    EXPECT_EQ(map->GetRoot()->getPosition(), root);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(scenes->GetStationScene()->isVisible());
    mask->removeFromParent();
    // The same tap that failed under the mask now succeeds, which shows that the mask was the
    // cause and not a marker that could not be hit.
    engine::tapNode(map->GetStationByID(kBase)->GetMyBtn(), 1);
    EXPECT_TRUE(scenes->GetStationScene()->isVisible());
}

TEST_F(MapView, AnUnownedStationOffersToOpenItWhileBrowsingOnly) {
    map->FocusToStation(kNear);
    Station* marker = map->GetStationByID(kNear);
    // While a train's route is being planned, a tap on a marker is a choice of stop, so the offer
    // to open an unowned station must stay away until the usage is back to normal.
    map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
    engine::tapNode(marker->GetMyBtn(), 1);
    EXPECT_EQ(panel->GetOpenStationPanel(), nullptr);
    map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    engine::tapNode(marker->GetMyBtn(), 1);
    ASSERT_NE(panel->GetOpenStationPanel(), nullptr);
    EXPECT_EQ(panel->GetOpenStationPanel()->GetStationID(), kNear);
    // The offer belongs to the panel above the map, so unlike opening an owned station it doesn't
    // switch scenes.
    EXPECT_TRUE(map->isVisible());
}

// ---- markers ---------------------------------------------------------------------------------

TEST_F(MapView, TheTrainBadgeIsMadeOnceAndRemovedAtZero) {
    Station* marker = map->GetStationByID(kBase);
    // The count taken before any badge exists is the baseline: a badge may add exactly one child,
    // and removing it must return the marker to this number.
    const size_t children = marker->getChildrenCount();
    marker->SetTrainNum(0);
    EXPECT_EQ(marker->GetBadge(), nullptr);
    EXPECT_EQ(marker->getChildrenCount(), children);
    marker->SetTrainNum(3);
    // Setting the same number again must reuse the badge. If each call made a new one, the
    // children would grow by two here and the old badge would stay behind the new one.
    marker->SetTrainNum(3);
    ASSERT_NE(marker->GetBadge(), nullptr);
    EXPECT_EQ(marker->getChildrenCount(), children + 1);
    EXPECT_EQ(marker->GetBadge()->getFrameName(), "city_delay3.png");
    EXPECT_STREQ(marker->GetBadgeLabel()->GetString(), "3");
    marker->SetTrainNum(0);
    EXPECT_EQ(marker->GetBadge(), nullptr);
    EXPECT_EQ(marker->getChildrenCount(), children);
    // Drawn unowned, the badge goes too.
    marker->SetTrainNum(2);
    // An unowned marker shows no trains, so DrawDisable drops the badge even though the number was
    // last set to 2 and not to 0.
    marker->DrawDisable();
    EXPECT_EQ(marker->GetBadge(), nullptr);
}

TEST_F(MapView, AnUpgradeWithoutAnEventEndsFiveMinutesOnServerTime) {
    Own(kBase);
    // Read before the upgrade starts. The exact match with the deadline works because the test
    // clock moves only when a test advances it or runs frames.
    const int64_t start = Func::GetServerTm();
    map->StationUpgrade(kBase);
    Station* marker = map->GetStationByID(kBase);
    EXPECT_TRUE(marker->GetUpgrading());
    ASSERT_NE(marker->GetUpgradeLabel(), nullptr);
    EXPECT_EQ(marker->GetUpgradeDeadline(), start + 300000);
    EXPECT_TRUE(map->IsUpgrading(kBase));
    main->GetMbx()->OnClickBtn0(nullptr);
    // Leaves 100 ms. Two frames of 30 ms still leave 40, so the upgrade goes on; three more pass
    // the deadline by 50 and must end it, remove the label and free the station.
    Func::AdvanceTestNow(300000 - 100);
    Steps(2);
    EXPECT_TRUE(marker->GetUpgrading());
    Steps(3);
    EXPECT_FALSE(marker->GetUpgrading());
    EXPECT_EQ(marker->GetUpgradeLabel(), nullptr);
    EXPECT_FALSE(map->IsUpgrading(kBase));
    // Ended without a countdown: only the flag changes.
    marker->SetUpgrading(true);
    // SetUpgrading alone makes no countdown label, so EndUpdate has to cope with a null label here
    // and still clear the flag.
    marker->EndUpdate();
    EXPECT_FALSE(marker->GetUpgrading());
}

TEST_F(MapView, AnUpgradeWithAnEventEndsWithTheEvent) {
    StationData* owned = Own(kBase);
    // One minute, clearly different from the five-minute default, so the deadline shows which of
    // the two sources was used.
    const int64_t end = Func::GetServerTm() + 60000;
    CGEventNotice* notice = new CGEventNotice();
    notice->SetEventTypeID(2);  // a station upgrade in the generated events
    notice->SetStationID(kBase);
    notice->SetEndTime(static_cast<double>(end));
    EventData event(notice);
    // Guards the type id chosen above: if the event tables changed its class, the upgrade would
    // fall back to five minutes and fail later with a less telling message.
    ASSERT_EQ(event.GetEventClass(), EVENT_CLASS_STATION_UPGRADE);
    owned->SetCurEd(&event);
    map->StationUpgrade(kBase);
    Station* marker = map->GetStationByID(kBase);
    EXPECT_EQ(marker->GetUpgradeDeadline(), end);
    Func::AdvanceTestNow(60000);
    Steps(2);
    EXPECT_FALSE(marker->GetUpgrading());
    // The event is a local of this test, while the station keeps a plain pointer to it. The
    // pointer is cleared before the event is destroyed, so that nothing reads it during teardown.
    owned->SetCurEd(nullptr);
}

TEST_F(MapView, IsUpgradingWithoutAMarkerSaysTheStationIsUnavailable) {
    // The answer for a station without a marker is true, so callers treat it as one they can't
    // use, and the box tells the player why.
    EXPECT_TRUE(map->IsUpgrading(kUnknown));
    EXPECT_TRUE(BoxSays("车站不可用"));
}

TEST_F(MapView, MarkerScalesFollowTheirClass) {
    // Puts the three markers near the middle, so that one hidden in the checks below is hidden for
    // its class and the zoom, not for being off screen.
    map->FocusTo(10500.f, 3000.f);
    Station* big = map->GetStationByID(kBase);     // class 3
    Station* small = map->GetStationByID(kBeyond);  // class 1
    Station* city = map->GetStationByID(kNear);     // class 2
    map->OnZoom(0.4f);
    EXPECT_FLOAT_EQ(big->getScale(), 2.0f);
    // The button is scaled along with its marker at 1.4 times the marker's scale: 2.0 gives 2.8
    // here, and 1.0 gives 1.4 at full zoom.
    EXPECT_FLOAT_EQ(big->GetMyBtn()->getScale(), 2.8f);
    EXPECT_FALSE(small->isVisible());
    EXPECT_FALSE(small->GetMyBtn()->isVisible());
    EXPECT_TRUE(city->isVisible());
    EXPECT_FLOAT_EQ(city->getScale(), 1.f);
    map->OnZoom(0.5f);
    // The limit for class 1 is inclusive: such markers are still hidden at exactly 0.5 and come
    // back above it, together with their buttons. A button left visible would take taps for a
    // marker nobody sees.
    EXPECT_FALSE(small->isVisible());
    map->OnZoom(0.6f);
    EXPECT_TRUE(small->isVisible());
    EXPECT_TRUE(small->GetMyBtn()->isVisible());
    map->OnZoom(1.0f);
    EXPECT_FLOAT_EQ(big->getScale(), 1.f);
    EXPECT_FLOAT_EQ(big->GetMyBtn()->getScale(), 1.4f);
}

TEST_F(MapView, MarkersOutOfViewOrOfClosedProvincesHide) {
    map->FocusToStation(kBase);
    EXPECT_TRUE(map->GetStationByID(kBase)->isVisible());
    EXPECT_TRUE(map->GetStationByID(kBase)->HasNamePlate());
    EXPECT_FALSE(map->GetStationByID(kLeft)->isVisible()) << "off screen";
    // Name plates are made when a marker first comes into view, so one that has been off screen
    // from the start has none yet.
    EXPECT_FALSE(map->GetStationByID(kLeft)->HasNamePlate()) << "never seen yet";
    // Only province 2 open: the markers of province 1 hide at the next check.
    info->SetAllStationOpen(0);
    // The all-open switch is turned off first, as the provinces' own status only matters without
    // it. kBase lies in province 1, which is then closed.
    player->FileProvince(2, 1);
    map->ShowOpenProvinceStation();
    // ShowOpenProvinceStation takes in which provinces are open, and the visibility check then
    // applies it to the markers. The two are called in this order both when closing and when
    // opening.
    map->CheckShowAllStation();
    EXPECT_FALSE(map->GetStationByID(kBase)->isVisible());
    EXPECT_FALSE(map->GetStationByID(kBase)->GetMyBtn()->isVisible());
    player->FileProvince(1, 1);
    map->ShowOpenProvinceStation();
    map->CheckShowAllStation();
    EXPECT_TRUE(map->GetStationByID(kBase)->isVisible());
}

TEST_F(MapView, AStationOfAnUnknownClassHasAButtonWithoutSkins) {
    Station* marker = map->GetStationByID(kClassless);
    ASSERT_NE(marker, nullptr);
    // Without a known class there is no skin to look up, yet the button needs a normal image: it
    // is what gets drawn and measured for touches. Activating and refreshing the marker must not
    // replace it with null either.
    EXPECT_TRUE(marker->GetSkinUp().empty());
    ASSERT_NE(marker->GetMyBtn(), nullptr);
    EXPECT_NE(marker->GetMyBtn()->getNormalImage(), nullptr);
    map->ActiveStation(kClassless);
    map->UpdateStationState();
    EXPECT_NE(marker->GetMyBtn()->getNormalImage(), nullptr);
}

TEST_F(MapView, OwnedAndUnownedLooks) {
    Station* marker = map->GetStationByID(kNear);
    // The unowned look is a separate grey frame, cached under the skin's name with a suffix. It
    // must really be in the frame cache, because the marker asks for it by that name.
    EXPECT_EQ(marker->GetShownSkin(), "city_up_skin.pngGraylight");
    ASSERT_NE(engine::SpriteFrameCache::shared().spriteFrameByName("city_up_skin.pngGraylight"), nullptr);
    map->ActiveStation(kNear);
    EXPECT_EQ(marker->GetShownSkin(), "city_up_skin.png");
    map->DisableStation(kNear);
    EXPECT_FALSE(marker->GetIsActive());
    EXPECT_EQ(marker->GetShownSkin(), "city_up_skin.pngGraylight");
}

// ---- bosses ------------------------------------------------------------------------------------

TEST_F(MapView, NearBossesShowUnlessTheirProvinceIsOpen) {
    info->SetAllStationOpen(0);
    player->FileProvince(1, 1);
    player->FileProvince(2, 1);
    // A copy of the statuses. The lookup below tests count before using operator[], as operator[]
    // would insert a missing province with status 0.
    std::map<int, int> open = player->GetProvinceStatuses();
    std::vector<int> near = player->GetNearProvinceVec();
    ASSERT_FALSE(near.empty());
    map->ShowNearBoss();
    for (int province : near) {
        Boss* boss = map->GetBoss(province);
        // A near province may have no boss on the map, and is skipped. The check of province 1
        // after the loop makes sure that at least one boss was really tested.
        if (boss == nullptr) continue;
        const bool opened = open.count(province) != 0 && open[province] == 1;
        EXPECT_EQ(boss->isVisible(), !opened) << province;
    }
    ASSERT_NE(map->GetBoss(1), nullptr);
    EXPECT_FALSE(map->GetBoss(1)->isVisible());
}

TEST_F(MapView, TheWaitingProvincesBossShowsWithoutItsChallengeButton) {
    player->SetWaitOpenProvince(3);
    map->HideAllBoss();
    // Walks the whole table instead of only the near provinces, so a boss left visible anywhere is
    // caught. Just the one of the province waiting to be opened may stay, without a button, since
    // its challenge is already accepted.
    for (const auto* row : StaticMgr::GetProvinceNearVec()->GetVec()) {
        Boss* boss = map->GetBoss(row->ProvinceID);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->isVisible(), row->ProvinceID == 3) << row->ProvinceID;
    }
    EXPECT_FALSE(map->GetBoss(3)->GetChallengeBtn()->isVisible());
}

TEST_F(MapView, ChallengingABossAsksFirst) {
    Boss* boss = map->GetBoss(4);
    ASSERT_NE(boss, nullptr);
    boss->OnClickChallenge(nullptr);
    // The name is taken from the same table the box uses, so a renamed province doesn't break the
    // test.
    const std::string name = StaticMgr::GetProvinceNear(4)->Name;
    EXPECT_TRUE(BoxSays("你是否要挑战" + name + "？\n挑战成功后可以购买这个地区的车站"));
    main->GetMbx()->OnClickBtn0(nullptr);  // 是
    // Requests are looked up by name and come back as a base type. The cast is unchecked, so the
    // name and the class have to match.
    auto* asked = static_cast<CGSetWaitOpenProvinceReq*>(player->__fReq("SetWaitOpenProvinceReq"));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->GetPorvinceID(), 4);
}

TEST_F(MapView, APickedProvinceShowsItsTutorialStep) {
    GuidePanel* guide = panel->GetguidePanel();
    ASSERT_NE(guide, nullptr);
    // The province without a step comes first. After province 3 the guide would still hold step
    // 101, and the check that province 4 starts none would fail.
    struct Case {
        int province;
        int step;  // 0: the province has none
    } const cases[] = {{4, 0}, {3, 101}};
    for (const Case& c : cases) {
        ASSERT_EQ(StaticMgr::GetProvinceNear(c.province)->GuideID, c.step) << c.province;
        map->GetBoss(c.province)->OnClickChallenge(nullptr);
        main->GetMbx()->OnClickBtn0(nullptr);  // 是
        ASSERT_NE(player->__fReq("SetWaitOpenProvinceReq"), nullptr) << c.province;
        // Plays the server's answer by hand, with result 0 for success. Only this answer, not the
        // click, makes the province the waiting one and starts its tutorial step.
        CGSetWaitOpenProvinceRes res;
        res.SetRes(0);
        player->onMsgSetWaitOpenProvinceRes(&res);
        EXPECT_EQ(player->GetWaitOpenProvince(), c.province);
        if (c.step == 0) {
            EXPECT_EQ(guide->GetCurGuide(), nullptr) << c.province;
        } else {
            ASSERT_NE(guide->GetCurGuide(), nullptr) << c.province;
            EXPECT_EQ(guide->GetCurGuide()->GuideID, c.step);
        }
        Step();
        Shot("picked-province-" + std::to_string(c.province));
    }
}

TEST_F(MapView, AnOwnersHeadIsAskedForAndLoadedWhenItArrives) {
    ASSERT_NE(g_pPHIManager, nullptr);
    map->ShowStationHead(77, kBase, "站长");
    Station* marker = map->GetStationByID(kBase);
    ASSERT_NE(marker->GetHeadAvatar(), nullptr);
    EXPECT_TRUE(g_pPHIManager->IsPending(77));
    EXPECT_NE(marker->GetHeadAvatar()->GetPlayerId(), 77) << "nothing loaded before the answer";
    // A new owner before the answer: only the new owner's head reaches the marker.
    map->ShowStationHead(78, kBase, "新站长");
    // The new request must replace the marker's old callback. The count is what proves it: 78's
    // answer arrives last below, so the final head alone would look right even if 77's had been
    // loaded in between.
    EXPECT_EQ(g_pPHIManager->CountCallbacks(marker), 1u);
    for (int id : {77, 78}) {
        auto* head = new CGPlayerHeadInfoListElement();
        head->SetPlayerID(id);
        g_pPHIManager->PushPhile(head);
    }
    EXPECT_EQ(marker->GetHeadAvatar()->GetPlayerId(), 78);
    EXPECT_STREQ(marker->GetHeadLabel()->GetString(), "新站长");
    // A head already known loads at once.
    map->ShowStationHead(77, kBase, "站长");
    EXPECT_EQ(marker->GetHeadAvatar()->GetPlayerId(), 77);
    // Player 77's head arrived above and was kept, so it loads within the call and no callback is
    // left waiting on the marker.
    EXPECT_EQ(g_pPHIManager->CountCallbacks(marker), 0u);
    map->FocusToStation(kBase);
    Step();
    Shot("owner-head");
}

TEST_F(MapView, BossesKeepTheirSizeWhenZoomedOut) {
    Boss* boss = map->GetBoss(1);
    map->OnZoom(0.25f);
    // The boss's scale is 0.5 divided by the zoom: 2.0 at 0.25 and 1.0 at 0.5. Multiplied by the
    // zoom, both come to the same size on screen.
    EXPECT_FLOAT_EQ(boss->getScale(), 2.0f);
    map->OnZoom(0.5f);
    EXPECT_FLOAT_EQ(boss->getScale(), 1.0f);
}

// ---- sell and upgrade ----------------------------------------------------------------------------

TEST_F(MapView, SellAndUpgradeConfirmBeforeTheirRequests) {
    StationData* owned = Own(kBase);
    // Selling and upgrading act on the player's current source station, so it has to be set before
    // either button is clicked.
    player->SetCurSrcStationData(owned);
    map->OnClickSale(nullptr);
    char text[256];
    std::snprintf(text, sizeof text, "是否要出售车站?\n出售车站将获得%d金币。", Func::GetStationSoldGold(kBase));
    EXPECT_TRUE(BoxSays(text));
    main->GetMbx()->OnClickBtn0(nullptr);
    auto* sale = static_cast<CGCloseStationReq*>(player->__fReq("CloseStationReq"));
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetStationID(), kBase);
    // After the sale request a wait box stays up for the server's answer, which never comes here.
    // It is closed so that the upgrade's question can be shown and read.
    main->GetMbx()->SetShow(false, true);  // the wait box

    map->OnClickUpgrade(nullptr);
    std::snprintf(text, sizeof text,
                  "升级需消耗%lld金币\n升级耗时5分钟\n注意：升级期间车站无法发车，接站，中转！是否确定！",
                  static_cast<long long>(Func::GetStationUpgradeMoney(kBase)));
    EXPECT_TRUE(BoxSays(text));
    // Saying no must leave no request behind. The question is then asked again, since the first
    // box was used up by the refusal.
    main->GetMbx()->OnClickBtn1(nullptr);  // 否
    EXPECT_EQ(player->__fReq("StationUpgradeReq"), nullptr);
    map->OnClickUpgrade(nullptr);
    main->GetMbx()->OnClickBtn0(nullptr);
    auto* upgrade = static_cast<CGStationUpgradeReq*>(player->__fReq("StationUpgradeReq"));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetStationID(), kBase);
}

// ---- background tiles -------------------------------------------------------------------------------

TEST_F(MapView, DetailTilesFromHalfScaleOverviewBelow) {
    // Tile images are written just for the area around the focus, which is enough for the tiles
    // looked up here.
    WriteTiles(70, 90, 15, 26);
    map->FocusTo(10000.f, 2400.f);
    ChinaMapBg* bg = map->GetMapBg();
    EXPECT_FALSE(bg->IsOverview());
    // Tiles are 128 map units wide and start at (288, 422), so this gives column 9712 / 128 = 75
    // and row 1978 / 128 = 15. The index counts row by row: column + kCols · row.
    const int i = (10000 - 288) / 128, j = (2400 - 422) / 128;
    engine::Sprite* tile = bg->GetTile(i + ChinaMapBg::kCols * j);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isVisible());
    EXPECT_FLOAT_EQ(tile->getPositionX(), 288.f + 128.f * i);
    // Map y runs down from the top while the layer's y runs up, and a sprite is placed by its
    // lower edge. Row 15 starts at map y 2342, so the sprite lies at 5550 − 128 − 2342 = 3080.
    EXPECT_FLOAT_EQ(tile->getPositionY(), 5550.f - 128.f - (422.f + 128.f * j));
    EXPECT_EQ(tile->getTexture()->getPixelFormat(), engine::PixelFormat::RGB5A1);
    // Tiles are loaded in a 16-bit format to save memory. The cache's default format is global, so
    // it must be back at RGBA8888 afterwards, or later textures of other parts would lose colour.
    EXPECT_EQ(engine::TextureCache::shared().getDefaultPixelFormat(), engine::PixelFormat::RGBA8888);

    map->OnZoom(0.5f);
    EXPECT_FALSE(bg->IsOverview());
    map->OnZoom(0.4f);
    ASSERT_TRUE(bg->IsOverview());
    // Overview tiles cover 2560 units, here column 3 and row 0, and are counted with kMinCols
    // instead of kCols. The same index therefore means different places in the two modes.
    const int oi = (10000 - 288) / 2560, oj = (2400 - 422) / 2560;
    engine::Sprite* over = bg->GetTile(oi + ChinaMapBg::kMinCols * oj);
    ASSERT_NE(over, nullptr);
    EXPECT_FLOAT_EQ(over->getScale(), 5.f);
    EXPECT_FLOAT_EQ(over->getPositionX(), 288.f + 2560.f * oi);
    EXPECT_FLOAT_EQ(over->getPositionY(), 2990.f - (422.f + 2560.f * oj));
    EXPECT_EQ(over->getTexture()->getPixelFormat(), engine::PixelFormat::RGB5A1);
    // Back to detail: the detail tiles load afresh.
    map->OnZoom(1.0f);
    EXPECT_FALSE(bg->IsOverview());
    EXPECT_NE(bg->GetTile(i + ChinaMapBg::kCols * j), nullptr);
}

TEST_F(MapView, NoTileIsLoadedOutsideTheTiledArea) {
    WriteTiles(0, 12, 0, 8);
    map->FocusTo(0.f, 0.f);  // the view reaches beyond the top-left corner
    ChinaMapBg* bg = map->GetMapBg();
    std::vector<int> shown = bg->GetShownTiles();
    ASSERT_FALSE(shown.empty());
    for (int index : shown) {
        engine::Sprite* tile = bg->GetTile(index);
        EXPECT_GE(tile->getPositionX(), 288.f) << index;
        // The tiled area starts 422 below the map's top, so no tile's upper edge may rise above
        // 5550 − 422 = 5128 in layer coordinates.
        EXPECT_LE(tile->getPositionY() + 128.f, 5550.f - 422.f) << index;
    }
    // The same call straight at the background, fully outside.
    bg->ShowArea(-5000, -5000, 1000, 1000);
    // An area without tiles must also empty the list of shown ones, not leave those of the view
    // before it.
    EXPECT_TRUE(bg->GetShownTiles().empty());
    bg->ShowArea(30000, 6000, 1000, 1000);
    EXPECT_TRUE(bg->GetShownTiles().empty());
}

TEST_F(MapView, PanningTheWholeMapKeepsTheLoadedTilesBounded) {
    // A 960 by 640 view touches at most 9 columns and 6 rows of 128, or 54 tiles. A limit of 80
    // thus holds a whole view, while a pan across the map has to release tiles.
    ChinaMapBg::SetMaxLoadedTiles(80);
    WriteTiles(0, ChinaMapBg::kCols, 16, 24);
    ChinaMapBg* bg = map->GetMapBg();
    // Steps of 300 are shorter than the view is wide, so neighbouring views share tiles and
    // loading and releasing overlap as in a real pan.
    for (float x = 300.f; x < 27000.f; x += 300.f) {
        map->FocusTo(x, 2800.f);
        EXPECT_LE(bg->GetLoadedCount(), 80u) << x;
    }
    // Every tile of the last view is there and shows.
    const int c0 = static_cast<int>((-map->GetRoot()->getPositionX() - 288.f) / 128.f);
    const int j = (2800 - 422) / 128;
    for (int i = c0 + 1; i < std::min(c0 + 7, ChinaMapBg::kCols); ++i) {
        engine::Sprite* tile = bg->GetTile(i + ChinaMapBg::kCols * j);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_TRUE(tile->isVisible());
    }
    // Panning back reloads only what was released.
    map->FocusTo(300.f, 2800.f);
    EXPECT_LE(bg->GetLoadedCount(), 80u);
    EXPECT_NE(bg->GetTile(1 + ChinaMapBg::kCols * j), nullptr);
}

TEST_F(MapView, TheHiddenMapAsksForNoTiles) {
    WriteTiles(70, 90, 15, 26);
    scenes->ShowStation();
    map->FocusTo(10000.f, 2400.f);
    // Focusing still moves a hidden map, but loading waits, so no memory goes to tiles nobody
    // sees.
    EXPECT_EQ(map->GetMapBg()->GetLoadedCount(), 0u);
    // Shown again: the first frame loads the view it was focused on, with
    // no drag.
    scenes->ShowMap();
    // The load happens in the frame update and not inside ShowMap, so one frame has to pass before
    // the tile can be looked up.
    Step();
    const int i = (10000 - 288) / 128, j = (2400 - 422) / 128;
    engine::Sprite* tile = map->GetMapBg()->GetTile(i + ChinaMapBg::kCols * j);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isVisible());
    Shot("focused-while-hidden");
}

}  // namespace
}  // namespace maptest
