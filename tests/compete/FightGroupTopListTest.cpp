// The fight teams' ranking as a player uses it: pages kept by the server,
// the hall of fame asked once, the cards, and creating a team.
#include <gtest/gtest.h>

#include "CompeteFixture.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupTopListCellRenderer.h"
#include "ui/compete/FightGroupTopListPanel.h"
#include "ui/compete/FightGroupWinListCellRenderer.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

// Plays the server for the teams' ranking and checks the cards, arrows and requests that follow. A
// reply for a player without a team opens the ranking, which asks for page 1; each arrow tap asks
// for a neighbouring page, and the test answers with that page's teams and the size of the whole
// ranking. The hall of fame has a list of its own and is asked once per opening. Teams are
// described by this small record, in which a player id of 0 leaves a place empty and rank 0 shows
// as unranked.
struct Team_t {
    const char* name;
    double rank;
    int p1, p2, p3;
};

class FightGroupTopListTest : public CompeteTest {
protected:
    // No team: the HUD's button opens the ranking, which asks page 1.
    FightGroupTopListPanel* OpenWithoutTeam() {
        player()->reqFightGroupInfo();
        CGFightGroupInfoRes none;
        // The 1 stands for having no team. With this field left alone, as in the last test, the
        // same request opens the team window instead.
        none.SetRes(1);
        Reply(none);
        FightGroupTopListPanel* p = panel->getFightGroupTopListPanel();
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Gives the page when exactly one list request went out, otherwise 0 for none or the negated
    // number, such as -2 for two. Comparing with 1 thus checks the page and the number of requests
    // together.
    int AskedPage() {
        auto asked = Sent<CGFightGroupGetListReq>();
        return asked.size() == 1 ? asked[0]->GetPage() : -static_cast<int>(asked.size());
    }
    // The first argument counts the teams of the whole ranking, not of this page: 7 teams at three
    // to a page make three pages. Score and total figure are the same for each team.
    void Page(int all, const std::vector<Team_t>& teams) {
        CGFightGroupGetListRes res;
        res.SetAllNumber(static_cast<short>(all));
        // The spare slot keeps the array from having no elements on an empty page; the length sent
        // with it leaves that slot out.
        auto** list = new CGFightGroupElement*[teams.size() + 1];
        for (size_t i = 0; i < teams.size(); ++i) {
            list[i] = new CGFightGroupElement();
            list[i]->SetFname(teams[i].name);
            list[i]->SetRank(teams[i].rank);
            list[i]->SetScore(20);
            list[i]->SetNumAll(12345.0);
            list[i]->SetPlayerID1(teams[i].p1);
            list[i]->SetPlayerID2(teams[i].p2);
            list[i]->SetPlayerID3(teams[i].p3);
        }
        res.SetPList(list);
        res.SetListLen(static_cast<int>(teams.size()));
        Reply(res);
    }
    // Serves both lists: hall-of-fame cards pass this cast too, so they have to stay derived from
    // the ranking card.
    std::vector<FightGroupTopListCellRenderer*> Cards(MyPageList* list) {
        std::vector<FightGroupTopListCellRenderer*> out;
        for (ICellRenderer* c : list->GetCells())
            if (auto* cell = dynamic_cast<FightGroupTopListCellRenderer*>(c)) out.push_back(cell);
        return out;
    }
    // Three teams with ranks counting up from the argument and leader ids 100 above the rank:
    // Three(4) gives ranks 4 to 6, led by 104 to 106.
    std::vector<Team_t> Three(int from) {
        std::vector<Team_t> out;
        for (int i = 0; i < 3; ++i) out.push_back({"队", static_cast<double>(from + i), 100 + from + i, 7, 8});
        return out;
    }
};

TEST_F(FightGroupTopListTest, SevenTeamsOnThreePages) {
    FightGroupTopListPanel* p = OpenWithoutTeam();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(AskedPage(), 1);
    Page(7, Three(1));
    struct Step_t {
        // A pointer to the getter, called on the open panel. Null marks the first row, which
        // checks the page already answered without a tap.
        MyButton* (FightGroupTopListPanel::*arrow)() const;
        int asked;
        int cards;
        bool left, right;
    } steps[] = {
        {nullptr, 0, 3, false, true},
        {&FightGroupTopListPanel::GetRightArrow, 2, 3, true, true},
        {&FightGroupTopListPanel::GetRightArrow, 3, 1, true, false},
        {&FightGroupTopListPanel::GetLeftArrow, 2, 3, true, true},
    };
    for (const Step_t& s : steps) {
        SCOPED_TRACE(s.asked);
        if (s.arrow != nullptr) {
            ASSERT_TRUE(TapButton((p->*s.arrow)()));
            EXPECT_EQ(AskedPage(), s.asked);
            // The first rank on a page is page * 3 - 2, so 4 on page 2 and 7 on page 3. The last
            // page is then cut to the one team that remains of seven.
            std::vector<Team_t> teams = Three(s.asked * 3 - 2);
            teams.resize(static_cast<size_t>(s.cards));
            Page(7, teams);
        }
        EXPECT_EQ(Cards(p->GetRankList()).size(), static_cast<size_t>(s.cards));
        EXPECT_EQ(p->GetLeftArrow()->isEnabled(), s.left);
        EXPECT_EQ(p->GetRightArrow()->isEnabled(), s.right);
    }
    EXPECT_TRUE(p->GetCreateButton()->isEnabled()) << "no team yet";
    Screenshot("ranking-page-2");

    ASSERT_TRUE(TapButton(CloseOf(p)));
    panel->OnShowFightGroupTopListPanel();
    Step();
    p = panel->getFightGroupTopListPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(AskedPage(), 1);
    // An empty ranking after reopening: no cards, and both arrows dead although the ranking before
    // it had three pages.
    Page(0, {});
    EXPECT_TRUE(Cards(p->GetRankList()).empty());
    EXPECT_FALSE(p->GetLeftArrow()->isEnabled());
    EXPECT_FALSE(p->GetRightArrow()->isEnabled());
}

TEST_F(FightGroupTopListTest, TheCardsOfATeam) {
    FightGroupTopListPanel* p = OpenWithoutTeam();
    ASSERT_NE(p, nullptr);
    (void)TakeSent();
    // One team with no rank and nobody but its leader, and one full team with a fractional rank.
    Page(2, {{"先锋", 0, 9, 0, 0}, {"铁军", 4.9, 5, 6, 7}});
    auto cards = Cards(p->GetRankList());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(Text(cards[0]->GetLeftLabel()), "排名\n \n无");
    EXPECT_TRUE(Shows("战队名：先锋", cards[0]));
    // Either form of the figure will do: 12345 in full, or 1.23 in units of ten thousand.
    EXPECT_TRUE(Shows("业绩分：12345", cards[0]) || Shows("业绩分：1.23万", cards[0]));
    EXPECT_TRUE(cards[0]->GetAvatar(0)->isVisible());
    EXPECT_FALSE(cards[0]->GetAvatar(1)->isVisible()) << "only the leader";
    EXPECT_FALSE(cards[0]->GetAvatar(2)->isVisible());
    EXPECT_EQ(cards[0]->GetSlotId(0), 9);
    // A rank of 4.9 shows as place 4: the fraction is cut off, not rounded.
    EXPECT_EQ(Text(cards[1]->GetLeftLabel()), "排名\n \n第4名");
    EXPECT_EQ(cards[1]->GetSlotId(2), 7);
    Screenshot("ranking-cards");
    ASSERT_NE(g_pPHIManager, nullptr);
    // One head callback for each of the three members. Closing has to withdraw them, or a head
    // arriving late would be handed to a card whose window is closed.
    EXPECT_EQ(g_pPHIManager->CountCallbacks(cards[1]), 3u);
    ASSERT_TRUE(TapButton(CloseOf(p)));
    for (FightGroupTopListCellRenderer* c : cards) EXPECT_EQ(g_pPHIManager->CountCallbacks(c), 0u) << "closed";
}

TEST_F(FightGroupTopListTest, TheHallOfFameIsAskedOnceAndReopeningStartsAgain) {
    FightGroupTopListPanel* p = OpenWithoutTeam();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(AskedPage(), 1);
    Page(7, Three(1));
    ASSERT_TRUE(Tap("名人堂", p));
    auto asked = Sent<CGFightGroupWinListReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetPage(), 1);
    CGFightGroupWinListRes fame;
    fame.SetAllNumber(1);
    auto** list = new CGFightGroupWinListElement*[1];
    list[0] = new CGFightGroupWinListElement();
    list[0]->SetSid(3);
    list[0]->SetFname("冠军队");
    list[0]->SetPlayerID1(11);
    fame.SetPList(list);
    fame.SetListLen(1);
    Reply(fame);
    ASSERT_EQ(Cards(p->GetFameList()).size(), 1u);
    EXPECT_TRUE(dynamic_cast<FightGroupWinListCellRenderer*>(Cards(p->GetFameList())[0]) != nullptr);
    EXPECT_NE(Text(Cards(p->GetFameList())[0]->GetLeftLabel()).find("第3届"), std::string::npos);
    EXPECT_FALSE(p->GetRankList()->isVisible());
    Screenshot("hall-of-fame");
    // Both lists have been answered by now, so switching back and forth has to show the kept
    // pages. SentRequests() leaves out the head requests that drawing the cards may cause.
    ASSERT_TRUE(Tap("战队排行", p));
    EXPECT_TRUE(SentRequests().empty()) << "the kept ranking page";
    ASSERT_TRUE(Tap("名人堂", p));
    EXPECT_TRUE(SentRequests().empty()) << "the kept hall-of-fame page";

    // The window is closed while the hall of fame is open, so finding tab 0 afterwards shows that
    // the choice of tab is not carried over.
    ASSERT_TRUE(TapButton(CloseOf(p)));
    EXPECT_EQ(panel->getFightGroupTopListPanel(), nullptr);
    panel->OnShowFightGroupTopListPanel();
    Step();
    p = panel->getFightGroupTopListPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSelectedTab(), 0);
    EXPECT_EQ(AskedPage(), 1) << "every opening asks page 1 afresh";
}

TEST_F(FightGroupTopListTest, CreatingATeam) {
    FightGroupTopListPanel* p = OpenWithoutTeam();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(AskedPage(), 1);
    Page(1, Three(1));
    // One Latin letter is refused with the length hint, while one Chinese character passes, so the
    // check does not simply count characters. In UTF-8 the first takes one byte and the second
    // three. The refused name comes first because the window must let the player try again.
    struct Case {
        const char* name;
        bool sent;
    } cases[] = {{"a", false}, {"中", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Tap("创建战队", p));
        EXPECT_TRUE(Shows("请输入战队名，1~6个字\n创建战队需要花费：100红宝石"));
        ASSERT_NE(p->GetNameInput(), nullptr);
        p->GetNameInput()->setContentStr(c.name);
        if (c.sent) Screenshot("create-team");
        ASSERT_TRUE(TapBox("确定"));
        auto sent = Sent<CGFightGroupCreateReq>();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) EXPECT_EQ(sent[0]->GetFname(), c.name);
        else EXPECT_EQ(HudLines().back(), "战队名称1~6个字");
    }
    CGFightGroupInfoNotice notice;
    notice.SetLeaderID(42);
    notice.SetPlayerID1(42);
    notice.SetFname("中");
    // The notice brings the new team before the create reply arrives, so the window opened by that
    // reply has a team to show.
    Reply(notice);
    CGFightGroupCreateRes created;
    Reply(created);
    ASSERT_NE(panel->getFightGroupPanel(), nullptr) << "the team window opens";
}

TEST_F(FightGroupTopListTest, InATeamTheRankingOpensFromTheTeamWindowWithoutCreating) {
    CGFightGroupInfoNotice notice;
    notice.SetLeaderID(42);
    notice.SetPlayerID1(42);
    Reply(notice);
    player()->reqFightGroupInfo();
    CGFightGroupInfoRes inTeam;
    Reply(inTeam);
    ASSERT_NE(panel->getFightGroupPanel(), nullptr);
    ASSERT_TRUE(Tap("排行榜", panel->getFightGroupPanel()));
    FightGroupTopListPanel* p = panel->getFightGroupTopListPanel();
    ASSERT_NE(p, nullptr);
    // The team window is hidden under the ranking, not closed, and closing the ranking shows it
    // again.
    EXPECT_FALSE(panel->getFightGroupPanel()->isVisible());
    // A player who already has a team cannot create another.
    EXPECT_FALSE(p->GetCreateButton()->isEnabled());
    (void)TakeSent();
    Page(1, Three(1));
    Screenshot("ranking-in-a-team");
    ASSERT_TRUE(TapButton(CloseOf(p)));
    EXPECT_TRUE(panel->getFightGroupPanel()->isVisible());
}

}  // namespace
}  // namespace competetest
