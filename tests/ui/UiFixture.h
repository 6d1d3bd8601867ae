#pragma once
// The UI root in a running scene, as Main builds it: the root game layer
// with its message boxes, the scene layer with the map, and the UI root at
// z 20; a player past the tutorial. Tests open and close panels, tap, step
// frames and write a screenshot of each state they check.
#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "ui/AllPanels.h"
#include "ui/MainPanel.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Step(float dt = 1.f / 33.f);
    // A new player with this level and tutorial state (replaces the old).
    void MakePlayer(int level, int passGuide = 1, int playerId = 1001);
    // The slot of a panel class, by its name.
    static int SlotOf(const std::string& name);
    engine::Node* Panel(const std::string& name) const { return panel->GetPanel(SlotOf(name)); }
    // The requests the player recorded, as "name(a,b)".
    std::vector<std::string> Requests() const;
    // The mask's z when visible, -1000 when hidden.
    int MaskZ() const;
    bool Stacked(engine::Node* node) const;
    // Writes the running scene as <test>_<state>.png under the build folder.
    void Shot(const std::string& state);

    // The missing-frame lines of the least forms' buttons stay out of the
    // output.
    engine::LogCapture logs;
    Main* main = nullptr;
    MainPanel* panel = nullptr;
    GameSceneLayer* sceneLayer = nullptr;
    ChinaMap* map = nullptr;
};
