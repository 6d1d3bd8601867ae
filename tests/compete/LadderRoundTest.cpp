// The ladder round screens: the hub, today's match, today's opponent and
// the week's log, over the real GamePlayer with a stepped server clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompeteFixture.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/compete/LadderDetailPanel.h"
#include "ui/compete/LadderMatchCellRenderer.h"
#include "ui/compete/LadderMatchCurRoundPanel.h"
#include "ui/compete/LadderMatchPanel.h"
#include "ui/compete/LadderMatchTodayOpponentPanel.h"
#include "ui/compete/LadderMath.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

using Counts = LadderMath::Counts_t;

// The rate is wins over all games, draws included, and needs ten games: 5 + 2 + 2 = 9 gives the
// question mark, 5 + 3 + 2 = 10 gives 50.0%. 65 of 98 is 66.33 percent, shown with one decimal.
TEST(LadderMathTest, WinRate) {
    struct Case {
        Counts c;
        const char* text;
    } cases[] = {
        {{5, 2, 2}, "胜率：？"},       {{5, 3, 2}, "胜率：50.0%"}, {{6, 2, 2}, "胜率：60.0%"},
        {{7, 2, 1}, "胜率：70.0%"},    {{65, 30, 3}, "胜率：66.3%"},
    };
    for (const Case& c : cases) EXPECT_EQ(LadderMath::WinRateText(c.c), c.text);
}

// Keeping the class depends on weekday and score together: 3 points earn the badge on Sunday (0)
// but not on Saturday (6). The decisive badge looks at the score alone. With 3 points for a win,
// 9, 10 and 11 are scores from which one win reaches 12; 6 is not.
TEST(LadderMathTest, BadgesByWeekdayAndScore) {
    struct Case {
        int weekday, score;
        bool keep, decisive;
    } cases[] = {
        {6, 2, true, false},  {6, 3, false, false}, {0, 3, true, false},  {0, 6, false, false},
        {1, 6, true, false},  {1, 9, false, true},  {3, 10, false, true}, {4, 11, false, true},
        {5, 12, false, false}, {2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weekday) + "/" + std::to_string(c.score));
        EXPECT_EQ(LadderMath::KeepClassBadge(c.weekday, c.score), c.keep);
        EXPECT_EQ(LadderMath::DecisiveBadge(c.score), c.decisive);
    }
    // Round 1 starts on a Wednesday in UTC+8, seven rounds later again.
    EXPECT_EQ(LadderMath::WeekdayCst(RoundStart(1)), 3);
    // RoundStart is in milliseconds and a day has 86400000 of them, so this is the last
    // millisecond of round 8 and still Wednesday. A conversion without the eight hours of UTC+8
    // would change the weekday in the middle of a round.
    EXPECT_EQ(LadderMath::WeekdayCst(RoundStart(8) + 86399999LL), 3);
    EXPECT_EQ(LadderMath::WeekdayCst(RoundStart(7)), 2);
}

TEST(LadderMathTest, RobotAndMissingOpponentFigures) {
    EXPECT_EQ(LadderMath::RobotProfitToday(1001), 800);
    Counts robot = LadderMath::RobotCounts({4, 1, 2});
    EXPECT_EQ(robot.win, 5);
    EXPECT_EQ(robot.lose, 4);
    EXPECT_EQ(robot.draw, 3);
    // The arguments are opponent id, opponent income, own income, own id and round. Without an
    // opponent (-2) the figure is the own id modulo 17 times the round: 35 mod 17 = 1, times 100.
    // C++ gives a remainder the sign of the dividend, so -35 yields -100. A robot (-1) gets the
    // robot profit for 1001, and a player's 77.9 is cut to 77.
    EXPECT_EQ(LadderMath::CellOpponentIncome(-2, 0, 500, 35, 100), 100);
    EXPECT_EQ(LadderMath::CellOpponentIncome(-2, 0, 500, -35, 100), -100) << "the sign of the own id";
    EXPECT_EQ(LadderMath::CellOpponentIncome(-1, 0, 1001, 35, 100), 800);
    EXPECT_EQ(LadderMath::CellOpponentIncome(9, 77.9, 1001, 35, 100), 77);
}

class LadderRoundTest : public CompeteTest {
protected:
    // The own record (joined, counts 4/1/2) and today's entry against opp.
    void Today(int opp, double own = 1001, double theirs = 500) {
        // A log row is player, income, round, and a match is two rows of the same round, the own
        // row first. The counts 4/1/2 set below are what a robot's figures are derived from.
        Log({{42, own, round}, {opp, theirs, round}});
        Info(42, 3, 1, 0, 0, 4, 1, 2);
    }
    // Applies what to the card at index i of the visible page, counting from 0 and skipping
    // children that are not cards. For a card without a log entry what is not called at all. It is
    // a plain function pointer, so the lambdas passed in cannot capture anything.
    std::string Cell(LadderMatchPanel* p, int i, std::string (*what)(LadderMatchCellRenderer*)) {
        int n = 0;
        for (engine::Node* child : p->GetList()->getChildren()) {
            auto* cell = dynamic_cast<LadderMatchCellRenderer*>(child);
            if (cell == nullptr) continue;
            if (n++ == i) return cell->GetLogEntry() != nullptr ? what(cell) : "<bare>";
        }
        return "<no cell>";
    }
};

TEST_F(LadderRoundTest, TodaysMatchAgainstARobot) {
    Today(-1);
    panel->OnShowLadderToday();
    Settle();
    LadderMatchCurRoundPanel* card = panel->GetLadderMatchToday();
    ASSERT_NE(card, nullptr);
    using P = LadderMatchCurRoundPanel;
    EXPECT_EQ(Text(card->GetLabel(P::kOwnWin)), "4");
    // The robot's figures come from the own record, 4/1/2 giving 5/4/3 as in RobotCounts, and its
    // profit from the own 1001. The 500 that Today logs for the opponent must not show.
    EXPECT_EQ(Text(card->GetLabel(P::kOppWin)), "5");
    EXPECT_EQ(Text(card->GetLabel(P::kOppLose)), "4");
    EXPECT_EQ(Text(card->GetLabel(P::kOppDraw)), "3");
    EXPECT_EQ(Text(card->GetLabel(P::kOwnProfit)), "1001");
    EXPECT_EQ(Text(card->GetLabel(P::kOppProfit)), "800");
    EXPECT_TRUE(card->GetRequestedHeadIds().empty()) << "a robot's head is made up";
    Screenshot("robot-opponent");
}

TEST_F(LadderRoundTest, TodaysMatchAsksAMissingOpponentAndANewDayReloadsTheHead) {
    Today(77);
    panel->OnShowLadderToday();
    Settle();
    auto asked = Sent<CGFGUserLadderMatchInfoReq>();
    bool askedOpp = false;
    for (auto& r : asked) askedOpp = askedOpp || r->GetCheckUserID() == 77;
    EXPECT_TRUE(askedOpp);
    LadderMatchCurRoundPanel* card = panel->GetLadderMatchToday();
    // The card is already open, so the answer has to fill it in place. The profit is the 500 from
    // the log as it stands, unlike a robot's.
    Info(77, 5, 1, 0, 0, 9, 8, 7);
    EXPECT_EQ(Text(card->GetLabel(LadderMatchCurRoundPanel::kOppWin)), "9");
    EXPECT_EQ(Text(card->GetLabel(LadderMatchCurRoundPanel::kOppProfit)), "500");
    EXPECT_EQ(card->GetShownOpponent(), 77);
    EXPECT_EQ(card->GetRequestedHeadIds(), std::vector<int>{77});
    Screenshot("player-opponent");

    // The next day, still logged in: another opponent.
    AtRound(round + 1);
    // The record of 88 arrives before the log names 88 as the opponent. The card is not reopened:
    // the same object has to switch opponents and drop 77 from its head requests.
    Info(88, 5);
    Today(88);
    EXPECT_EQ(card->GetShownOpponent(), 88);
    EXPECT_EQ(card->GetRequestedHeadIds(), std::vector<int>{88}) << "the old head's callback withdrawn";
}

TEST_F(LadderRoundTest, TodaysOpponentShowsRateAndBadges) {
    Today(77);
    panel->OnShowLadderTodayOpponent();
    Settle();
    LadderMatchTodayOpponentPanel* p = panel->GetLadderTodayOpponentPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->GetWinLabel()), "0000") << "no record yet: asked";
    // 7 + 2 + 1 makes exactly ten games, just enough for a rate: 7 / 10 = 70.0%. At that rate the
    // danger badge shows without the strong one.
    Info(77, 4, 1, 0, 0, 7, 2, 1);
    EXPECT_EQ(Text(p->GetWinLabel()), "0007");
    EXPECT_EQ(Text(p->GetLoseLabel()), "0002");
    EXPECT_EQ(Text(p->GetWinRateLabel()), "胜率：70.0%");
    EXPECT_TRUE(p->GetDangerBadge()->isVisible());
    EXPECT_FALSE(p->GetStrongBadge()->isVisible());
    Screenshot("strong-opponent");
}

TEST_F(LadderRoundTest, LogCellsShowEachResult) {
    Info(42, 3, 1);
    // Five rounds on pages of three cards, newest first: page 1 holds 100, 99 and 98, page 2 holds
    // 97, 96 and one bare card. Incomes are compared as whole numbers, so 100.4 against 100.9 is a
    // draw.
    Log({{42, 100.4, 96}, {9, 100.9, 96},   // equal after truncation
         {42, 300, 97},   {9, 200, 97},     // higher
         {42, 200, 98},   {9, 300, 98},     // lower
         {42, 50, 99},    {-2, 0, 99},      // no opponent
         {42, 10, 100},   {9, 20, 100}});   // today: no result yet
    panel->OnShowLadderList();
    Settle();
    LadderMatchPanel* p = panel->GetLadderMatchList();
    ASSERT_NE(p, nullptr);
    auto result = [](LadderMatchCellRenderer* c) {
        return c->GetResultLabel() != nullptr ? std::string(c->GetResultLabel()->GetString()) : std::string("-");
    };
    auto income = [](LadderMatchCellRenderer* c) {
        return c->GetOppIncomeLabel() != nullptr ? std::string(c->GetOppIncomeLabel()->GetString()) : std::string();
    };
    // The newest round first.
    EXPECT_EQ(Cell(p, 0, result), "-");
    // Having no opponent does not win the round: the own 50 is set against the made-up 792 and
    // loses.
    EXPECT_EQ(Cell(p, 1, result), "失败！积分＋0");
    EXPECT_EQ(Cell(p, 1, income), "792") << "42 mod 17 = 8, times round 99";
    EXPECT_EQ(Cell(p, 2, result), "失败！积分＋0");
    EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "01/02");
    Screenshot("log-page-1");
    ASSERT_TRUE(TapButton(p->GetPageBar()->GetNext()));
    EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "02/02");
    EXPECT_EQ(Cell(p, 0, result), "胜利！积分＋3");
    EXPECT_EQ(Cell(p, 1, result), "平局！积分＋1");
    EXPECT_EQ(Cell(p, 2, result), "<bare>");
    Screenshot("log-page-2");
}

TEST_F(LadderRoundTest, AnEmptyLogShowsThreeBareCards) {
    Info(42, 3, 1);
    Log({});
    panel->OnShowLadderList();
    Settle();
    LadderMatchPanel* p = panel->GetLadderMatchList();
    // An empty log still counts as one page, shown as number 0 of 1, and that page is filled with
    // bare cards.
    EXPECT_EQ(Text(p->GetPageBar()->GetLabel()), "00/01");
    int cards = 0;
    for (engine::Node* child : p->GetList()->getChildren())
        if (dynamic_cast<LadderMatchCellRenderer*>(child) != nullptr) ++cards;
    EXPECT_EQ(cards, 3);
    Screenshot("empty-log");
}

TEST_F(LadderRoundTest, TheHubAnswersRestDaysAndPlayersNotSignedUp) {
    struct Case {
        int round;
        int isJoin;
        const char* tap;
        bool todayEnabled;
        const char* box;
        const char* opened;
    } cases[] = {
        {105, 1, "今日\n赛况", false, nullptr, nullptr},
        {100, 0, "今日\n赛况", true, "本轮您没有报名", nullptr},
        {100, 0, "本轮\n赛况", true, "本轮您没有报名", nullptr},
        {100, 1, "本轮\n赛况", true, nullptr, "LadderMatchPanel"},
        {100, 1, "今日\n赛况", true, nullptr, "LadderMatchCurRoundPanel"},
    };
    // The cases share one panel and run in order. The rest day comes first and disables the today
    // button, so the enabled button at the next opening proves that this state is not carried
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + " round " + std::to_string(c.round));
        AtRound(c.round);
        Info(42, 3, c.isJoin);
        panel->OnShowLadder();
        Settle();
        panel->OnShowLadderDetail();
        Settle();
        LadderDetailPanel* hub = panel->GetLadderDetailPanel();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->GetTodayButton()->isEnabled()) << "every opening starts enabled";
        ASSERT_TRUE(Tap(c.tap, hub));
        if (panel->GetLadderDetailPanel() != nullptr) {
            EXPECT_EQ(panel->GetLadderDetailPanel()->GetTodayButton()->isEnabled(), c.todayEnabled);
        }
        if (c.box != nullptr) {
            const std::vector<std::string> texts = TopBoxTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.box), texts.end());
        } else {
            EXPECT_TRUE(TopBoxTexts().empty());
        }
        if (c.opened != nullptr) {
            Settle();
            bool shown = false;
            for (engine::Node* n : panel->GetPopStack()) shown = shown || n->getName() == c.opened;
            EXPECT_TRUE(shown);
            Screenshot(std::string("opened-") + c.opened);
        }
        if (c.round == 105) Screenshot("rest-day-hub");
        CloseBoxes();
        // The four windows are hidden whichever of them the case opened, so hiding one that is not
        // open has to be harmless. The check for a null hub keeps the next case from finding the
        // old one.
        panel->OnHideLadderDetail();
        panel->OnHideLadderList();
        panel->OnHideLadderToday();
        panel->OnHideLadder();
        Settle();
        EXPECT_EQ(panel->GetLadderDetailPanel(), nullptr);
    }
}

}  // namespace
}  // namespace competetest
