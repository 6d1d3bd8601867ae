#pragma once
// The HUD on the screen test kit: the UI root with its HUD, a player past
// the tutorial, static stations (1 北京, 2 天津, 3 上海) and station events
// (1 an upgrade, 2 an advertisement, 4 a friend's event), two normal quests,
// and helpers that file trains and stations the way the lists do.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "base/Log.h"
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

// Normal quests of the fixture: one of the first three, and a later one.
enum { kHudQuestEarly = 2, kHudQuestLate = 5 };

class HudFixture : public testkit::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CGPlayerInfoNotice* Info() const { return player()->GetPlayerInfo(); }
    void SetLevel(int level) { Info()->SetLevel(level); }

    struct TrainPlan_t {
        int id = 1;
        int src = 1;
        int dest = 0;
        int place = 0;
        bool running = false;
        int person = 0;
        int captain = 0;
    };
    // Files a train in service (the player owns it).
    TrainData* AddTrain(const TrainPlan_t& plan);
    // Files an owned station holding the trains standing at it.
    StationData* AddStation(int id);
    // An event of that static id at the station, ending at endMs (owned by
    // the fixture).
    EventData* Event(int eventId, int stationId, int64_t endMs);

    // A HUD button can be tapped (visible in the tree and enabled).
    static bool Tappable(MyButton* b) { return b != nullptr && b->isVisibleInTree() && b->isEnabled(); }
    bool TapRole(TitleInfoPanel::Btn role);
    std::string Text(MyLabelTTF* label) const { return label != nullptr ? label->GetString() : ""; }

    engine::LogCapture logs;
    TitleInfoPanel* hud = nullptr;
    std::vector<EventData*> events;
};
