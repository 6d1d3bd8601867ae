// The scene holder: three views, one visible at a time.
#include <string>

#include "MapFixture.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "scene/Station.h"
#include "sprites/Sprite.h"

namespace maptest {
namespace {

using Views = MapFixture;

// Moves the holder between its views and checks after each call which child is visible, what the
// map's marker displays and whether the running sound plays. The fixture supplies scenes, the
// holder under test, and map, its first child; the other two views are read through the holder's
// getters. The views share the player's station data and the one sound factory, so a test changes
// those first and then looks at what a Show call made of them.
TEST_F(Views, TheViewsAreMadeOnEnterInOrderAndOnlyTheMapShows) {
    ASSERT_NE(scenes->GetStationScene(), nullptr);
    ASSERT_NE(scenes->GetRunScene(), nullptr);
    const auto& children = scenes->getChildren();
    // The indexes below need exactly three children, so a wrong count ends the test here.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], map);
    EXPECT_EQ(children[1], scenes->GetStationScene());
    EXPECT_EQ(children[2], scenes->GetRunScene());
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(scenes->GetStationScene()->isVisible());
    EXPECT_FALSE(scenes->GetRunScene()->isVisible());
}

TEST_F(Views, ShowStationTwiceLeavesOnlyTheStationView) {
    scenes->ShowStation();
    // A repeated call must change nothing; a toggle would bring the map back here.
    scenes->ShowStation();
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(scenes->GetStationScene()->isVisible());
    EXPECT_FALSE(scenes->GetRunScene()->isVisible());
    scenes->ShowMap();
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(scenes->GetStationScene()->isVisible());
}

TEST_F(Views, ShowMapRefreshesTheMarkersEvenWhenTheMapShows) {
    StationData* owned = Own(kBase);
    Station* marker = map->GetStationByID(kBase);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetBadge(), nullptr);
    owned->SetTrainVec({AddTrain(kBase), AddTrain(kBase, kTrainType, 2)});
    owned->SetCurTransitGoodsNum(4);
    ASSERT_TRUE(map->isVisible());
    // The marker had no badge at the start and the map is already visible, so the refresh cannot
    // hang on a change of view. Two trains make the badge read 2, and four goods give 4 before the
    // slash.
    scenes->ShowMap();
    ASSERT_NE(marker->GetBadge(), nullptr);
    EXPECT_STREQ(marker->GetBadgeLabel()->GetString(), "2");
    ASSERT_NE(marker->GetTransitLabel(), nullptr);
    EXPECT_EQ(marker->GetTransitLabel()->GetString(), "4/" + std::to_string(owned->GetMaxTransit()));
    EXPECT_EQ(marker->GetShownSkin(), "bigcity_up_skin.png");
}

TEST_F(Views, EveryShowRunSceneAndOnlyItStartsTheRunningAmbience) {
    SoundFactory* sf = SoundFactory::SharedSoundFactory();
    ASSERT_NE(sf, nullptr);
    scenes->ShowMap();
    scenes->ShowStation();
    EXPECT_FALSE(sf->IsPlaying(SND_RUNNING));
    scenes->ShowRunScene();
    EXPECT_TRUE(scenes->GetRunScene()->isVisible());
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(sf->IsPlaying(SND_RUNNING));
    // Stopped by hand, so that a sound found playing after the next two calls could only have been
    // started by one of them.
    sf->StopSound(SND_RUNNING);
    scenes->ShowStation();
    scenes->ShowMap();
    EXPECT_FALSE(sf->IsPlaying(SND_RUNNING));
    scenes->ShowRunScene();
    EXPECT_TRUE(sf->IsPlaying(SND_RUNNING));
}

}  // namespace
}  // namespace maptest
