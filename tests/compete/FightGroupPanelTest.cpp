// The own fight team's window as its members use it: the team page by
// role and size, leaving, disbanding and kicking, the invitation field,
// the season's dates and round, and this round's match pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompeteFixture.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupRoundCellRenderer.h"
#include "ui/compete/FightGroupShopListUI.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

// Plays the server for the own team's window and checks its labels, buttons and requests. The team
// notice goes first, then the info request is made and answered, and that answer opens the window
// and sets the season clock. The player is 42, so the ids in the notice alone decide whether it
// leads and whether a place is free, 0 being an empty place. Tests that loop over cases hide the
// window after each one, so that the next case opens it anew. The value is 2020-09-13 12:26:40 UTC
// in milliseconds, from which the expected season dates follow.
const int64_t kStart = 1600000000000LL;  // the season clock's start (before the 2 h the reply adds)

class FightGroupPanelTest : public CompeteTest {
protected:
    // The season clock and the own team; the window opens on the info reply.
    FightGroupPanel* Team(int leader, int p2, int p3, int srData = 0) {
        CGFightGroupInfoNotice notice;
        notice.SetFname("铁军");
        notice.SetLeaderID(leader);
        notice.SetPlayerID1(leader);
        notice.SetPlayerID2(p2);
        notice.SetPlayerID3(p3);
        notice.SetFgScore(40);
        notice.SetMyScore(12);
        notice.SetRank(3.0);
        notice.SetWin(5);
        notice.SetLose(2);
        Reply(notice);
        player()->reqFightGroupInfo();
        CGFightGroupInfoRes res;
        res.SetSrData(srData);
        res.SetStartTm(static_cast<double>(kStart));
        Reply(res);
        (void)TakeSent();
        FightGroupPanel* p = panel->getFightGroupPanel();
        // A fatal assertion cannot stand in a function that returns a value, so the failure is
        // recorded and the null pointer goes back to the caller.
        EXPECT_NE(p, nullptr);
        return p;
    }
    // A result of -1 is a match still running and 2 is a won one. The team's figure is given to
    // its single listed member, 42, as well; no member list is set for the opponents.
    void Opp(int pages, int round, int result, double num, double numOpp, double oppFid) {
        CGFightGroupOppRes res;
        res.SetAllNumber(static_cast<short>(pages));
        res.SetRound(round);
        res.SetResult(result);
        res.SetNum(num);
        res.SetNumOpp(numOpp);
        res.SetOppFid(oppFid);
        res.SetOppFname("对手队");
        auto** mine = new CGFightGroupMemberElement*[1];
        mine[0] = new CGFightGroupMemberElement();
        mine[0]->SetPlayerID(42);
        mine[0]->SetNum(num);
        res.SetPMyList(mine);
        res.SetMyListLen(1);
        Reply(res);
    }
    std::string Label(FightGroupPanel* p, const char* which) { return Text(p->GetLabel(which)); }
    // Picks the match cell out of the list's children by type and skips other nodes. Null means
    // that no match is drawn.
    FightGroupRoundCellRenderer* RoundCell(FightGroupPanel* p) {
        for (engine::Node* c : p->GetRoundList()->getChildren())
            if (auto* cell = dynamic_cast<FightGroupRoundCellRenderer*>(c)) return cell;
        return nullptr;
    }
};

// Leading decides the wording of the leave button and the right to kick; inviting needs a free
// place besides. With two members the leader may invite and kick slot 2, with three it may kick
// both others but not invite, and a plain member may do neither.
TEST_F(FightGroupPanelTest, TheTeamPageByRoleAndSize) {
    struct Case {
        const char* name;
        int leader, p2, p3;
        const char* leave;
        bool invite, kick2, kick3;
    } cases[] = {
        {"leader of two", 42, 7, 0, "解散战队", true, true, false},
        {"leader of three", 42, 7, 8, "解散战队", false, true, true},
        {"member", 7, 42, 8, "离开战队", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightGroupPanel* p = Team(c.leader, c.p2, c.p3);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Label(p, "name"), "铁军");
        EXPECT_EQ(Label(p, "grade"), "钻石级");
        EXPECT_EQ(Label(p, "rank"), "3");
        EXPECT_EQ(Label(p, "win"), "5");
        EXPECT_EQ(Label(p, "myScore"), "12");
        // Label names count places from 1, avatars and kick buttons from 0. So alias2 belongs to
        // p2, whose kick button is number 1, while GetAvatar(2) is the head of p3.
        EXPECT_EQ(Label(p, "alias2"), "(公司:" + std::to_string(c.p2) + ")");
        EXPECT_EQ(p->GetAvatar(2)->isVisible(), c.p3 > 0);
        EXPECT_TRUE(Shows(c.leave, p));
        EXPECT_EQ(p->GetInviteButton()->isEnabled(), c.invite);
        EXPECT_EQ(p->GetKickButton(1)->isVisible(), c.kick2);
        EXPECT_EQ(p->GetKickButton(2)->isVisible(), c.kick3);
        Screenshot(std::string("team-") + c.name);
        panel->OnHideFightGroupPanel();
        Step();
    }
}

TEST_F(FightGroupPanelTest, LeavingDisbandingAndKicking) {
    struct Case {
        int leader;
        const char* button;
        const char* question;
        int kicked;  // the id kicked, 0 for a plain leave
        bool leave;
    } cases[] = {
        {42, "解散战队", "您是否要解散战队？\n解散后本战队所有成员的个人战队积分将清零！", 42, false},
        {7, "离开战队", "您是否要离开战队？\n离开后个人战队积分将清零！", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // When 7 leads, the player takes the second place, so the same window offers leaving
        // instead of disbanding.
        FightGroupPanel* p = Team(c.leader, c.leader == 42 ? 7 : 42, 8);
        ASSERT_TRUE(Tap(c.button, p));
        const std::vector<std::string> texts = TopBoxTexts();
        // The question is searched for among the box's texts, so their order does not matter.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.question), texts.end());
        ASSERT_TRUE(TapBox("是"));
        if (c.leave) {
            EXPECT_EQ(Sent<CGFightGroupLeaveReq>().size(), 1u);
        } else {
            auto kick = Sent<CGFightGroupKickReq>();
            ASSERT_EQ(kick.size(), 1u);
            EXPECT_EQ(kick[0]->GetKickPlayer(), c.kicked) << "the leader's own removal disbands";
        }
        CloseBoxes();
        panel->OnHideFightGroupPanel();
        Step();
    }
    // The leader kicks slot 3.
    FightGroupPanel* p = Team(42, 7, 8);
    // Index 2 is the third place, held by 8. The question names that player by the company number
    // in place of an alias.
    ASSERT_TRUE(TapButton(p->GetKickButton(2)));
    const std::vector<std::string> texts = TopBoxTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "您是否要将玩家“(公司:8)”请出战队？"), texts.end());
    ASSERT_TRUE(TapBox("是"));
    auto kick = Sent<CGFightGroupKickReq>();
    ASSERT_EQ(kick.size(), 1u);
    EXPECT_EQ(kick[0]->GetKickPlayer(), 8);
}

// Ids from 1 up to 2147483647, the largest 32-bit signed value, are sent. One more than that is
// dropped, and so is 0.
TEST_F(FightGroupPanelTest, InvitationDigitsOutOfRangeSendNothing) {
    struct Case {
        const char* typed;
        int sent;  // 0: nothing
    } cases[] = {{"2147483648", 0}, {"0", 0}, {"2147483647", 2147483647}, {"77", 77}};
    FightGroupPanel* p = Team(42, 7, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MyInput* in = p->GetInviteInput();
        ASSERT_TRUE(in->GetTextField()->attachWithIME());
        // The digits go in through the text field's input path, as typing does, instead of being
        // set as content. The length is in bytes and leaves out the closing zero.
        in->GetTextField()->insertText(c.typed, std::char_traits<char>::length(c.typed));
        in->GetTextField()->detachWithIME();
        ASSERT_TRUE(Tap("邀请", p));
        auto sent = Sent<CGFightGroupInviteReq>();
        if (c.sent == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetBeInvitePlayer(), c.sent);
        }
        // The field has to be empty after a refused id as well as after a sent one. Otherwise the
        // next case would be typed behind the old digits, such as 77 after 2147483647.
        std::string left;
        in->GetContentStr(left);
        EXPECT_TRUE(left.empty()) << "the field is cleared";
        CloseBoxes();
    }
}

// The part of srData below 100 is a round counted from 0: 13 shows as round 14, while 14 and 15
// are rest days. The hundreds move the dates: 2 shifts the start by 32 days, from 09-13 to 10-15.
// In both seasons the end shown lies 15 days after the start.
TEST_F(FightGroupPanelTest, SeasonDatesAndRounds) {
    struct Case {
        int srData;
        const char* today;
        const char* season;
    } cases[] = {
        {13, "今日:第14轮", "时间:2020-09-13至2020-09-28"},
        {14, "今日:停赛休息日", nullptr},
        {15, "今日:停赛休息日", nullptr},
        {213, "今日:第14轮", "时间:2020-10-15至2020-10-30"},  // season 2: S + 32 d to S + 47 d
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srData);
        FightGroupPanel* p = Team(42, 7, 0, c.srData);
        EXPECT_EQ(Label(p, "today"), c.today);
        // For the rest days only the label of the day is checked; null skips the dates.
        if (c.season != nullptr) {
            EXPECT_EQ(Label(p, "season"), c.season);
        }
        panel->OnHideFightGroupPanel();
        Step();
    }
}

TEST_F(FightGroupPanelTest, ThisRoundsMatchPages) {
    FightGroupPanel* p = Team(42, 7, 0);
    ASSERT_TRUE(Tap("本轮赛况", p));
    auto asked = Sent<CGFightGroupOppReq>();
    ASSERT_EQ(asked.size(), 1u) << "one request for page 1";
    EXPECT_EQ(asked[0]->GetPage(), 1);
    Opp(1, 3, -1, 500, 500, 9);
    FightGroupRoundCellRenderer* cell = RoundCell(p);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetLeadBadge(), nullptr) << "a running match with equal figures";
    EXPECT_FALSE(p->GetRoundArrows()->GetPre()->isEnabled());
    EXPECT_FALSE(p->GetRoundArrows()->GetNext()->isEnabled());
    EXPECT_EQ(cell->GetSlotId(0), 42);
    Screenshot("running-match");

    // A second answer turns the running match into one won by 900 to 500, now on page 1 of 3. The
    // cell is looked up again because the answer may have rebuilt it.
    Opp(3, 3, 2, 900, 500, 9);
    cell = RoundCell(p);
    ASSERT_NE(cell->GetResultLabel(), nullptr);
    EXPECT_STREQ(cell->GetResultLabel()->GetString(), "胜利");
    EXPECT_TRUE(p->GetRoundArrows()->GetPre()->isEnabled()) << "page 1 of 3: the left arrow goes on";
    EXPECT_FALSE(p->GetRoundArrows()->GetNext()->isEnabled());
    // Paging runs leftwards here: from page 1 the left arrow asks for 1 + 1 = 2.
    ASSERT_TRUE(TapButton(p->GetRoundArrows()->GetPre()));
    asked = Sent<CGFightGroupOppReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetPage(), 2);
    Screenshot("won-match");
    CloseBoxes();

    ASSERT_TRUE(Tap("荣誉商店", p));
    EXPECT_EQ(Sent<CGFightGroupBuyLogReq>().size(), 1u);
    // Without goods the current page reads 0, while the total still reads 1.
    EXPECT_EQ(Text(p->GetShopList()->GetPageLabel()), "0/1") << "an empty shop";
}

// Each tab's own handler selects it as a tap does; the first look at the
// round and shop tabs asks once.
TEST_F(FightGroupPanelTest, EachTabsHandlerSelectsIt) {
    FightGroupPanel* p = Team(42, 7, 0);
    // The handlers get a null sender, so they must know their tab without it.
    p->OnChgRound(nullptr);
    EXPECT_EQ(p->GetTab(), FightGroupPanel::kRound);
    EXPECT_EQ(Sent<CGFightGroupOppReq>().size(), 1u);
    Opp(1, 3, -1, 500, 500, 9);
    p->OnChgShop(nullptr);
    EXPECT_EQ(p->GetTab(), FightGroupPanel::kShop);
    EXPECT_EQ(Sent<CGFightGroupBuyLogReq>().size(), 1u);
    // A second call on the open tab must stay silent. TakeSent() is used because it catches a
    // message of whatever kind, not just another purchase log request.
    p->OnChgShop(nullptr);
    EXPECT_TRUE(TakeSent().empty()) << "the open tab's handler asks nothing";
    p->OnChgInfo(nullptr);
    EXPECT_EQ(p->GetTab(), FightGroupPanel::kHome);
    // The match answered earlier is kept while the other tabs are open, so coming back needs no
    // new request.
    p->OnChgRound(nullptr);
    EXPECT_TRUE(Sent<CGFightGroupOppReq>().empty()) << "the round tab asks only on its first look";
    EXPECT_EQ(p->GetTab(), FightGroupPanel::kRound);
    CloseBoxes();
    Screenshot("round-by-its-handler");
}

}  // namespace
}  // namespace competetest
