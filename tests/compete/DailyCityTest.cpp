// The daily city challenge as a player uses it: the two tasks' texts, the
// progress bar, the teammates, the award stamps, inviting a teammate and
// the two rule pages.
#include <gtest/gtest.h>

#include "CompeteFixture.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/DailyCityPanel.h"
#include "ui/compete/DailyInvitePanel.h"
#include "ui/compete/DailyNewsRule.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"

namespace competetest {
namespace {

using Members = std::vector<std::pair<int, int>>;

// Plays the server for the daily city challenge and checks what the open windows then show and
// send. The tables written here decide the expected texts and percentages, so a changed row means
// changed numbers in the tests. A party notice arrives before the window is opened; later notices
// go to the same open window, which has to redraw itself in place. Player 42 is the one at the
// screen: its count drives the progress bar, but it takes no teammate slot and cannot be invited.
class DailyCityTest : public CompeteTest {
protected:
    void WriteTables() override {
        // Kind 1 scores up to a last threshold of 40; kind 2's last one is 0.
        root.Write("static_data/StaticDailyCityScore.js", "[[1,10,5],[1,40,20],[2,0,5]]");
        root.Write("static_data/StaticDailyCityAward.js", "[[1,10,0],[2,10,0]]");
        root.Write("static_data/StaticDailyCity.js", "[[1,4,\"省会之城\"],[2,4,\"海外之城\"]]");
        // The rules window shows row 8 as its first text and row 9 as its second.
        root.Write("static_data/StaticActiveRule.js", "[[8,\"r\",\"规则一\"],[9,\"r\",\"规则二\"]]");
    }
    // Sends the whole state in one message: home station, the two abroad stations, both parties as
    // pairs of player id and delivered count, and the number of home awards, which decides the
    // stamps shown.
    void Notice(int home, int first, int second, const Members& homeParty, const Members& awayParty = {},
                int homeAwards = 0) {
        CGDailyCityNotice n;
        n.SetStationID(static_cast<short>(home));
        n.SetStationID21(static_cast<short>(first));
        n.SetStationID22(static_cast<short>(second));
        n.SetAwardnum1(static_cast<unsigned char>(homeAwards));
        auto fill = [](const Members& m, int& len) {
            // The spare slot keeps the array from having no elements for an empty party. It stays
            // unset, so the length sent beside the list is what bounds the reading.
            auto** list = new CGDailyCityPlayerListElement*[m.size() + 1];
            for (size_t i = 0; i < m.size(); ++i) {
                list[i] = new CGDailyCityPlayerListElement();
                list[i]->SetPlayerID(m[i].first);
                list[i]->SetNum(static_cast<short>(m[i].second));
            }
            len = static_cast<int>(m.size());
            return list;
        };
        int len = 0;
        // Both lists share one len, so each length is stored before the next fill overwrites it.
        n.SetPList(fill(homeParty, len));
        n.SetListLen(len);
        n.SetPList2(fill(awayParty, len));
        n.SetList2Len(len);
        Reply(n);
    }
    // Sends no notice of its own, so the caller has to send one first. Settle() runs past the
    // fly-in, so that later taps meet a window at rest.
    DailyCityPanel* Open() {
        panel->onShowDailyCity();
        Settle();
        return panel->getDailyCityPanel();
    }
};

// The share is count * 100 / 40, as 40 is the last threshold of kind 1: 20 gives 50, and 60 gives
// 150 because nothing caps it.
TEST_F(DailyCityTest, TheBarShowsTheShareOfTheLastThreshold) {
    const struct {
        int count, percent;
    } cases[] = {{0, 0}, {20, 50}, {40, 100}, {60, 150}};
    DailyCityPanel* p = nullptr;
    for (const auto& c : cases) {
        Notice(4, 7, 8, {{42, c.count}});
        // Opened once, after the first notice; the later rounds check that an open window follows
        // new counts.
        if (p == nullptr) p = Open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(DailyCityPanel::ProgressPercent(c.count, 1), c.percent);
        // The bar is shifted left by the part still lacking: a full width at 0 percent, half a
        // width at 50, nothing at 100. At 150 the sign turns and it stands half a width to the
        // right.
        EXPECT_FLOAT_EQ(p->GetProgressBar()->getPositionX(),
                        -(DailyCityPanel::kBarWidth * (100 - c.percent)) / 100.f)
            << c.count;
        EXPECT_EQ(Text(p->GetProgressLabel()), "已运输" + std::to_string(c.count) + "个");
    }
    Screenshot("daily-city-over-full");
    // No scale: a last threshold of 0, or no rows at all.
    EXPECT_EQ(DailyCityPanel::ProgressPercent(30, 2), 0);
    EXPECT_EQ(DailyCityPanel::ProgressPercent(30, 3), 0);
}

TEST_F(DailyCityTest, TasksAndCitiesByTab) {
    // The abroad task starts at the home station: switching still rewrites.
    Notice(4, 4, 9, {{42, 5}});
    DailyCityPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->GetTaskLabel()), "将s4客货运送到任意省会城市");
    EXPECT_EQ(Text(p->GetCityLabel()), "省会之城");
    Screenshot("daily-city-home");
    ASSERT_TRUE(Tap("国外", p));
    EXPECT_EQ(p->getCurDctype(), 2);
    // Abroad, the second station is named before the first. The city also goes by the second one:
    // kind 2 has a row for station 4, yet the label is empty because 9 has none.
    EXPECT_EQ(Text(p->GetTaskLabel()), "在”s9“和”s4“之间运输客货");
    EXPECT_EQ(Text(p->GetCityLabel()), "") << "no row for station 9 abroad";
    Screenshot("daily-city-abroad");
    // Only the second abroad station changes.
    CGDailyCityStationChgNotice chg;
    // The home and first abroad stations are repeated unchanged. The abroad tab is open, so its
    // text has to change at once, while the home text checked afterwards stays as it was.
    chg.SetStationId(4);
    chg.SetStationID21(4);
    chg.SetStationID22(8);
    Reply(chg);
    EXPECT_EQ(Text(p->GetTaskLabel()), "在”s8“和”s4“之间运输客货");
    ASSERT_TRUE(Tap("国内", p));
    EXPECT_EQ(Text(p->GetTaskLabel()), "将s4客货运送到任意省会城市");
}

TEST_F(DailyCityTest, TeammatesStampsAndTheClaim) {
    Notice(4, 7, 8, {{42, 40}, {7, 10}}, {}, 2);
    DailyCityPanel* p = Open();
    ASSERT_NE(p, nullptr);
    // Slot 0 holds 7 although 42 comes first in the list, since the player's own entry is skipped.
    // Slot 1 has nobody: id 0, a hidden head and a placeholder name.
    EXPECT_EQ(p->GetTeammateId(0), 7);
    EXPECT_EQ(Text(p->GetTeammateProgress(0)), "进度：10");
    EXPECT_EQ(p->GetTeammateId(1), 0);
    EXPECT_FALSE(p->GetTeammateAvatar(1)->isVisible());
    EXPECT_EQ(Text(p->GetTeammateAlias(1)), "无");
    EXPECT_EQ(Text(p->GetTeamScoreLabel()), "团队积分\n25");
    // Stamps count from 1, so two awards show stamps 1 and 2 and leave the later ones hidden.
    for (int i = 1; i <= DailyCityPanel::kStamps; ++i) EXPECT_EQ(p->GetStamp(i)->isVisible(), i <= 2) << i;
    EXPECT_TRUE(p->GetClaimButton()->isEnabled());
    Screenshot("daily-city-team");
    (void)TakeSent();
    ASSERT_TRUE(Tap("领取", p));
    auto claim = Sent<CGGetDailyCityAwardReq>();
    ASSERT_EQ(claim.size(), 1u);
    EXPECT_EQ(claim[0]->GetDctype(), 1);
    CGGetDailyCityAwardRes got;
    got.SetAwardnum(3);
    Reply(got);
    // Hidden until now, the third stamp has to appear on the reply alone, without another party
    // notice.
    EXPECT_TRUE(p->GetStamp(3)->isVisible());

    // The same teammate rewrites the progress only; a new one is asked for.
    CGDailyCityNumNotice more;
    more.SetPlayerId(7);
    more.SetDctype(1);
    more.SetNum(12);
    Reply(more);
    EXPECT_EQ(Text(p->GetTeammateProgress(0)), "进度：12");
    EXPECT_EQ(SentRequests().size(), 0u);
    ASSERT_NE(g_pPHIManager, nullptr);
    // One teammate, one head callback under this panel; the repeated progress must not have
    // registered a second.
    EXPECT_EQ(g_pPHIManager->CountCallbacks(p), 1u);
    // Both slots change: 7 leaves, 9 and 8 come in. A callback left over from 7 would make the
    // count three instead of two.
    Notice(4, 7, 8, {{42, 40}, {9, 3}, {8, 1}});
    EXPECT_EQ(p->GetTeammateId(0), 9);
    EXPECT_EQ(p->GetTeammateId(1), 8);
    EXPECT_EQ(Text(p->GetTeammateProgress(1)), "进度：1");
    EXPECT_EQ(g_pPHIManager->CountCallbacks(p), 2u) << "the callback for 7 withdrawn";
    Notice(4, 7, 8, {{42, 40}});
    EXPECT_EQ(g_pPHIManager->CountCallbacks(p), 0u);
    EXPECT_EQ(p->GetTeammateId(0), 0);
    EXPECT_EQ(Text(p->GetTeammateAlias(0)), "无");
    EXPECT_EQ(Text(p->GetTeammateProgress(0)), "进度：0");
}

TEST_F(DailyCityTest, InvitingATeammate) {
    Notice(4, 7, 8, {{42, 5}});
    DailyCityPanel* p = Open();
    ASSERT_NE(p, nullptr);
    // The invitation takes its task from the open tab, so the abroad tab is chosen first and turns
    // up as type 2 in the request.
    ASSERT_TRUE(Tap("国外", p));
    ASSERT_TRUE(Tap("邀请", p));
    Settle();
    DailyInvitePanel* invite = panel->GetDailyInvitePanel();
    ASSERT_NE(invite, nullptr);
    (void)TakeSent();
    // Each of these is stopped before sending. The second is the field's prompt, which counts as
    // empty; 2147483648 is one above the largest 32-bit signed value.
    const struct {
        const char* text;
        const char* hud;
    } refused[] = {{"", "被邀请人公司编号不能为空"},
                   {"请输入被邀请人公司编号", "被邀请人公司编号不能为空"},
                   {"abc", "错误的被邀请人公司编号"},
                   {"2147483648", "错误的被邀请人公司编号"},
                   {"42", "不能邀请自己"}};
    for (const auto& c : refused) {
        invite->GetInput()->setContentStr(c.text);
        ASSERT_TRUE(Tap("邀请", invite));
        EXPECT_EQ(HudLines().back(), c.hud) << c.text;
        EXPECT_TRUE(SentRequests().empty()) << c.text;
        EXPECT_NE(panel->GetDailyInvitePanel(), nullptr) << "stays open";
    }
    Screenshot("daily-invite");
    invite->GetInput()->setContentStr("2147483647");
    ASSERT_TRUE(Tap("邀请", invite));
    auto sent = Sent<CGDailyCityInviteReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPlayerID(), 2147483647);
    EXPECT_EQ(sent[0]->GetDctype(), 2) << "the selected task";
    Settle();
    EXPECT_EQ(panel->GetDailyInvitePanel(), nullptr) << "closed";
}

TEST_F(DailyCityTest, TheRuleArrowsToggleBetweenTwoTexts) {
    Notice(4, 7, 8, {});
    DailyCityPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Tap("规则", p));
    Settle();
    DailyNewsRule* rule = panel->GetDailyNewsRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(p->isVisible()) << "the challenge hides under its rules";
    EXPECT_EQ(Text(rule->GetRuleLabel()), "规则一");
    // The arrows stop at the ends instead of wrapping: next on the second text and back on the
    // first leave the text as it is.
    const struct {
        bool next;
        const char* text;
    } steps[] = {{true, "规则二"}, {true, "规则二"}, {false, "规则一"}, {false, "规则一"}, {true, "规则二"}};
    for (const auto& s : steps) {
        ASSERT_TRUE(TapButton(s.next ? rule->GetRightArrow() : rule->GetLeftArrow()));
        EXPECT_EQ(Text(rule->GetRuleLabel()), s.text);
    }
    Screenshot("daily-rule");
    // Closing the rules brings the hidden challenge back; closing the challenge then removes it
    // from the main panel.
    ASSERT_TRUE(TapButton(CloseOf(rule)));
    Settle();
    EXPECT_TRUE(p->isVisible());
    ASSERT_TRUE(TapButton(CloseOf(p)));
    Settle();
    EXPECT_EQ(panel->getDailyCityPanel(), nullptr);
}

}  // namespace
}  // namespace competetest
