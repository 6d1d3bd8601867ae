/*
 * Builds the game state that the station and route tests start from. SetUp writes small static
 * tables to disk and loads them; after that OwnStations and AddTrain file stations and trains
 * directly through the player's own methods, with no server answer involved. Type feeds the input
 * field through the IME dispatcher, and BoxShows reads back what the top box displays. A test
 * calls the helpers after SetUp, because they work on the player and screen it prepares.
 */
#include "OpsFixture.h"

#include <algorithm>

#include "UtilTestSupport.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "text/IMEDispatcher.h"
#include "text/TextFieldTTF.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"

namespace opstest {

namespace {

// Nothing is escaped, so the text must not contain quotes or backslashes.
std::string Str(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

void OpsFixture::SetUp() {
    ScreenTest::SetUp();
    struct S {
        int id;
        const char* name;
        int province;
    };
    const S stations[] = {{1, "北京", 3}, {2, "天津", 3}, {3, "上海", 4}, {5, "武汉", 5}};
    std::string rows = "[";
    for (const S& s : stations) {
        // The string starts as "[", so a size above 1 means a row is already there and a comma
        // must come first.
        if (rows.size() > 1) rows += ",";
        // Column 5 differs per station: id 1 gives 300 and id 5 gives 1500.
        rows += utiltest::Row({{0, std::to_string(s.id)}, {1, Str(s.name)}, {4, "2"}, {5, std::to_string(s.id * 300)},
                               {6, "400"}, {7, "100"}, {12, std::to_string(s.province)}});
    }
    root.Write("static_data/StaticStation.js", rows + "]");
    root.Write("static_data/StaticEvent.js",
               utiltest::Table({utiltest::Row({{0, "1"}, {1, "1"}, {2, Str("车站广告")}, {4, Str("广告说明")}}),
                                utiltest::Row({{0, "2"}, {1, "2"}, {2, Str("候车厅扩建")}, {4, Str("扩建说明")}}),
                                utiltest::Row({{0, "4"}, {1, "4"}, {2, Str("好友活动")}, {4, Str("活动说明")}}),
                                utiltest::Row({{0, "5"}, {1, "5"}, {2, Str("定向广告")}, {4, Str("定向说明")}})}));
    root.Write("static_data/StaticProvinceNear.js",
               utiltest::Table({utiltest::Row({{0, "3"}, {1, Str("华北")}, {4, "5"}, {5, "6"}, {6, "0"}, {14, "0"}}),
                                utiltest::Row({{0, "4"}, {1, Str("华东")}, {4, "6"}, {5, "5"}, {6, "-1"}, {14, "0"}}),
                                utiltest::Row({{0, "5"}, {1, Str("华中")}, {4, "3"}, {14, "0"}})}));
    // Loading has to follow all three writes, since it reads the files just written.
    root.LoadStatic();
    Step();
}

void OpsFixture::OwnStations(const std::vector<int>& ids) {
    for (int id : ids) {
        CGStationListElement e;
        e.SetStationID(static_cast<short>(id));
        e.SetLevel(1);
        e.SetIsOpenCome(1);
        player()->ActiveStation(&e);
    }
    // With {1, 2, 3} station 1 becomes current. An empty list leaves the current station alone and
    // must not reach front().
    if (!ids.empty()) player()->SetCurSrcStationData(player()->GetStationDataByID(ids.front()));
}

TrainData* OpsFixture::AddTrain(int id, int src, int inService, int group, const std::string& name) {
    auto* item = new CGItemListElement();
    item->SetBagID(1);
    item->SetInBagID(static_cast<short>(id));
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(10);
    // AutoDriver later replaces this value with a real captain's id.
    element->SetCaptainID(32767);
    element->SetSrcStationID(static_cast<short>(src));
    element->SetInService(static_cast<short>(inService));
    element->SetGroupNum(static_cast<short>(group));
    element->SetTrainName(name);
    element->SetRangeLevel(1);
    element->SetSpeedLevel(1);
    element->SetWeightLevel(1);
    element->SetPowerLevel(1);
    return player()->NewTrainData(item, element);
}

void OpsFixture::Type(MyInput* input, const std::string& text) {
    // A failed ASSERT leaves just this helper; the calling test carries on.
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->GetTextField()->attachWithIME());
    // One byte per call, so a UTF-8 character of three bytes arrives in three pieces.
    for (char c : text) engine::IMEDispatcher::shared().dispatchInsertText(&c, 1);
    input->GetTextField()->detachWithIME();
}

void OpsFixture::CloseBox() { box()->SetShow(false, true); }

bool OpsFixture::BoxShows(const std::string& text) const {
    // The match is on a whole text of the top box. A text in a box lower on the stack is not
    // found, nor is a part of a longer text.
    const std::vector<std::string> shown = TopBoxTexts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

}  // namespace opstest
