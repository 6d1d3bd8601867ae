#pragma once
// A running scene with the root game layer, the UI root and the scene
// holder (which makes the map, station and running views), a player who
// passed the tutorial with every station open, the generated static data
// plus a few rows of the tests' own, and simple pictures for the skins,
// rings, headings, rail track and map tiles. Frames are 1/33 s; the wall
// clock is pinned and moves only with the frames (or by hand), and the
// server time is the local clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilTestSupport.h"
#include "scene/Geometry.h"

class ChinaMap;
class GamePlayer;
class GameSceneLayer;
class Main;
class MainPanel;
class StationData;
class TrainData;
class CGPlayerInfoNotice;
namespace engine {
class Node;
}

namespace maptest {

// Rows the tests add to the generated data.
// Stations on one line at y = 3000: kBase at x = 10000, kAtRange at
// 10000 + kRange, kBeyond at 10000 + kRange + 1, kNear at 10500, kFar at
// 10000 + 3 · kRange; kLeft near the map's left edge; kUnknown has no row.
enum {
    kBase = 9901,
    kAtRange = 9902,
    kBeyond = 9903,
    kNear = 9904,
    kFar = 9905,
    kLeft = 9906,
    kClassless = 9907,  // class 7, a class no skin exists for
    kFallback = 47,     // the station focused when the player has none
    kUnknown = 9999,
};
// Trains of range 1000 (kTrainType) and 1500 (kTrainType1500); both through
// level kLevel whose range rate is 1000 (the figure as it is).
const int kRange = 1000;
const int kTrainType = 9991;
const int kTrainType1500 = 9992;
const int kLevel = 99;
const int64_t kT0 = 1800000000000LL;

class MapFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One frame (1/33 s): wall clock and server time move with it.
    void Step(float dt = 1.f / 33.f);
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // An owned station (drawn owned on the map).
    StationData* Own(int stationId);
    // A train standing at the station, of the type, in service.
    TrainData* AddTrain(int stationId, int trainType = kTrainType, int inBagId = 1);
    // Screen point of a map point at the current scale and pan.
    engine::Vec2 ScreenOf(float x, float y) const;
    engine::Vec2 ScreenOfStation(int stationId) const;
    // The map point under the screen point.
    engine::Vec2 MapOf(const engine::Vec2& screen) const;
    // Every MyLabelTTF text under the node.
    static std::vector<std::string> Texts(engine::Node* node);
    // Texts of the message box shown, empty when none.
    std::vector<std::string> BoxTexts() const;
    bool BoxSays(const std::string& text) const;
    // Writes the running scene as PNG under the build folder.
    void Shot(const std::string& name) const;
    // Writes detail tiles for the cell rectangle [c0, c1) × [r0, r1) and
    // every overview tile.
    void WriteTiles(int c0, int c1, int r0, int r1) const;

    static std::string s_generated;
    utiltest::TempResourceRoot root;
    Main* main = nullptr;
    MainPanel* panel = nullptr;
    GameSceneLayer* scenes = nullptr;
    ChinaMap* map = nullptr;
    GamePlayer* player = nullptr;
    CGPlayerInfoNotice* info = nullptr;
};

}  // namespace maptest
