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

std::string Commodities() {
    std::string out = "[";
    for (int id = 1; id < 100; ++id) {
        if (id > 1) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"c\""}, {2, "\"d\""}, {3, std::to_string(id * 10)}});
    }
    return out + "]";
}

template <class E>
E** Array(const std::vector<E*>& items) {
    E** out = new E*[items.size() > 0 ? items.size() : 1];
    for (size_t i = 0; i < items.size(); ++i) out[i] = items[i];
    return out;
}

}  // namespace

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

std::unique_ptr<CGAlliedListRes> AlliancePage(const std::vector<CGAlliedListElement*>& list, int allNumber) {
    std::unique_ptr<CGAlliedListRes> res(new CGAlliedListRes());
    res->SetAllNumber(static_cast<short>(allNumber));
    res->SetPAlliedList(Array(list));
    res->SetAlliedListLen(static_cast<int>(list.size()));
    return res;
}

void AllianceFixture::WriteTables() { root.Write("static_data/StaticCommodity.js", Commodities()); }

void AllianceFixture::SetUp() {
    ScreenTest::SetUp();
    Func::SetTestNow(kNoon);
}

void AllianceFixture::TearDown() {
    ScreenTest::TearDown();
    Func::ClearTestNow();
}

AllianceMgr& AllianceFixture::mgr() { return *player()->GetAllianceMgr(); }

AllianceDetailPanel* AllianceFixture::window() { return panel->GetallianceDetailPanel(); }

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
    info->SetMgrExpired(static_cast<double>(kNoon + 86400000LL));
    mgr().SetAin(info);
    mgr().SetIsLeader(role == kAsLeader);
    auto* member = new CGAlliedMemberInfoNotice();
    member->SetPersionContributions(1234567.0);
    member->SetPersionRank(2);
    mgr().SetAmin(member);
    return info;
}

AllianceDetailPanel* AllianceFixture::OpenWindow() {
    panel->OnShowAllianceDetailPanel();
    StepFor(1.2f);
    return window();
}

void AllianceFixture::TapTab(const std::string& caption) { Tap(caption, window()); }

void AllianceFixture::Type(MyInput* input, const std::string& text) {
    ASSERT_NE(input, nullptr) << "no input to type into";
    ASSERT_NE(input->GetTextField(), nullptr);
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
    return TapButton(FindButton(caption, shown));
}

std::vector<int> AllianceFixture::SentIds() {
    std::vector<int> ids;
    for (int id : ScreenTest::SentIds())
        if (id != CG_PLAYER_HEAD_INFO_LIST_REQ) ids.push_back(id);
    return ids;
}

bool AllianceFixture::TapItem(TabGroup* group, int index) {
    if (group == nullptr) {
        ADD_FAILURE() << "no group";
        return false;
    }
    MyButton* up = group->GetUp(index);
    return TapButton(up != nullptr && up->isVisible() ? up : group->GetDown(index));
}

bool AllianceFixture::ItemEnabled(TabGroup* group, int index) {
    return group != nullptr && group->GetUp(index) != nullptr && group->GetUp(index)->isEnabled() &&
           group->GetDown(index)->isEnabled();
}

bool AllianceFixture::BoxShown() const { return box()->GetShownNode() != nullptr; }

std::string AllianceFixture::BoxText() const {
    engine::Node* shown = box()->GetShownNode();
    if (shown == nullptr) return std::string();
    const std::vector<std::string> captions = testkit::ButtonCaptions(shown);
    for (const std::string& t : TopBoxTexts())
        if (std::find(captions.begin(), captions.end(), t) == captions.end()) return t;
    return std::string();
}

}  // namespace alliancetest
