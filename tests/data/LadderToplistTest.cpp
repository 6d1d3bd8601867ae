// Ladder matches and toplists through the real GamePlayer on a loopback game
// connection: the own score, the match log, sign-up and auto sign-up, the
// class upgrade, the six caches of 100 ranks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "data/TopListData.h"
#include "menu/MenuItemToggle.h"
#include "ui/compete/LadderMatchMain.h"
#include "util/Func.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::SocialFixture;

namespace {

// One side's result in one round. Two rows with the same round number make up a match, and the row
// of user 42 is the player's own.
struct Row_t {
    int user;
    double income;
    int round;
};

// Builds a match log reply with one element per row, in the order given. The array and its
// elements are handed to the reply and not freed here; the length is set separately and must match
// the array.
std::unique_ptr<CGFGUserLadderMatchInfoLogRes> LogOf(const std::vector<Row_t>& rows) {
    std::unique_ptr<CGFGUserLadderMatchInfoLogRes> res(new CGFGUserLadderMatchInfoLogRes());
    auto** list = new CGMatchInfoListElement*[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) {
        list[i] = new CGMatchInfoListElement();
        list[i]->SetCheckUserID(rows[i].user);
        list[i]->SetIncome(rows[i].income);
        list[i]->SetRoundID(rows[i].round);
    }
    res->SetPMatchInfoList(list);
    res->SetMatchInfoListLen(static_cast<int>(rows.size()));
    return res;
}

class LadderToplistTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // Read once per test, so the rounds in a log can be given relative to the running one.
        current = Func::GetCurLadderMatchRoundID();
    }

    // Delivers the ladder information of player 42, the one logged in. The match class is fixed at
    // 3, which the upgrade test counts on when it expects 4.
    void OwnInfo(int isJoin, int autoSign = 0) {
        CGFGUserLadderMatchInfoRes info;
        info.SetCheckUserID(42);
        info.SetIsJoin(static_cast<short>(isJoin));
        info.SetIsAutoSign(static_cast<short>(autoSign));
        info.SetMatchClass(3);
        Reply(info);
    }

    int current = 0;
};

// ---- ladder -----------------------------------------------------------------------------

TEST_F(LadderToplistTest, ScoreCountsFinishedRoundsWithAnOpponent) {
    OwnInfo(1);
    const int r = current;
    // A draw gives 1 point, a win 3 and a loss 0. Incomes are compared without their fractions, so
    // 3.9 against 3.2 is a draw. The last two pairs would be wins by income and would add 3 each
    // if they were counted, making 10 instead of 4.
    auto log = LogOf({
        {42, 3.9, r - 1}, {7, 3.2, r - 1},   // draw: both truncate to 3
        {42, 10, r - 2},  {8, 9, r - 2},     // win
        {42, 5, r - 3},   {9, 6, r - 3},     // loss
        {42, 50, r - 4},  {-2, 0, r - 4},    // no opponent that round
        {42, 50, r},      {10, 1, r},        // the round still running
    });
    Reply(*log);
    EXPECT_EQ(player->GetLadderScore(), 1 + 3 + 0);
    ASSERT_NE(player->GetMatchLog(r - 2), nullptr);
    // The opponent's row is matched by round: round r - 2 pairs user 42 with user 8.
    EXPECT_EQ(player->GetMatchLog(r - 2)->GetOppLog()->GetCheckUserID(), 8);
    EXPECT_EQ(player->GetMatchLog(r - 9), nullptr);

    OwnInfo(0);  // not signed up: no score whatever the log says
    EXPECT_EQ(player->GetLadderScore(), 0);
    EXPECT_EQ(player->getAutoSignUpState(), 0);
    EXPECT_TRUE(box()->GetStack().empty()) << "ladder information opens and closes no box";
}

// The rows arrive with rounds 5, 6, 7 and are listed as 7, 6, 5. Round 7 has only the player's own
// row, so it still gets a log, but one without an opponent.
TEST_F(LadderToplistTest, LogRoundsComeNewestNamedFirst) {
    auto log = LogOf({{42, 1, 5}, {7, 1, 5}, {42, 1, 6}, {8, 1, 6}, {42, 1, 7}});
    Reply(*log);
    std::vector<int> rounds;
    for (LadderLog* l : player->GetMatchLogVec()) rounds.push_back(l->GetMyLog()->GetRoundID());
    EXPECT_EQ(rounds, (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(player->GetMatchLog(7)->GetOppLog(), nullptr);
    // A new reply replaces the logs.
    auto next = LogOf({{42, 1, 9}});
    Reply(*next);
    ASSERT_EQ(player->GetMatchLogVec().size(), 1u);
    EXPECT_EQ(player->GetMatchLog(5), nullptr);
}

TEST_F(LadderToplistTest, SignUpAndClassUpgrade) {
    panel->OnShowLadder();
    (void)Sent();  // the page asks for the own ladder information
    // Starts from not signed up, so that the IsJoin of 1 checked below can only come from the
    // sign-up reply.
    OwnInfo(0);
    player->ReqFGSignUpLadderMatch();
    CGFGSignUpLadderMatchReq signUp;
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(signUp)});
    CGFGSignUpLadderMatchRes ok;
    Reply(ok);
    EXPECT_TRUE(Shows("报名参加天梯赛成功."));
    EXPECT_EQ(player->GetPlayerLadderInfo(42)->GetIsJoin(), 1);
    EXPECT_FALSE(Ui(&MainPanel::GetLadderMatch)->IsShow()) << "not in this round before: the page closes";
    CloseBoxes();

    // The second call comes before any reply, while the first request is still pending, and must
    // send nothing.
    player->ReqLadderClassUpgrade(1);
    player->ReqLadderClassUpgrade(1);
    CGLadderClassUpgradeReq upgrade;
    upgrade.SetCoinType(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(upgrade)}) << "two clicks, one request";
    // No class is set in this reply; the player's record itself goes up one step, from 3 to 4.
    CGLadderClassUpgradeRes done;
    Reply(done);
    EXPECT_EQ(player->GetPlayerLadderInfo(42)->GetMatchClass(), 4);
    player->ReqLadderClassUpgrade(0);
    EXPECT_EQ(Sent().size(), 1u) << "free again after the reply";
    // A refusal must leave the class at 4, where the earlier upgrade put it.
    CGLadderClassUpgradeRes refused;
    refused.SetRes(777);
    Reply(refused);
    EXPECT_EQ(player->GetPlayerLadderInfo(42)->GetMatchClass(), 4);
}

// The asked state is taken over at once and undone only if the reply carries an error. For {0, 1,
// 9, 0} the state goes 0, then 1 with the request, then back to 0 on result 9; with result 0 it
// stays at 1.
TEST_F(LadderToplistTest, ARefusedAutoSignUpTurnsBack) {
    struct Case {
        int before, asked, res, after;
    } cases[] = {{0, 1, 0, 1}, {0, 1, 9, 0}, {1, 0, 9, 1}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + "->" + std::to_string(c.asked) + " res " + std::to_string(c.res));
        // A refused case leaves its failure box open, and an accepted case expects an empty stack,
        // so each case starts by closing boxes.
        CloseBoxes();
        engine::MenuItemToggle* toggle = Ui(&MainPanel::GetLadderMatch)->GetAutoSignToggle();
        ASSERT_NE(toggle, nullptr);
        // The request below is made directly, without a tap on the toggle. The toggle has
        // therefore not moved yet, and the flip that follows a refusal shows up as a change from
        // this index.
        const unsigned shown = toggle->getSelectedIndex();
        player->setAutoSignUpState(c.before);
        player->ReqAutoSignUp(c.asked);
        EXPECT_EQ(player->getAutoSignUpState(), c.asked);
        CGAutoSignUpReq req;
        req.SetIsAutoSign(static_cast<short>(c.asked));
        EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
        CGAutoSignUpRes res;
        res.SetRes(static_cast<short>(c.res));
        Reply(res);
        EXPECT_EQ(player->getAutoSignUpState(), c.after);
        if (c.res != 0) {
            EXPECT_TRUE(Shows("设置自动报名状态失败，请稍后再试。"));
            EXPECT_NE(toggle->getSelectedIndex(), shown) << "the box shows the old state again";
        } else {
            EXPECT_TRUE(box()->GetStack().empty());
            EXPECT_EQ(toggle->getSelectedIndex(), shown);
        }
    }
}

// ---- toplists ---------------------------------------------------------------------------------

std::unique_ptr<CGWeeklyCashToplistRes> CashRows(const std::vector<std::pair<int, int>>& rankAndPlayer) {
    // Each pair is a rank and a player id, so {3, 13} puts player 13 at rank 3. Ranks are passed
    // on unchecked, which lets a test send ones outside the list.
    std::unique_ptr<CGWeeklyCashToplistRes> res(new CGWeeklyCashToplistRes());
    auto** list = new CGWeeklyCashToplistElement*[rankAndPlayer.size()];
    for (size_t i = 0; i < rankAndPlayer.size(); ++i) {
        list[i] = new CGWeeklyCashToplistElement();
        list[i]->SetWeekRank(static_cast<short>(rankAndPlayer[i].first));
        list[i]->SetPlayerID(rankAndPlayer[i].second);
    }
    res->SetPWeeklyCashToplist(list);
    res->SetWeeklyCashToplistLen(static_cast<int>(rankAndPlayer.size()));
    return res;
}

// Returns the player id at a rank counted from 1, which sits in slot rank - 1, or -1 for an empty
// slot. The cache must already have its slots, and the cast holds only for weekly cash rows.
int PlayerAt(std::vector<TopListData*>& cache, int rank) {
    TopListData* item = cache[rank - 1];
    return item == nullptr ? -1 : static_cast<CGWeeklyCashToplistElement*>(item->GetData())->GetPlayerID();
}

TEST_F(LadderToplistTest, ToplistRowsGoToTheirRankSlots) {
    auto early = CashRows({{3, 1}});
    Reply(*early);
    EXPECT_TRUE(player->GetWeeklyCashToplist().empty()) << "a reply nobody asked for is not stored";

    // A negative page is sent as page 0. The request alone gives the cache its 100 slots, before
    // any reply arrives.
    player->ReqWeeklyCashToplist(-4);
    CGWeeklyCashToplistReq req;
    req.SetPage(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
    ASSERT_EQ(player->GetWeeklyCashToplist().size(), 100u);
    // Ranks 0 and 101 lie just outside 1 to 100 and must be dropped; rank 100 is the last valid
    // one and goes to slot 99.
    auto first = CashRows({{1, 11}, {3, 13}, {0, 99}, {101, 98}, {100, 20}});
    Reply(*first);
    // Asked again because a reply is stored only when a request is pending. The second reply is
    // merged into the first: rank 1 keeps player 11, rank 3 changes from 13 to 33 and rank 4 is
    // filled.
    player->ReqWeeklyCashToplist(1);
    auto second = CashRows({{3, 33}, {4, 14}});
    Reply(*second);

    std::vector<TopListData*>& cache = player->GetWeeklyCashToplist();
    ASSERT_EQ(cache.size(), 100u);
    EXPECT_EQ(PlayerAt(cache, 1), 11);
    EXPECT_EQ(PlayerAt(cache, 3), 33) << "the later row of rank 3";
    EXPECT_EQ(PlayerAt(cache, 4), 14);
    EXPECT_EQ(PlayerAt(cache, 100), 20);
    EXPECT_EQ(PlayerAt(cache, 2), -1);
    EXPECT_EQ(cache[2]->GetFlag(), TLDFLAG_WEEKLY_CASH_TOPLIST);
    EXPECT_TRUE(player->GetWeeklyIncomeToplist().empty()) << "the other caches are untouched";
    EXPECT_TRUE(box()->GetStack().empty());

    player->clearTopListCache();
    EXPECT_TRUE(player->GetWeeklyCashToplist().empty());
}

TEST_F(LadderToplistTest, EachToplistHasItsRequestAndCache) {
    using Cache = std::vector<TopListData*>&;
    // Ties a request call to the cache it should fill and to the message id it should send. The
    // cache is returned by reference, so its size is read from the player's own vector.
    struct Case {
        std::function<void(GamePlayer&)> ask;
        std::function<Cache(GamePlayer&)> cache;
        int id;
    } cases[] = {
        {[](GamePlayer& p) { p.ReqWeeklyIncomeToplist(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyIncomeToplist(); }, CG_WEEKLY_INCOME_TOPLIST_REQ},
        {[](GamePlayer& p) { p.ReqWeeklyIncomePerDepartToplist(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyIncomeSingleDepartToplist(); },
         CG_WEEKLY_INCOME_PER_DEPART_TOPLIST_REQ},
        {[](GamePlayer& p) { p.ReqWeeklyCashToplist(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyCashToplist(); }, CG_WEEKLY_CASH_TOPLIST_REQ},
        {[](GamePlayer& p) { p.ReqWeeklyIncomeToplistBeginner(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyIncomeToplistBeginner(); },
         CG_WEEKLY_INCOME_TOPLIST_BEGINNER_REQ},
        {[](GamePlayer& p) { p.ReqWeeklyIncomePerDepartToplistBeginner(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyIncomeSingleDepartToplistBeginner(); },
         CG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER_REQ},
        {[](GamePlayer& p) { p.ReqWeeklyCashToplistBeginner(2); },
         [](GamePlayer& p) -> Cache { return p.GetWeeklyCashToplistBeginner(); },
         CG_WEEKLY_CASH_TOPLIST_BEGINNER_REQ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CloseBoxes();
        c.ask(*player);
        std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // The id is in bytes 2 and 3, high byte first. The casts to unsigned char keep a byte of
        // 0x80 or more from turning negative where char is signed.
        EXPECT_EQ((static_cast<unsigned char>(sent[0][2]) << 8) | static_cast<unsigned char>(sent[0][3]), c.id);
        // The body is page 2 as two bytes, high byte first. The length is given explicitly because
        // the text starts with a zero byte, which would otherwise end it at once.
        EXPECT_EQ(sent[0].substr(4), std::string("\x00\x02", 2));
        EXPECT_EQ(c.cache(*player).size(), 100u);
    }
    // The pending requests go with the player in TearDown; take them here.
    for (const char* key : {"WeeklyIncomeToplistReq", "WeeklyIncomePerDepartToplistReq", "WeeklyCashToplistReq",
                            "WeeklyIncomeToplistBeginnerReq", "WeeklyIncomePerDepartToplistBeginnerReq",
                            "WeeklyCashToplistBeginnerReq"}) {
        // No reply is sent in this test, so all six requests are still pending. Taking one by its
        // key passes it to the caller, which must delete it.
        delete static_cast<MsgBean*>(player->__rReq(key));
    }
}

// There is no standing until the first notice arrives. A later notice replaces the one before, so
// rank 4 is kept and not 5.
TEST_F(LadderToplistTest, TheOwnStandingIsKept) {
    EXPECT_EQ(player->GetTopListSelfNotice(), nullptr);
    CGTopListSelfNotice notice;
    notice.SetCashRank(5);
    Reply(notice);
    notice.SetCashRank(4);
    Reply(notice);
    ASSERT_NE(player->GetTopListSelfNotice(), nullptr);
    EXPECT_EQ(player->GetTopListSelfNotice()->GetCashRank(), 4);
}

}  // namespace
