#pragma once
// A new player in the forced tutorial on the screen test kit: the real
// game state, the in-memory game connection (what reaches it is what the
// server would see), the real overlay, the map with its station markers
// and the HUD.
//
// Stations 1 北京, 2 天津, 3 上海 make province 1; 4, 7 and 8 belong to no
// province. The forced chain is 1 → 2 → 3, completed by loading goods (3),
// the station's depart button (4) and the departure itself (6). Optional
// steps: Level 101 (trigger 1), Level 102 and 103 (both trigger 5),
// FreeTrain 110 and GetQuest 120 (quest 7).
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "base/Log.h"

class GuidePanel;
class TitleInfoPanel;
class TrainGuide;

class TutorialFixture : public testkit::ScreenTest {
protected:
    void WriteTables() override;
    void SetUp() override;

    // A new player: the player info (tutorial not passed, level 1), the
    // station list and the guide list with the optional steps, as the
    // server sends them at login.
    void StartNewPlayer(const std::vector<int>& stations = {1, 2, 3},
                        const std::vector<int>& guides = {101, 102, 103, 110, 120});
    TrainGuide* guide() const;
    GuidePanel* overlay() const;
    // The ids of the CGSynGuideReq sent since the last look.
    std::vector<int> Syncs();
    // Scrolls the map to the station and taps its marker.
    bool TapCity(int stationId);
    // The texts the overlay shows.
    std::vector<std::string> OverlayTexts();

    engine::LogCapture logs;
    TitleInfoPanel* hud = nullptr;
};
