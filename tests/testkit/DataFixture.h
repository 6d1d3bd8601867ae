#pragma once
// A running scene with the root game layer, its message boxes, HUD and UI
// root, static data with an error table and sounds, and no player yet.
// Frames for the game and login catalogues are built from message objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilTestSupport.h"
#include "app/Main.h"
#include "zel/net/MsgBean.h"

class ChinaMap;
class MainPanel;
class MyMsgBox;

namespace datatest {

// Error rows: code -> the three box lines "<code> a", "<code> b", "<code> c".
extern const int kErrorCodes[];
extern const size_t kErrorCodeCount;

// The frame of a message: u16 size, u16 id, the body its fields encode to.
std::vector<unsigned char> GameFrame(MsgBean& msg);
std::vector<unsigned char> LoginFrame(MsgBean& msg);
// Every MyLabelTTF text under the node, depth first.
std::vector<std::string> TextsUnder(engine::Node* node);
// Captions of the buttons of a box's content node.
std::vector<std::string> ButtonCaptions(engine::Node* content);

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Static tables of a test's own, written over the fixture's before the
    // tables load (the map's markers hold their rows).
    virtual void WriteTables() {}
    // Resources of the engine's caches (sprite frames, animations) a test
    // needs before the UI root and its start-up panels are built.
    virtual void AddResources() {}
    void TearDown() override;
    // One frame of the engine.
    virtual void Step(float dt = 1.f / 33.f);
    MyMsgBox* box() const;
    // Ids of the map's owned-looking station markers, ascending.
    std::vector<int> ActiveStations() const;
    // Texts of the box on top, empty when none is shown.
    std::vector<std::string> ShownTexts() const;
    // Runs the HUD a few frames and gives every text it showed.
    std::vector<std::string> HudTexts();

    utiltest::TempResourceRoot root;
    Main* main = nullptr;
    MainPanel* panel = nullptr;
    ChinaMap* map = nullptr;
};

}  // namespace datatest
