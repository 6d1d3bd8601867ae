/*
 * Supplies the alliance tests with static tables, ready-made server answers and helpers that work
 * the screens like a player. WriteTables fills the test's data folder with small tables whose rows
 * refer to one another, so IDs and prices can be computed in a test. The page builders make
 * answers from bare IDs, and SetAlliance puts the player into an alliance under a chosen role.
 * OpenAs joins these by setting the alliance, opening the window and dropping the messages this
 * sent, after which the tap, type and box helpers drive the window and SentIds shows what went
 * out.
 */
#include "AllianceFixture.h"

#include <algorithm>

#include "UtilTestSupport.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "text/IMEDispatcher.h"
#include "text/TextFieldTTF.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {

namespace {

// Cells are raw JSON text, so strings bring their own quotes while numbers do not. Goods 1 to 99
// carry ten times their ID in column 3, for example 70 for good 7.
std::string Commodities() {
    std::string out = "[";
    for (int id = 1; id < 100; ++id) {
        if (id > 1) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"c\""}, {2, "\"d\""}, {3, std::to_string(id * 10)}});
    }
    return out + "]";
}

// Copies the pointers into a new array, not the elements. At least one slot is allocated, so an
// empty list still yields a non-null pointer, with the length set separately by the caller.
// Nothing here frees the array or the elements.
template <class E>
E** Array(const std::vector<E*>& items) {
    E** out = new E*[items.size() > 0 ? items.size() : 1];
    for (size_t i = 0; i < items.size(); ++i) out[i] = items[i];
    return out;
}

}  // namespace

// Values follow from the ID so a test can predict them: member 57 has 57000 contributions and
// level 7 (57 % 50). allNumber is independent of the IDs given, so a page of two members can claim
// a total of 30.
std::unique_ptr<CGAlliedMemberListRes> MemberPage(const std::vector<int>& ids, int allNumber) {
    std::vector<CGAlliedMemberListElement*> list;
    for (int id : ids) {
        auto* e = new CGAlliedMemberListElement();
        e->SetPlayerID(id);
        e->SetContributions(1000.0 * id);
        e->SetLevel(static_cast<short>(id % 50));
        e->SetLoginDt(static_cast<double>(kNoon));
        list.push_back(e);
    }
    std::unique_ptr<CGAlliedMemberListRes> res(new CGAlliedMemberListRes());
    res->SetAllNumber(static_cast<short>(allNumber));
    res->SetPMemberList(Array(list));
    res->SetMemberListLen(static_cast<int>(list.size()));
    return res;
}

// Applicants differ by ID alone; level and star level are fixed. As with members, the total may
// exceed the length of the page.
std::unique_ptr<CGAlliedApplicantListRes> ApplicantPage(const std::vector<int>& ids, int allNumber) {
    std::vector<CGAlliedApplicantListElement*> list;
    for (int id : ids) {
        auto* e = new CGAlliedApplicantListElement();
        e->SetApplicantID(id);
        e->SetLevel(12);
        e->SetStarLevel(3);
        list.push_back(e);
    }
    std::unique_ptr<CGAlliedApplicantListRes> res(new CGAlliedApplicantListRes());
    res->SetAllNumber(static_cast<short>(allNumber));
    res->SetPAlliedApplicantList(Array(list));
    res->SetAlliedApplicantListLen(static_cast<int>(list.size()));
    return res;
}

// The week rank equals the ID, so alliance 4 is ranked fourth. The result is a bare pointer, meant
// to be placed in an AlliancePage list.
CGAlliedListElement* Alliance(int id, int leader, int cur, int max, int recruit, const char* name) {
    auto* e = new CGAlliedListElement();
    e->SetAlliedID(id);
    e->SetAlliedName(name);
    e->SetLeaderCustomerID(leader);
    e->SetCurMember(static_cast<short>(cur));
    e->SetMaxMember(static_cast<short>(max));
    e->SetWeekRank(static_cast<short>(id));
    e->SetRecruitStatus(static_cast<short>(recruit));
    e->SetContributions(2500000.0);
    return e;
}

// The page refers to the very elements passed in, so a change to one of them later shows in the
// page too.
std::unique_ptr<CGAlliedListRes> AlliancePage(const std::vector<CGAlliedListElement*>& list, int allNumber) {
    std::unique_ptr<CGAlliedListRes> res(new CGAlliedListRes());
    res->SetAllNumber(static_cast<short>(allNumber));
    res->SetPAlliedList(Array(list));
    res->SetAlliedListLen(static_cast<int>(list.size()));
    return res;
}

// Adds quotes without escaping, so the text must contain no quote or backslash.
static std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

void AllianceFixture::WriteTables() {
    using utiltest::Row;
    root.Write("static_data/StaticCommodity.js", Commodities());
    // Donations: gold costs 500 then 12 (in 10,000s), points 100 × n, red
    // gems 10 × n; rewards 10 × n and 5 × n; ordinals 1 to 6.
    std::string donate = "[";
    const int gold[6] = {500, 12, 30, 40, 50, 60};
    for (int kind = 1; kind <= 3; ++kind)
        for (int n = 1; n <= 6; ++n) {
            if (donate.size() > 1) donate += ",";
            // For n = 2 the costs are 12 in gold, 200 in points and 20 in red gems, each with
            // rewards 20 and 10. The first two gold costs break the even pattern, so a test can
            // tell them from a computed price.
            const int cost = kind == 1 ? gold[n - 1] : (kind == 2 ? 100 * n : 10 * n);
            donate += Row({{0, std::to_string(kind)}, {1, std::to_string(n)}, {2, std::to_string(cost)},
                           {3, std::to_string(10 * n)}, {4, std::to_string(5 * n)}, {5, "0"}});
        }
    root.Write("static_data/StaticAllianceDonate.js", donate + "]");
    // Trains 1 to 6, each the one award of group 10 + type.
    std::string trains = "[", awards = "[";
    for (int t = 1; t <= kShopTrains; ++t) {
        if (t > 1) trains += ",", awards += ",";
        trains += Row({{0, std::to_string(t)}, {1, Quoted(ShopTrainName(t))}, {2, "\"x\""}, {12, "\"h\""},
                       {13, "\"c\""}, {38, "0"}});
        // Links award group to train: group 14 holds train 4. The shop rows below point at these
        // groups, so a change to the offset of 10 must be made in both places.
        awards += Row({{0, std::to_string(10 + t)}, {1, "1"}, {2, std::to_string(t)}, {6, "1"}, {7, "1"}, {8, "0"}});
    }
    root.Write("static_data/StaticTrain.js", trains + "]");
    root.Write("static_data/StaticAward.js", awards + "]");
    // The shop: goods 1 to 6 of levels 1, 1, 1, 2, 2, 3 (gold 500 × id in
    // 10,000s, honour 100 × id), and good 7 whose award group is empty.
    std::string store = "[";
    const int level[7] = {1, 1, 1, 2, 2, 3, 1};
    for (int id = 1; id <= 7; ++id) {
        if (id > 1) store += ",";
        // Good 4 has level 2, award group 14 (train 4), gold 2000 and honour 400. Good 7 points at
        // group 99, for which no award row is written.
        store += Row({{0, std::to_string(id)}, {1, std::to_string(level[id - 1])}, {2, "0"},
                      {3, std::to_string(id <= kShopTrains ? 10 + id : 99)}, {4, std::to_string(500 * id)},
                      {5, std::to_string(100 * id)}});
    }
    root.Write("static_data/StaticAllianceStationFightStore.js", store + "]");
    std::string rules = "[";
    for (int id : {1, 2, 3, 13, 14, 15, 16, 17}) {
        // The IDs have gaps, so the comma depends on whether a row has been written and not on the
        // ID.
        if (rules.size() > 1) rules += ",";
        rules += Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, Quoted(RuleText(id))}});
    }
    root.Write("static_data/StaticActiveRule.js", rules + "]");
    // Stations 101 to 104; the contest covers 101 to 103 (index 1 to 3).
    std::string stations = "[";
    for (int id = 101; id <= 104; ++id) {
        if (id > 101) stations += ",";
        // Station 104 exists as a station but has no row in the contest table below, which gives
        // tests a station outside the contest.
        stations += Row({{0, std::to_string(id)}, {1, Quoted(StationName(id))}, {4, "1"}, {5, "100"}, {6, "100"},
                         {7, "1"}, {10, "0"}, {12, "1"}});
    }
    root.Write("static_data/StaticStation.js", stations + "]");
    root.Write("static_data/StaticAllianceStationFightAward.js",
               "[" + Row({{0, "1"}, {1, "101"}, {5, "0"}}) + "," + Row({{0, "2"}, {1, "102"}, {5, "0"}}) + "," +
                   Row({{0, "3"}, {1, "103"}, {5, "0"}}) + "]");
    std::string lines = "[";
    for (int i = 1; i <= 8; ++i) {
        if (i > 1) lines += ",";
        // Column 1 runs through 1 to 4 twice: row 4 has 4, row 5 starts again at 1 and row 8 ends
        // at 4.
        lines += Row({{0, std::to_string(i)}, {1, std::to_string((i - 1) % 4 + 1)}, {2, "1"}, {3, "0"}});
    }
    root.Write("static_data/StaticAllianceTaskTrain.js", lines + "]");
    root.Write("static_data/StaticPos.js",
               "[[[0,0]],[[-100,0],[0,0],[100,0]],[[-50,0],[50,0]],[[-60,10],[60,10]]]");
}

// Types start at 1, so slot 0 is a filler, and a type out of range gives an empty name.
// kShopTrains must not exceed the six names listed, or the lookup would run past the array. The
// same function fills the train table, so tests can compare against it.
std::string ShopTrainName(int type) {
    static const char* const names[] = {"", "和谐号", "复兴号", "东风号", "和平号", "前进号", "解放号"};
    return type >= 1 && type <= kShopTrains ? names[type] : "";
}

std::string StationName(int id) { return "车站" + std::to_string(id); }

std::string RuleText(int id) { return "规则文字" + std::to_string(id); }

void AllianceFixture::SetUp() {
    // The base goes first, so the fixed time set afterwards is the one a test begins with.
    ScreenTest::SetUp();
    Func::SetTestNow(kNoon);
}

void AllianceFixture::TearDown() {
    // The fixed time is cleared after the base has torn down, so it still holds while that happens
    // and does not carry over into the next test.
    ScreenTest::TearDown();
    Func::ClearTestNow();
}

// Needs a player with an alliance manager, as both pointers are followed unchecked.
AllianceMgr& AllianceFixture::mgr() { return *player()->GetAllianceMgr(); }

// Asks the panel at each call rather than keeping a pointer, so a window opened later is the one
// returned.
AllianceDetailPanel* AllianceFixture::window() { return panel->GetallianceDetailPanel(); }

// Any role other than leader or deputy makes the player a plain member, because both posts then go
// to other IDs. The returned notice has already been handed to the manager, so a test can still
// adjust its fields through the pointer.
CGAlliedInfoNotice* AllianceFixture::SetAlliance(Role role, int curMember, int maxMember, int applicants) {
    auto* info = new CGAlliedInfoNotice();
    info->SetAlliedID(9);
    info->SetAlliedName("铁路联盟");
    info->SetAlliedDesc("旧介绍");
    info->SetAlliedAnn("旧公告");
    info->SetLeaderCustomerID(role == kAsLeader ? kOwn : kLeader);
    info->SetMgrID(role == kAsDeputy ? kOwn : kDeputy);
    info->SetCurMember(static_cast<short>(curMember));
    info->SetMaxMember(static_cast<short>(maxMember));
    info->SetCurRank(12);
    info->SetWeekRank(34);
    info->SetBestRank(5);
    info->SetApplicantNum(static_cast<short>(applicants));
    // 86400000 milliseconds put the deputy's expiry exactly one day after the fixed time.
    info->SetMgrExpired(static_cast<double>(kNoon + 86400000LL));
    mgr().SetAin(info);
    // Kept in step with the leader ID set above; the two would contradict each other if only one
    // were changed.
    mgr().SetIsLeader(role == kAsLeader);
    auto* member = new CGAlliedMemberInfoNotice();
    member->SetPersionContributions(1234567.0);
    member->SetPersionRank(2);
    mgr().SetAmin(member);
    return info;
}

AllianceDetailPanel* AllianceFixture::OpenWindow() {
    panel->OnShowAllianceDetailPanel();
    // Lets 1.2 seconds of steps pass before the window is looked up, as it is not expected to be
    // ready in the same step.
    StepFor(1.2f);
    return window();
}

// The tab's own toggle: a caption such as "捐献" also names a button on a tab.
void AllianceFixture::OpenAs(Role role) {
    // The alliance has to be in place before the window opens. The messages sent on opening are
    // taken and dropped, so a test afterwards sees just those of its own actions.
    SetAlliance(role);
    OpenWindow();
    (void)TakeSent();
}

void AllianceFixture::TapTab(const std::string& caption) { Tap(caption, window()->GetTabs()); }

// The assertions leave this helper only, so a test goes on after a null input, though it is marked
// as failed.
void AllianceFixture::Type(MyInput* input, const std::string& text) {
    ASSERT_NE(input, nullptr) << "no input to type into";
    ASSERT_NE(input->GetTextField(), nullptr);
    // The tap must come first, as typed text goes to the shared dispatcher and not to a named
    // field. The closing newline ends the input.
    engine::tapNode(input->GetTextField());
    Step();
    engine::IMEDispatcher::shared().typeText(text);
    engine::IMEDispatcher::shared().typeText("\n");
    Step();
}

bool AllianceFixture::PressBox(const std::string& caption) {
    engine::Node* shown = box()->GetShownNode();
    if (shown == nullptr) {
        ADD_FAILURE() << "no box shows";
        return false;
    }
    // Searches under the shown box alone, so a button with the same caption in the window behind
    // is not pressed.
    return TapButton(FindButton(caption, shown));
}

std::vector<int> AllianceFixture::SentIds() {
    std::vector<int> ids;
    // Leaves out the player head requests and keeps the rest in order, so expected lists need not
    // mention them.
    for (int id : ScreenTest::SentIds())
        if (id != CG_PLAYER_HEAD_INFO_LIST_REQ) ids.push_back(id);
    return ids;
}

bool AllianceFixture::TapItem(TabGroup* group, int index) {
    if (group == nullptr) {
        ADD_FAILURE() << "no group";
        return false;
    }
    // An item has an up and a down button; the tap goes to the up one while it is visible,
    // otherwise to the down one.
    MyButton* up = group->GetUp(index);
    return TapButton(up != nullptr && up->isVisible() ? up : group->GetDown(index));
}

bool AllianceFixture::ItemEnabled(TabGroup* group, int index) {
    // Both buttons must be enabled, since either may be the one showing. A missing group or item
    // counts as not enabled.
    return group != nullptr && group->GetUp(index) != nullptr && group->GetUp(index)->isEnabled() &&
           group->GetDown(index)->isEnabled();
}

bool AllianceFixture::BoxShown() const { return box()->GetShownNode() != nullptr; }

std::string AllianceFixture::BoxText() const {
    engine::Node* shown = box()->GetShownNode();
    if (shown == nullptr) return std::string();
    const std::vector<std::string> captions = testkit::ButtonCaptions(shown);
    // The box's texts include the captions of its buttons, so the first text that is not a caption
    // is taken as the message. With texts "OK" and "Leave?" and a button "OK", the result is
    // "Leave?". A message worded exactly like a caption would be passed over.
    for (const std::string& t : TopBoxTexts())
        if (std::find(captions.begin(), captions.end(), t) == captions.end()) return t;
    return std::string();
}

}  // namespace alliancetest
