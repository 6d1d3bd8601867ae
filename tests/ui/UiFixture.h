#pragma once
// The UI root as Main builds it, on the screen test kit: the root game
// layer with its boxes, the scene layer with the map and the UI root at
// z 20, and a player (id 42, level 20) past the tutorial on an in-memory
// game connection. Tests open and close panels, tap, step frames and write
// a screenshot of each state they check.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "ui/AllPanels.h"
#include "ui/MainPanel.h"

class UiFixture : public testkit::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void SetLevel(int level);
    // The slot of a panel class, by its name.
    static int SlotOf(const std::string& name);
    engine::Node* Panel(const std::string& name) const { return panel->GetPanel(SlotOf(name)); }
    // The requests of features not built yet that the player recorded, as
    // "name(a,b)".
    std::vector<std::string> Recorded() const;
    // The mask's z when visible, -1000 when hidden.
    int MaskZ() const;
    bool Stacked(engine::Node* node) const;
    // A screenshot of the running scene for this state.
    void Shot(const std::string& state) { Screenshot(state); }

    // The least forms' buttons draw missing frames: their lines stay out of
    // the output.
    engine::LogCapture logs;
    GameSceneLayer* sceneLayer = nullptr;
};
