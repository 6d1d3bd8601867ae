// The alliance screens' rules without nodes: roles, typed company numbers,
// card join buttons, kicking, the management acts and the manage tab.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "AllianceFixture.h"
#include "data/AllianceData.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceRules.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using R = AllianceRules;
// The player's own number. The typed text "42" in the cases below has to match it to bring up
// "不能是自己".
const int kOwn = 42;

// Sets only what the rules here read first; tests add applicants, expiry or recruiting themselves.
// The limit is narrowed to short, which the sizes up to 100 fit easily.
std::unique_ptr<CGAlliedInfoNotice> Info(int leader, int mgr, int maxMember) {
    std::unique_ptr<CGAlliedInfoNotice> n(new CGAlliedInfoNotice());
    n->SetLeaderCustomerID(leader);
    n->SetMgrID(mgr);
    n->SetMaxMember(static_cast<short>(maxMember));
    return n;
}

TEST(AllianceRulesTest, RoleFollowsTheLeaderFlagThenTheDeputy) {
    auto info = Info(7, kOwn, 30);
    // The flag alone makes the leader: the player is 42 and the information names 7 as leader, and
    // also 42 as deputy, yet the flag wins.
    EXPECT_EQ(R::RoleOf(info.get(), true, kOwn), R::kLeader);
    EXPECT_EQ(R::RoleOf(info.get(), false, kOwn), R::kDeputy);
    EXPECT_EQ(R::RoleOf(info.get(), false, 43), R::kMember);
    // Deputy 0 means there is none. A plain comparison would take player 0 for the deputy here, so
    // the rule has to rule out 0 first.
    auto none = Info(7, 0, 30);
    EXPECT_EQ(R::RoleOf(none.get(), false, 0), R::kMember) << "no deputy is nobody's deputy";
    EXPECT_EQ(R::RoleOf(nullptr, false, kOwn), R::kMember);
}

TEST(AllianceRulesTest, CompanyNumbersAreCheckedDecimals) {
    // Digits only: a sign, a blank or a letter spoils the whole text, while leading zeros are
    // fine, so "007" is 7. The largest int still passes and one more fails instead of wrapping
    // round.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"", false, 0},           {"0", true, 0},
                 {"007", true, 7},         {"42", true, 42},
                 {"2147483647", true, INT_MAX}, {"2147483648", false, 0},
                 {"123456789012345678901234567890", false, 0},
                 {"12a", false, 0},        {"-5", false, 0},
                 {" 5", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value that no accepted text can give. Finding it again shows that a failed read leaves
        // the caller's number untouched.
        int out = -99;
        EXPECT_EQ(R::ReadCompanyNumber(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : -99);
    }
}

TEST(AllianceRulesTest, LabelsOfPagesAndBestRanks) {
    // Page, number of pages and digits: both numbers are padded with zeros to that width, so 1 at
    // width 3 becomes "001".
    EXPECT_EQ(R::PageText(1, 1, 3), "001/001");
    EXPECT_EQ(R::PageText(2, 13, 2), "02/13");
    // Ranks from 0 to 1000 are written out; 1001 and -1 fall outside and read as unknown.
    EXPECT_EQ(R::BestRankText(1000), "第1000名");
    EXPECT_EQ(R::BestRankText(0), "第0名");
    EXPECT_EQ(R::BestRankText(1001), "未知");
    EXPECT_EQ(R::BestRankText(-1), "未知");
}

TEST(AllianceRulesTest, JoinButtonByApplyStateAndPlace) {
    // With rank set, the button is hidden and does nothing, even in the states that would
    // otherwise apply or cancel.
    struct Case {
        int state;
        bool rank;
        bool visible, enabled;
        std::string caption;
        R::JoinAction action;
    } cases[] = {
        {ALLIANCE_APPLY_NO, false, true, false, "申请\n入盟", R::kJoinNone},
        {ALLIANCE_APPLY_CAN, false, true, true, "申请\n入盟", R::kJoinApply},
        {ALLIANCE_APPLY_APPLIED, false, true, true, "撤消\n申请", R::kJoinCancel},
        {ALLIANCE_APPLY_CAN, true, false, false, "", R::kJoinNone},
        {ALLIANCE_APPLY_APPLIED, true, false, false, "", R::kJoinNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.rank);
        R::JoinButton_t b = R::JoinButtonOf(c.state, c.rank);
        EXPECT_EQ(b.visible, c.visible);
        EXPECT_EQ(b.enabled, c.enabled);
        EXPECT_EQ(b.caption, c.caption);
        EXPECT_EQ(b.action, c.action);
    }
}

// CanKick gets the leader's number but not the deputy's. A deputy is kept from kicking himself
// because his own number equals the card's, 8 and 8, and from kicking the leader because the card
// is 7.
TEST(AllianceRulesTest, KickByViewerAndCard) {
    const int leader = 7, deputy = 8, other = 9;
    struct Case {
        R::Role viewer;
        int own, card;
        bool kick;
    } cases[] = {
        {R::kLeader, leader, leader, false}, {R::kLeader, leader, deputy, true}, {R::kLeader, leader, other, true},
        {R::kDeputy, deputy, deputy, false}, {R::kDeputy, deputy, leader, false}, {R::kDeputy, deputy, other, true},
        {R::kMember, other, other, false},   {R::kMember, other, leader, false},  {R::kMember, other, deputy, false},
        {R::kMember, 10, other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer) + " sees " + std::to_string(c.card));
        EXPECT_EQ(R::CanKick(c.viewer, c.own, leader, c.card), c.kick);
    }
}

// The four acts of the management panel over the typed texts.
TEST(AllianceRulesTest, ManagementActsOverTypedNumbers) {
    const std::string invalid = "输入信息无效", self = "不能是自己";
    // These rules see only the text handed to them. The number too long for an int is therefore
    // invalid for an award as well, whereas the panel falls back on the number of the press
    // before.
    struct Case {
        const char* text;
        std::string owner, deputy, award;  // the notice; "?" asks
    } cases[] = {
        {"", invalid, invalid, invalid},
        {"0", invalid, "", invalid},
        {"42", self, self, "?"},
        {"77", "?", "?", "?"},
        {"007", "?", "?", "?"},
        {"123456789012345678901234567890", invalid, invalid, invalid},
        {"2147483648", invalid, invalid, invalid},
    };
    // Folds an act into one string to compare: "?" if it asks, otherwise its notice. That is empty
    // for the deputy's "0", where nothing is shown.
    auto shown = [](const R::MgrAct_t& a) { return a.ask ? std::string("?") : a.notice; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 2000 gems are just enough, so the price doesn't get in the way of the text checks.
        R::MgrAct_t owner = R::ChgOwnerAct(c.text, kOwn, kOwn, 2000);
        R::MgrAct_t deputy = R::ChgMgrAct(c.text, kOwn, kOwn);
        R::MgrAct_t award = R::AwardAct(c.text, kOwn, kOwn);
        EXPECT_EQ(shown(owner), c.owner);
        EXPECT_EQ(shown(deputy), c.deputy);
        EXPECT_EQ(shown(award), c.award);
        EXPECT_TRUE(owner.clear && deputy.clear && award.clear) << "every act clears its input";
        if (owner.ask) {
            // Of the texts above only "77" and "007" lead to a question, and the zeros are gone
            // from the id.
            EXPECT_EQ(owner.id, std::string(c.text) == "007" ? 7 : 77);
        }
    }
    EXPECT_EQ(shown(R::ChgOwnerAct("77", kOwn, kOwn, 1999)), "转让失败，红宝石不足");
    EXPECT_EQ(shown(R::ChgOwnerAct("77", kOwn, kOwn, 2000)), "?");
    // Here the leader is 7 and the player 42, so the role stops all three acts although number and
    // gems would do.
    for (const R::MgrAct_t& a : {R::ChgOwnerAct("77", 7, kOwn, 5000), R::ChgMgrAct("77", 7, kOwn),
                                 R::AwardAct("77", 7, kOwn)}) {
        EXPECT_EQ(a.notice, "只有盟主才有权限");
        EXPECT_FALSE(a.ask);
        EXPECT_FALSE(a.clear) << "the input keeps its text";
    }
}

class AllianceManageViewTest : public alliancetest::AllianceFixture {
protected:
    // Makes the player the leader, the deputy or neither by placing kOwn in the matching field. By
    // default the fee ends at 5000 and now is 4000, so it has not run out.
    R::ManageView_t View(int maxMember, R::Role role, int applicants = 2, int64_t expires = 5000, int64_t now = 4000) {
        info = Info(role == R::kLeader ? kOwn : 7, role == R::kDeputy ? kOwn : 8, maxMember);
        info->SetApplicantNum(static_cast<short>(applicants));
        info->SetMgrExpired(static_cast<double>(expires));
        // The manager gets a copy of its own. Changes a test makes to info afterwards reach only
        // the calls that are handed info.
        mgr().SetAin(new CGAlliedInfoNotice(*info));
        return R::ManageViewOf(*info, role, mgr(), now);
    }
    // Kept between calls so that a test can change it and ask for the view again. Every View
    // replaces it.
    std::unique_ptr<CGAlliedInfoNotice> info;
};

TEST_F(AllianceManageViewTest, ThirtyMembersPreselectFortyAndItsFees) {
    R::ManageView_t v = View(30, R::kLeader);
    EXPECT_EQ(v.preselectTag, 3);
    EXPECT_EQ(v.selectedLimit, 40);
    // Tag 3 stands for 40, the first size above the present 30. The tags below it offer no growth
    // and stay off.
    for (int tag = 0; tag < R::kSizeRadios; ++tag) EXPECT_EQ(v.radioEnabled[tag], tag >= 3) << tag;
    EXPECT_EQ(v.improveFee, R::Gems(mgr().GetImproveFeeByMembers(40)));
    EXPECT_EQ(v.upkeepFee, R::Gems(mgr().GetManageFeeByMembers(40)));
    EXPECT_NE(mgr().GetImproveFeeByMembers(40), 0) << "the fixture prices the jump";
    EXPECT_TRUE(v.improveEnabled);
}

TEST_F(AllianceManageViewTest, AHundredCannotGrow) {
    R::ManageView_t v = View(100, R::kLeader);
    // No size is left above 100, so no radio is chosen. The selected limit stays at the present
    // 100, and the upkeep is priced for that.
    EXPECT_EQ(v.preselectTag, -1);
    for (bool on : v.radioEnabled) EXPECT_FALSE(on);
    EXPECT_FALSE(v.improveEnabled);
    EXPECT_EQ(v.improveFee, "0宝石");
    EXPECT_EQ(v.upkeepFee, R::Gems(mgr().GetManageFeeByMembers(100)));
    EXPECT_EQ(v.selectedLimit, 100);
}

TEST_F(AllianceManageViewTest, RolesEnableTheirControls) {
    struct Case {
        R::Role role;
        bool recruit, invite, pay, deal, improve, radio;
    } cases[] = {
        {R::kLeader, true, true, true, true, true, true},
        {R::kDeputy, false, true, false, true, true, true},
        {R::kMember, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        R::ManageView_t v = View(30, c.role);
        EXPECT_EQ(v.recruitEnabled, c.recruit);
        EXPECT_EQ(v.inviteInput, c.invite);
        EXPECT_EQ(v.inviteEnabled, c.invite);
        EXPECT_EQ(v.payEnabled, c.pay);
        EXPECT_EQ(v.dealEnabled, c.deal);
        EXPECT_EQ(v.improveEnabled, c.improve);
        // Tag 5 lies above the present size of 30, so here the role alone decides whether it is
        // on.
        EXPECT_EQ(v.radioEnabled[5], c.radio);
        EXPECT_EQ(v.applicants, "2条消息");
    }
    // Handling takes both the right role and at least one application; the leader with 0 gets a
    // disabled button.
    EXPECT_FALSE(View(30, R::kLeader, 0).dealEnabled) << "nothing to handle";
}

TEST_F(AllianceManageViewTest, TheFeeRunsOutStrictlyBeforeNow) {
    // The end itself still counts as paid: 4000 at 4000 is not expired, 3999 is.
    EXPECT_FALSE(View(30, R::kLeader, 2, 4000, 4000).expired);
    EXPECT_TRUE(View(30, R::kLeader, 2, 3999, 4000).expired);
    std::string date;
    // The expected text comes from the same formatter, so the check doesn't depend on how or in
    // which time zone dates are written.
    Func::FmtDtDm(3999, date);
    EXPECT_EQ(View(30, R::kLeader, 2, 3999, 4000).deadline, date);
}

TEST_F(AllianceManageViewTest, RecruitStatusPicksTheBox) {
    // Called only to fill info; the view it returns is not used.
    View(30, R::kLeader);
    info->SetRecruitStatus(0);
    EXPECT_FALSE(R::ManageViewOf(*info, R::kLeader, mgr(), 0).recruitNo);
    info->SetRecruitStatus(2);
    EXPECT_TRUE(R::ManageViewOf(*info, R::kLeader, mgr(), 0).recruitNo);
}

}  // namespace
