/*
 * Builds the small world the HUD tests run in and takes it down again. SetUp writes static tables
 * for three stations, three event types and two quests, loads them and only then picks up the HUD.
 * The Add helpers wrap hand-filled message elements in game objects and file them with the player,
 * while events stay in the fixture's own list until TearDown. Trains have to be added before the
 * station they stand at, because a station collects its trains once, when it is added.
 */
#include "HudFixture.h"

#include "UtilTestSupport.h"
#include "util/Func.h"

namespace {

// Row values are written as raw text, so a string column has to bring its own quotes.
std::string Str(const char* s) { return std::string("\"") + s + "\""; }

}  // namespace

void HudFixture::SetUp() {
    ScreenTest::SetUp();
    std::string stations = "[";
    const char* names[] = {"北京", "天津", "上海"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) stations += ",";
        // Ids run from 1 while i runs from 0: the second row gets id 2, 300 in column 5 and 400 in
        // column 6.
        stations += utiltest::Row({{0, std::to_string(i + 1)}, {1, Str(names[i])}, {4, "2"}, {5, std::to_string(i * 300)},
                                   {6, std::to_string(i * 400)}, {7, "100"}, {12, "1"}});
    }
    root.Write("static_data/StaticStation.js", stations + "]");
    root.Write("static_data/StaticEvent.js",
               "[" + utiltest::Row({{0, "1"}, {1, "2"}, {2, Str("候车厅扩建")}, {3, Str("")}, {4, Str("扩建说明")}}) +
                   "," + utiltest::Row({{0, "2"}, {1, "1"}, {2, Str("车站广告")}, {3, Str("")}, {4, Str("广告说明")}}) +
                   "," + utiltest::Row({{0, "4"}, {1, "4"}, {2, Str("好友活动")}, {3, Str("")}, {4, Str("活动说明")}}) +
                   "]");
    root.Write("static_data/StaticQuest.js",
               "[" + utiltest::Row({{0, std::to_string(kHudQuestEarly)}, {1, "4"}, {3, Str("买站")}, {5, "2"}}) + "," +
                   utiltest::Row({{0, std::to_string(kHudQuestLate)}, {1, "4"}, {3, Str("买车")}, {5, "3"}}) + "]");
    root.LoadStatic();
    hud = panel->GettitleInfoPannel();
    ASSERT_NE(hud, nullptr);
    Step();
}

void HudFixture::TearDown() {
    // Events leave the bar before they go.
    for (EventData* e : events) {
        // gtest runs TearDown even after the assertion in SetUp has failed, so hud may still be
        // null here.
        if (hud != nullptr && hud->GetEventPannel() != nullptr) hud->GetEventPannel()->OnDeleteEd(e);
    }
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    // The events go only after the bar and the player have let go of them.
    for (EventData* e : events) delete e;
    events.clear();
    ScreenTest::TearDown();
}

TrainData* HudFixture::AddTrain(const TrainPlan_t& plan) {
    auto* item = new CGItemListElement();
    item->SetInBagID(static_cast<short>(plan.id));
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(10);
    element->SetSrcStationID(static_cast<short>(plan.src));
    // A running train needs somewhere to go, so an unset destination becomes station 2; a standing
    // train keeps 0.
    element->SetDestStationID(static_cast<short>(plan.running && plan.dest == 0 ? 2 : plan.dest));
    element->SetInService(1);
    element->SetTrainPlace(static_cast<unsigned char>(plan.place));
    element->SetCaptainID(static_cast<short>(plan.captain));
    const int64_t now = player()->GetSvrTm();
    // Both times hang on the server clock, so the train has already left and is still well short
    // of arriving.
    if (plan.running) {
        element->SetDepartTm(static_cast<double>(now - 1000));
        element->SetArriveTm(static_cast<double>(now + 65000));
    }
    auto* train = new TrainData(item, element);
    train->SetCurPerson(plan.person);
    player()->AddTrainData(train);
    return train;
}

StationData* HudFixture::AddStation(int id) {
    CGStationListElement element;
    element.SetStationID(static_cast<short>(id));
    element.SetLevel(1);
    auto* station = new StationData(&element);
    player()->AddStationData(station);
    std::vector<TrainData*> here;
    // Running trains are passed over even when this station is their source.
    for (TrainData* t : player()->GetTrainDataArray())
        if (!t->IsRunning() && static_cast<unsigned short>(t->GetTrainElement()->GetSrcStationID()) == id)
            here.push_back(t);
    station->SetTrainVec(here);
    return station;
}

EventData* HudFixture::Event(int eventId, int stationId, int64_t endMs) {
    auto* notice = new CGEventNotice();
    // The event's own id differs from its type id: type 2 gets id 200. Two events of one type
    // would share an id.
    notice->SetEventID(eventId * 100);
    notice->SetEventTypeID(static_cast<short>(eventId));
    notice->SetStationID(static_cast<short>(stationId));
    notice->SetEndTime(static_cast<double>(endMs));
    auto* event = new EventData(notice);
    events.push_back(event);
    return event;
}

// Records a failure for a hidden or disabled button instead of tapping it, so a test cannot pass
// on a tap that could not happen.
bool HudFixture::TapRole(TitleInfoPanel::Btn role) {
    MyButton* b = hud->GetButton(role);
    if (!Tappable(b)) {
        ADD_FAILURE() << "HUD button " << role << " cannot be tapped";
        return false;
    }
    return TapButton(b);
}
