/*
 * Fills the static tables and plays the server's part for tests of the driver screens. SetUp fixes
 * the clock, the driver limit and the gold, then drops the requests sent so far, so that a test
 * counts its own. SendDrivers turns plain structs into a list packet and passes it through Reply,
 * while AddTrain puts a train straight into the player's data without a packet. The readers of the
 * depot and of the top box work on the live screen, so the panel they ask about has to be open by
 * then.
 */
#include "DriversFixture.h"

#include <algorithm>

#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/TrainData.h"
#include "text/IMEDispatcher.h"
#include "text/TextFieldTTF.h"
#include "ui/MainPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyPageList.h"

namespace drivertest {

namespace {

// Nothing is escaped, so the text must hold no quote or backslash of its own.
std::string Str(const std::string& s) { return "\"" + s + "\""; }
std::string N(long long v) { return std::to_string(v); }

// Before the first row only the opening bracket stands in out, so a length above 1 means a comma
// is due. Rows a and b give [a,b], and no rows give [].
std::string Rows(const std::vector<std::string>& rows) {
    std::string out = "[";
    for (const std::string& r : rows) out += (out.size() > 1 ? "," : "") + r;
    return out + "]";
}

}  // namespace

void DriversFixture::WriteTables() {
    root.Write("static_data/StaticCaptain.js",
               utiltest::Table({utiltest::Row({{0, "1"}, {1, Str("普通司机")}, {2, "1"}, {4, "10"}}),
                                utiltest::Row({{0, "2"}, {1, Str("高级司机")}, {2, "2"}, {4, "25"}}),
                                utiltest::Row({{0, "3"}, {1, Str("特级司机")}, {2, "3"}, {4, "50"}})}));
    const char* names[] = {"自动发车", "距离加成", "电量加成", "运行时间"};
    std::vector<std::string> skills, levels;
    for (int id = 1; id <= 4; ++id) {
        // Column 2 + slot holds the re-roll price, so a price tells slot and skill apart: 34 can
        // only be slot 1 with skill 4.
        skills.push_back(utiltest::Row({{0, N(id)},
                                        {1, Str(names[id - 1])},
                                        {2, N(20 + id)},
                                        {3, N(30 + id)},
                                        {4, N(40 + id)},
                                        {5, N(50 + id)},
                                        {6, N(60 + id)}}));
        // A level row has the key id × 1000 + level: skill 2 at level 3 is row 2003, with 750 in
        // column 2 and the price 301 in column 4. The odd price makes rounding visible when it is
        // halved.
        for (int lv = 1; lv <= 20; ++lv)
            levels.push_back(utiltest::Row({{0, N(id * 1000 + lv)},
                                            {1, Str(std::string(names[id - 1]) + "Lv" + N(lv))},
                                            {2, N(250 * lv)},
                                            {4, N(100 * lv + 1)}}));
    }
    root.Write("static_data/StaticCaptainSkill.js", Rows(skills));
    root.Write("static_data/StaticCaptainSkillLevel.js", Rows(levels));
    root.Write("static_data/StaticCaptainSlot.js",
               utiltest::Table({utiltest::Row({{0, "0"}, {2, "-400"}}), utiltest::Row({{0, "1"}, {2, "-800"}})}));
    root.Write("static_data/StaticTrain.js", utiltest::Table({utiltest::Row({{0, "10"}, {1, Str("东风")}}),
                                                              utiltest::Row({{0, "11"}, {1, Str("和谐")}})}));
}

void DriversFixture::SetUp() {
    ScreenTest::SetUp();
    SetServerNow(kNow);
    Info()->SetCapMaxNum(5);
    Info()->SetGold(1000000);
    Step();
    (void)TakeSent();
}

// The two arrays run in parallel: entry i of items carries the bag and the driver's id, entry i of
// recs the rest, so both must keep the order and length of drivers.
void DriversFixture::SendDrivers(const std::vector<Driver_t>& drivers) {
    CGItemListRes res;
    res.SetPacketType(4);
    auto** items = new CGItemListElement*[drivers.size()];
    auto** recs = new CGItemListElementCaptain*[drivers.size()];
    for (size_t i = 0; i < drivers.size(); ++i) {
        const Driver_t& d = drivers[i];
        items[i] = new CGItemListElement();
        items[i]->SetBagID(4);
        // Ids, like the other numbers cast here, must fit a short, whose largest value is 32767.
        items[i]->SetInBagID(static_cast<short>(d.id));
        recs[i] = new CGItemListElementCaptain();
        CGItemListElementCaptain* r = recs[i];
        r->SetCaptainTypeID(static_cast<short>(d.cls));
        r->SetTrainID(static_cast<short>(d.train));
        r->SetIsWork(static_cast<short>(d.work));
        r->SetName(d.name);
        r->SetWorkdt(d.workdt);
        r->SetDream(static_cast<short>(d.dream));
        r->SetLooks(static_cast<short>(d.id % 3 + 1));
        // Slots without a skill stay 0 at level 0, a skill without a level counts as level 1, and
        // skills past the fifth are dropped. Skills {1, 3} with levels {2} give 1, 3, 0, 0, 0 and
        // 2, 1, 0, 0, 0.
        int s[5] = {0, 0, 0, 0, 0}, l[5] = {0, 0, 0, 0, 0};
        for (size_t k = 0; k < d.skills.size() && k < 5; ++k) {
            s[k] = d.skills[k];
            l[k] = k < d.levels.size() ? d.levels[k] : 1;
        }
        r->SetSlot0(static_cast<short>(s[0]));
        r->SetLevle0(static_cast<short>(l[0]));
        r->SetSlot1(static_cast<short>(s[1]));
        r->SetLevle1(static_cast<short>(l[1]));
        r->SetSlot2(static_cast<short>(s[2]));
        r->SetLevle2(static_cast<short>(l[2]));
        r->SetSlot3(static_cast<short>(s[3]));
        r->SetLevle3(static_cast<short>(l[3]));
        r->SetSlot4(static_cast<short>(s[4]));
        r->SetLevle4(static_cast<short>(l[4]));
    }
    res.SetPItemList(items);
    res.SetItemListLen(static_cast<int>(drivers.size()));
    res.SetPItemListCaptain(recs);
    res.SetItemListCaptainLen(static_cast<int>(drivers.size()));
    Reply(res);
}

TrainData* DriversFixture::AddTrain(int id, bool running, int type) {
    auto* item = new CGItemListElement();
    item->SetBagID(1);
    item->SetInBagID(static_cast<short>(id));
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(static_cast<short>(type));
    // The same 32767 that a driver off the trains has as train id. A test ties the two together in
    // the driver's record, through Driver_t::train.
    element->SetCaptainID(32767);
    element->SetSrcStationID(1);
    element->SetInService(1);
    element->SetTrainName("车" + N(id));
    element->SetRangeLevel(1);
    element->SetSpeedLevel(1);
    element->SetWeightLevel(1);
    element->SetPowerLevel(1);
    // Times are in milliseconds: a running train left one second before kNow and arrives an hour
    // after it.
    if (running) {
        element->SetDestStationID(2);
        element->SetDepartTm(static_cast<double>(kNow - 1000));
        element->SetArriveTm(static_cast<double>(kNow + 3600 * 1000));
    }
    return player()->NewTrainData(item, element);
}

CaptainGaragePanel* DriversFixture::Depot() const { return panel->GetCaptainGaragePanel(); }

CaptainGaragePanel* DriversFixture::OpenDepot() {
    panel->OnShowCaptainGaragePanel(true);
    StepFor(1.2f);
    (void)TakeSent();
    return Depot();
}

// Gives an empty list when there is no depot, no current list or no such cell. The index must not
// be negative, as only the upper end is checked.
std::vector<std::string> DriversFixture::CellTexts(int cell) {
    MyPageList* list = Depot() != nullptr ? Depot()->GetCurrentList() : nullptr;
    if (list == nullptr || cell >= static_cast<int>(list->GetCells().size())) return {};
    return VisibleTexts(list->GetCells()[static_cast<size_t>(cell)]);
}

// The whole text of one label has to match; a part of it is not enough.
bool DriversFixture::BoxShows(const std::string& text) const {
    const std::vector<std::string> shown = TopBoxTexts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// The text goes to whichever field holds the IME, so the field is attached first and let go
// afterwards. A failed ASSERT leaves only this function, and the calling test runs on.
void DriversFixture::Type(MyInput* input, const std::string& text) {
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->GetTextField()->attachWithIME());
    engine::IMEDispatcher::shared().typeText(text);
    input->GetTextField()->detachWithIME();
}

}  // namespace drivertest
