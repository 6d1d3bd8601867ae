#pragma once
// The alliance screens on the screen test kit: a player (42) whose
// alliance, role and pages the test sets, a commodity table whose prices
// are the commodity id × 10, a clock pinned outside the settlement hours,
// and the few moves the screens need: type into an input, press a box
// button, open the window.
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"

class AllianceDetailPanel;
class AllianceMgr;
class CGAlliedApplicantListRes;
class CGAlliedInfoNotice;
class CGAlliedListElement;
class CGAlliedListRes;
class CGAlliedMemberListRes;
class MyInput;
class TabGroup;

namespace alliancetest {

const int kOwn = 42;
const int kLeader = 7;
const int kDeputy = 8;
// 17:20 in UTC+8: no settlement.
const int64_t kNoon = 1767000000000LL;

// The static rows the fixture writes: trains 1 to kShopTrains by name,
// stations 101 to 104, rule texts of ids 1, 2, 3 and 13 to 17.
const int kShopTrains = 6;
std::string ShopTrainName(int type);
std::string StationName(int id);
std::string RuleText(int id);

enum Role { kAsLeader, kAsDeputy, kAsMember };

class AllianceFixture : public testkit::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void WriteTables() override;

    AllianceMgr& mgr();
    MainPanel* ui() const { return panel; }
    AllianceDetailPanel* window();
    // Gives the player an alliance as that role: members, limit, applicants.
    CGAlliedInfoNotice* SetAlliance(Role role, int curMember = 6, int maxMember = 30, int applicants = 2);
    // Opens the window the way the HUD's reply does, and lets it fly in.
    AllianceDetailPanel* OpenWindow();
    // The alliance as that role, the window opened and what it asked taken.
    void OpenAs(Role role);
    void TapTab(const std::string& caption);

    // Ids of the requests sent since the last look, the head-info
    // requests the heads send on their own left out.
    std::vector<int> SentIds();
    // Taps the input, types the text, ends with the keyboard's return.
    void Type(MyInput* input, const std::string& text);
    // Presses the button of that caption on the box on top.
    bool PressBox(const std::string& caption);
    // Taps the toggle of the group as it shows (raised or pressed).
    bool TapItem(TabGroup* group, int index);
    // Both images of the toggle take taps.
    static bool ItemEnabled(TabGroup* group, int index);
    bool BoxShown() const;
    // The top box's first text line (its message).
    std::string BoxText() const;
};

// Server pages: members and applicants by id, alliances as given.
std::unique_ptr<CGAlliedMemberListRes> MemberPage(const std::vector<int>& ids, int allNumber);
std::unique_ptr<CGAlliedApplicantListRes> ApplicantPage(const std::vector<int>& ids, int allNumber);
CGAlliedListElement* Alliance(int id, int leader, int cur, int max, int recruit, const char* name = "A");
std::unique_ptr<CGAlliedListRes> AlliancePage(const std::vector<CGAlliedListElement*>& list, int allNumber);

}  // namespace alliancetest
