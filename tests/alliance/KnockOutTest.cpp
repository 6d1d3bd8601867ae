// The knock-out tab and its pop-ups as a member and the leader use them:
// the tab by league state and round, each round's "查看" and date, the
// pairings by result, and the leader's bet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceMatchAllCellRenderer.h"
#include "ui/alliance/AllianceMatchListCellRenderer.h"
#include "ui/alliance/AllianceMatchListPanel.h"
#include "ui/alliance/AllianceMatchMyPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

using Cell = AllianceMatchAllCellRenderer;

// Each test starts with the window open and the player as leader. Answer puts the league into a
// state, and OpenToday builds on it to open today's pairing. Tests that need only the rules set
// the league data directly through league().
class KnockOutTest : public AllianceFixture {
protected:
    AllianceMatchDataMgr& league() { return *player()->GetAllianceMatchDataMgr(); }
    void SetUp() override {
        AllianceFixture::SetUp();
        OpenAs(kAsLeader);
    }
    // The tab's answer: a league in that state; the own alliance (9) won
    // its round-1 and round-2 pairings against alliance 5.
    void Answer(int have, int season, int round) {
        // On an open tab a tap is not used to ask again, so the request is sent directly. Either
        // way it is taken from the record, and later checks see only what the test itself causes.
        if (window()->GetOpenTab() != AllianceDetailPanel::kTabMatch) TapTab("淘汰赛");
        else player()->ReqGetAllianceMatchLog();
        (void)TakeSent();
        CGGetAllianceMatchLogRes res;
        res.SetSeason(season);
        res.SetRound(round);
        res.SetIsHaveMatch(static_cast<unsigned char>(have));
        auto** list = new CGAllianceMatchLogElement*[2];
        for (int i = 0; i < 2; ++i) {
            list[i] = new CGAllianceMatchLogElement();
            list[i]->SetAlliedID(9);
            list[i]->SetOppID(5);
            list[i]->SetRound(i + 1);
            list[i]->SetLeader(kOwn);
            list[i]->SetAlliedName("铁路联盟");
            list[i]->SetIsLeft(1);
            // With the own alliance on the left, result 2 means that the left side won. Only the
            // left side's leader is set in the entry.
            list[i]->SetResult(2);
        }
        res.SetPAllList(list);
        res.SetAllListLen(2);
        Reply(res);
    }
    // A pairing of season 3, round 2, the same as OpenToday's league answer. The own bets start at
    // 0, so a bet placed later shows as its full amount. An opponent 0 stands for a bye.
    std::unique_ptr<CGGetMyAllianceMatchRes> Today(int leader, int opp, int oppLeader) {
        std::unique_ptr<CGGetMyAllianceMatchRes> m(new CGGetMyAllianceMatchRes());
        m->SetSeason(3);
        m->SetRound(2);
        m->SetAlliedID(9);
        m->SetOppID(opp);
        m->SetLeader(leader);
        m->SetOPPLeader(oppLeader);
        m->SetAlliedName("铁路联盟");
        m->SetAlliedNameOpp("对手");
        m->SetBetsMy(0.0);
        m->SetBetsOpp(20000.0);
        m->SetCurContribution(300000000.0);
        m->SetCurContributionOpp(1000.0);
        return m;
    }
    AllianceMatchMyPanel* OpenToday(int leader, int opp = 5, int oppLeader = 77) {
        // State 1, a running league, is needed: in the other states the button for today's pairing
        // is disabled.
        Answer(1, 3, 2);
        EXPECT_TRUE(TapButton(window()->GetMatchTodayButton()));
        EXPECT_EQ(SentIds(), std::vector<int>{CG_GET_MY_ALLIANCE_MATCH_REQ});
        auto today = Today(leader, opp, oppLeader);
        Reply(*today);
        Step();
        return ui()->GetAllianceMatchMyPanel();
    }
};

TEST_F(KnockOutTest, TheTabFollowsTheLeagueStateAndRound) {
    struct Case {
        int have;
        bool buttons;
        size_t rows;
    } cases[] = {{0, false, 0}, {1, true, 8}, {2, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.have);
        Answer(c.have, 3, 5);
        EXPECT_EQ(window()->GetMatchMyButton()->isEnabled(), c.buttons);
        EXPECT_EQ(window()->GetMatchTodayButton()->isEnabled(), c.buttons);
        EXPECT_EQ(static_cast<size_t>(window()->GetMatchList()->GetItemNum()), c.rows);
        Screenshot("knockout-" + std::to_string(c.have));
    }
    struct Level {
        int round;
        const char* label;
    } levels[] = {{-1, "无"}, {0, "无"}, {2, "64强赛"}, {3, ""}, {14, "决赛"}};
    CGGetAllianceMatchLogRes res;
    res.SetIsHaveMatch(1);
    for (const Level& l : levels) {
        SCOPED_TRACE(l.round);
        // The message stays the same through the loop, so the label has to come from the round
        // held in the league data.
        league().SetMyAllianceRound(l.round);
        window()->FreshMatchUI(&res);
        EXPECT_EQ(std::string(window()->GetMatchLevelLabel()->GetString()), l.label);
    }
}

TEST_F(KnockOutTest, SeeShowsByLeagueStateRoundAndTheCurrentRound) {
    struct Case {
        int have, current;
        std::vector<int> shown;
    } cases[] = {{1, 5, {2, 4, 6}}, {1, 4, {2, 4}}, {1, 1, {2}}, {2, 5, {2, 4, 6, 8, 10, 12, 14}},
                 {0, 5, {1, 2, 4, 6, 8, 10, 12, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.have) + "/" + std::to_string(c.current));
        league().SetIsHaveMatch(c.have);
        league().SetRound(c.current);
        std::vector<int> shown;
        for (int r : {1, 2, 4, 6, 8, 10, 12, 14})
            if (Cell::SeeVisible(league(), r)) shown.push_back(r);
        EXPECT_EQ(shown, c.shown);
    }
    // As the rows show it: the league running in round 5.
    Answer(1, 3, 5);
    std::vector<int> shown;
    for (ICellRenderer* c : window()->GetMatchList()->GetCells()) {
        auto* row = dynamic_cast<Cell*>(c);
        if (row != nullptr && row->GetSeeButton() != nullptr && row->GetSeeButton()->isVisible())
            shown.push_back(row->GetRound());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 4, 6}));
}

TEST_F(KnockOutTest, DatesAreChinaDatesWhateverTheLocalZone) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = old != nullptr ? old : "";
    // In winter this zone is sixteen hours behind China, so a midnight there falls on the day
    // before here, and a date formatted in local time would come out wrong. tzset makes the change
    // take effect.
    setenv("TZ", "America/Los_Angeles", 1);
    tzset();
    league().SetSeason(0);
    league().SetIsHaveMatch(1);
    EXPECT_EQ(Cell::DateOf(league(), 1), "2012年12月21日");
    // One round a day: round 14 is thirteen days after 21 December, on 3 January. The next
    // season's round 1 follows on 4 January.
    EXPECT_EQ(Cell::DateOf(league(), 14), "2013年01月03日");
    league().SetSeason(1);
    league().SetIsHaveMatch(2);
    EXPECT_EQ(Cell::DateOf(league(), 1), "2012年12月21日") << "an ended league dates the season before";
    league().SetIsHaveMatch(1);
    EXPECT_EQ(Cell::DateOf(league(), 1), "2013年01月04日");
    // Put back for the tests that follow, and unset if it was unset before. The checks above are
    // EXPECT, so a wrong date still gets here.
    if (old != nullptr) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(KnockOutTest, SeeOfRoundOneOpensRoundTwoAndPairingsShowResults) {
    Answer(2, 3, 5);
    auto* first = dynamic_cast<Cell*>(window()->GetMatchList()->GetCells()[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetRound(), 1);
    EXPECT_FALSE(first->GetSeeButton()->isVisible());
    first->OnClickThSee(nullptr);  // its "查看" (shown only without a league) opens round 2
    Step();
    ASSERT_NE(ui()->GetAllianceMatchListPanel(), nullptr);
    EXPECT_EQ(ui()->GetAllianceMatchListPanel()->GetRound(), 2);
    ui()->OnHideAllianceMatchListPanel();
    Step();
    auto* second = dynamic_cast<Cell*>(window()->GetMatchList()->GetCells()[1]);
    ASSERT_TRUE(TapButton(second->GetSeeButton()));
    Step();
    AllianceMatchListPanel* list = ui()->GetAllianceMatchListPanel();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRound(), 2);
    EXPECT_EQ(std::string(list->GetTitle()), "赛况");
    // The answer holds a pairing for round 1 and one for round 2; the list keeps only that of its
    // round.
    ASSERT_EQ(list->GetList()->GetItemNum(), 1);
    auto* row = dynamic_cast<AllianceMatchListCellRenderer*>(list->GetList()->GetCells()[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shows("胜利", row));
    EXPECT_TRUE(Shows("失败", row));
    EXPECT_EQ(row->GetRightAvatar(), nullptr) << "the right side's leader is unknown";
    Screenshot("knockout-round2");
    ui()->OnHideAllianceMatchListPanel();
    // Negative arguments choose other lists: -2 shows the own pairings of both rounds, -5 has its
    // own title and none of these pairings.
    ui()->OnShowAllianceMatchListPanel(-2);
    EXPECT_EQ(std::string(ui()->GetAllianceMatchListPanel()->GetTitle()), "我的赛况");
    EXPECT_EQ(ui()->GetAllianceMatchListPanel()->GetList()->GetItemNum(), 2);
    ui()->OnHideAllianceMatchListPanel();
    ui()->OnShowAllianceMatchListPanel(-5);
    EXPECT_EQ(std::string(ui()->GetAllianceMatchListPanel()->GetTitle()), "本届赛况");
    EXPECT_EQ(ui()->GetAllianceMatchListPanel()->GetList()->GetItemNum(), 0);

    struct Case {
        int result;
        const char *centre, *left, *right;
    } cases[] = {{-1, "比赛中", "", ""}, {2, "", "胜利", "失败"}, {0, "", "失败", "胜利"}, {7, "平局", "失败", "失败"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        AllianceMatchListCellRenderer::ResultTexts_t t = AllianceMatchListCellRenderer::ResultOf(c.result);
        EXPECT_STREQ(t.centre, c.centre);
        EXPECT_STREQ(t.left, c.left);
        EXPECT_STREQ(t.right, c.right);
    }
}

TEST_F(KnockOutTest, BetsReadBothPartsAs64Bits) {
    struct Case {
        const char *yi, *wan;
        int64_t bet;
    } cases[] = {{"1", "5000", 150000000LL}, {"", "5000", 50000000LL},       {"0", "0", 0},
                 {"-1", "0", 0},          {"9999999999", "", 999999999900000000LL}, {"", "", 0},
                 {"12x", "3", 30000LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yi) + "/" + c.wan);
        EXPECT_EQ(AllianceMatchMyPanel::BetOf(c.yi, c.wan), c.bet);
    }
}

TEST_F(KnockOutTest, TheLeaderBetsFromTodaysPairing) {
    AllianceMatchMyPanel* today = OpenToday(kOwn);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(std::string(today->GetLeftContribution()->GetString()), "3亿");
    EXPECT_FALSE(today->GetRightEmpty()->isVisible());
    Screenshot("today");
    Type(today->GetYiInput(), "1");
    Type(today->GetWanInput(), "5000");
    ASSERT_TRUE(Tap("确定", today));
    auto sent = Sent<CGSetAllianceMatchBetsReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<int64_t>(sent[0]->GetBets()), 150000000LL);
    EXPECT_EQ(alliancescreens::TextOf(today->GetYiInput()), "") << "the inputs clear";
    CGSetAllianceMatchBetsRes ok;
    // The reply names the league's own season and round but carries no amount, so the 1.50亿 shown
    // afterwards is the old 0 plus the bet that was sent.
    ok.SetSeason(league().GetSeason());
    ok.SetRound(league().GetRound());
    Reply(ok);
    EXPECT_EQ(BoxText(), "下注成功");
    EXPECT_EQ(std::string(today->GetLeftBets()->GetString()), "1.50亿");
    Screenshot("today-bet");
    PressBox("确定");
    // The yi input was cleared by the first bet, so the whole bet is 0.
    Type(today->GetWanInput(), "0");
    ASSERT_TRUE(Tap("确定", today));
    EXPECT_TRUE(Sent<CGSetAllianceMatchBetsReq>().empty()) << "nothing to bet";
}

TEST_F(KnockOutTest, MembersAndByesCannotBet) {
    // The player still has the leader's role in the alliance; the pairing names 7 as leader
    // instead of 42, and that alone refuses the bet.
    AllianceMatchMyPanel* today = OpenToday(kLeader);
    Type(today->GetWanInput(), "5000");
    ASSERT_TRUE(Tap("确定", today));
    EXPECT_EQ(BoxText(), "只有盟主才能下注");
    EXPECT_EQ(alliancescreens::TextOf(today->GetWanInput()), "");
    EXPECT_TRUE(Sent<CGSetAllianceMatchBetsReq>().empty());
    PressBox("确定");
    ui()->OnHideAllianceMatchMyPanel();
    Step();
    // The player leads this pairing, so the refusal below comes from the missing opponent and not
    // from the leader check.
    today = OpenToday(kOwn, 0, 0);
    EXPECT_TRUE(today->GetRightEmpty()->isVisible()) << "a bye has nobody on the right";
    Type(today->GetWanInput(), "5000");
    ASSERT_TRUE(Tap("确定", today));
    EXPECT_EQ(BoxText(), "本轮轮空，已成功晋级");
    EXPECT_EQ(alliancescreens::TextOf(today->GetWanInput()), "5000") << "a bye keeps the text";
    EXPECT_TRUE(Sent<CGSetAllianceMatchBetsReq>().empty());
    Screenshot("today-bye");
}

}  // namespace
}  // namespace alliancetest
