/*
 * Sets up a brand-new player whose tutorial runs on small made-up tables and hand-built server
 * messages. WriteTables() supplies the static data, SetUp() takes away the player the kit made,
 * and StartNewPlayer() then plays the login messages that create the new one and fill its stations
 * and guide steps. Until StartNewPlayer() has run there is no player, so guide() and hud are null.
 * After that a test drives the map with TapCity() and checks the outcome through Syncs() and
 * OverlayTexts().
 */
#include "TutorialFixture.h"

#include "data/GamePlayer.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/Station.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyButton.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Adds the quotes only and escapes nothing, so the text must hold no quote or backslash of its
// own.
std::string Str(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Row takes column index and raw JSON text, so strings go through Str() while numbers are passed
// bare.
void TutorialFixture::WriteTables() {
    root.Write("static_data/StaticStation.js",
               Table({Row({{0, "1"}, {1, Str("北京")}, {4, "2"}, {5, "1000"}, {6, "2000"}, {7, "100"}, {12, "1"}}),
                      Row({{0, "2"}, {1, Str("天津")}, {4, "2"}, {5, "1040"}, {6, "2000"}, {7, "100"}, {12, "1"}}),
                      Row({{0, "3"}, {1, Str("上海")}, {4, "2"}, {5, "1000"}, {6, "2040"}, {7, "100"}, {12, "1"}}),
                      Row({{0, "4"}, {1, Str("s4")}, {4, "1"}, {5, "2000"}, {6, "2000"}}),
                      Row({{0, "7"}, {1, Str("s7")}, {4, "2"}, {5, "2400"}, {6, "2100"}}),
                      Row({{0, "8"}, {1, Str("s8")}, {4, "3"}, {5, "2800"}, {6, "2600"}})}));
    // Station ids start at column 2, and 0 marks an empty place. Row 1 therefore holds stations 1,
    // 2 and 3.
    root.Write("static_data/StaticProvince.js",
               Table({Row({{0, "1"}, {1, Str("北京")}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "0"}}),
                      Row({{0, "2"}, {1, Str("海外")}, {2, "9"}, {3, "0"}, {4, "0"}, {5, "0"}})}));
    // The tutorial's train types (range, speed, weight, power, seats).
    std::string trains = "[";
    // The comma goes before every row but the one for type 1, so 1 has to stay first in the list
    // for the array to be valid.
    for (int type : {1, 5, 10}) {
        if (type != 1) trains += ",";
        trains += Row({{0, std::to_string(type)}, {1, Str("车" + std::to_string(type))}, {5, "100"}, {6, "3000"},
                       {7, "100"}, {8, "50"}, {9, "200"}, {10, "30"}, {11, "4"}, {17, "1"}});
    }
    root.Write("static_data/StaticTrain.js", trains + "]");
    // Level 1 trains reach as far as their type says.
    root.Write("static_data/StaticTrainLevel.js",
               Table({Row({{0, "1"}, {1, "1000"}, {2, "1000"}, {3, "1000"}, {4, "1000"}})}));
    // id, type, dialogue, element 1, element 2, op 1, op 2, trigger, next.
    root.Write("static_data/StaticGuide.js", "[[1,0,1,1,2,3,0,0,2],[2,0,2,3,0,4,0,0,3],[3,0,3,4,0,6,0,0,0],"
                                             "[101,1,4,0,0,1,0,1,0],[102,1,5,0,0,1,0,5,0],[103,1,6,0,0,1,0,5,0],"
                                             "[110,5,7,0,0,7,0,0,0],[120,4,8,0,0,1,0,7,0]]");
    // id, character, text, next, button kind, x, y.
    root.Write("static_data/StaticGuideDlg.js",
               "[[1,1,\"点击站台上的旅客，让他们上车。\",0,0,480,200],[2,2,\"点击发车按钮。\",0,0,480,200],"
               "[3,3,\"选择目的地，火车出发！\",0,0,480,200],[4,1,\"新手教学完成了！\",0,4,480,220],"
               "[5,1,\"你已经5级了。\",0,1,480,220],[6,1,\"另一个5级步骤。\",0,1,480,220],"
               "[7,1,\"有火车闲着。\",0,2,480,220],[8,1,\"接到了任务。\",9,2,480,220],"
               "[9,2,\"去看看吧。\",-1,5,480,220],[10,1,\"再见。\",0,3,480,220]]");
    // id, kind, arrow, x, y.
    root.Write("static_data/StaticGuideUi.js",
               "[[1,2,3,300,200],[2,2,1,320,200],[3,1,0,900,100],[4,2,2,600,300],[5,3,0,10,10]]");
}

void TutorialFixture::SetUp() {
    ScreenTest::SetUp();
    // The kit's player passed the tutorial: this one starts anew.
    GamePlayer::ReleaseCurrent();
    // The kit's player has to be gone before the map is shown again and before the login messages
    // arrive.
    GamePlayer::FlushRetired();
    map->InitShow();
    // Runs one frame and drops whatever was sent so far, so that a test's first Syncs() sees only
    // its own requests.
    Step();
    (void)TakeSent();
}

// Ids are narrowed to short for the messages, so they must fit in one. The player info goes first
// because the station and guide lists belong to the player it creates.
void TutorialFixture::StartNewPlayer(const std::vector<int>& stations, const std::vector<int>& guides) {
    CGPlayerInfoNotice info;
    info.SetPlayerID(42);
    info.SetIsPassGuide(0);
    info.SetLevel(1);
    info.SetGold(5000);
    info.SetToken(50);
    info.SetAllStationOpen(1);  // every city marker shows
    Reply(info);
    // A failed ASSERT leaves only this helper, not the calling test, which would carry on with hud
    // still null.
    ASSERT_NE(g_pGamePlayer, nullptr);
    auto* list = new CGStationListNotice();
    auto** elements = new CGStationListElement*[stations.size()];
    for (size_t i = 0; i < stations.size(); ++i) {
        elements[i] = new CGStationListElement();
        elements[i]->SetStationID(static_cast<short>(stations[i]));
    }
    list->SetPStationList(elements);
    // The length travels apart from the pointer and must match the array; an empty vector gives
    // length 0.
    list->SetStationListLen(static_cast<int>(stations.size()));
    Reply(*list);
    delete list;
    CGGuideNotice notice;
    auto** ids = new CGGuideListElement*[guides.size()];
    for (size_t i = 0; i < guides.size(); ++i) {
        ids[i] = new CGGuideListElement();
        ids[i]->SetGuideID(static_cast<short>(guides[i]));
    }
    notice.SetPGuideList(ids);
    notice.SetGuideListLen(static_cast<int>(guides.size()));
    Reply(notice);
    hud = panel->GettitleInfoPannel();
    // The markers are refreshed only now, since which cities show depends on the player info and
    // station list just received.
    map->ShowOpenProvinceStation();
    map->CheckShowAllStation();
    Step();
}

// Looked up on each call instead of stored, so it follows a change of the current player.
TrainGuide* TutorialFixture::guide() const { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetGuide() : nullptr; }

GuidePanel* TutorialFixture::overlay() const { return panel->GetguidePanel(); }

std::vector<int> TutorialFixture::Syncs() {
    std::vector<int> out;
    // The cast gives ids from 0 to 65535: one held as -1 in a short reads back as 65535.
    for (const auto& req : Sent<CGSynGuideReq>()) out.push_back(static_cast<unsigned short>(req->GetGuideID()));
    return out;
}

bool TutorialFixture::TapCity(int stationId) {
    Station* station = map->GetStationByID(stationId);
    if (station == nullptr) {
        ADD_FAILURE() << "no marker for station " << stationId;
        return false;
    }
    // The player scrolls the map to it first.
    map->FocusToStation(stationId);
    // The marker check must follow the scroll, and a frame must pass, before the button is asked
    // for.
    map->CheckShowAllStation();
    Step();
    return TapButton(station->GetBtnIfMade());
}

std::vector<std::string> TutorialFixture::OverlayTexts() { return VisibleTexts(overlay()); }
