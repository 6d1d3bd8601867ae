// The daily city and the celebrations through the real GamePlayer on a
// loopback game connection: scores by steps, claims, party notices, the
// celebration points and the fame amount.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "ui/compete/DailyCityPanel.h"
#include "zel/control/MyLabelTTF.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::SocialFixture;

namespace {

// The array and its elements are made with new and not freed here; the notice gets the raw pointer
// and the length, which have to agree. An empty member list gives length 0.
void FillParty(CGDailyCityNotice& n, bool second, const std::vector<std::pair<int, int>>& members) {
    auto** list = new CGDailyCityPlayerListElement*[members.size()];
    for (size_t i = 0; i < members.size(); ++i) {
        list[i] = new CGDailyCityPlayerListElement();
        list[i]->SetPlayerID(members[i].first);
        list[i]->SetNum(static_cast<short>(members[i].second));
    }
    if (second) {
        n.SetPList2(list);
        n.SetList2Len(static_cast<int>(members.size()));
    } else {
        n.SetPList(list);
        n.SetListLen(static_cast<int>(members.size()));
    }
}

class DailyCityCelebrationTest : public SocialFixture {
protected:
    DailyNewsData* news() { return player->getDailyNewsData(); }

    // Sends one party notice with fixed stations and stage counts, so the tests can tell where a
    // value came from: station 11 and count 1 belong to kind 1, stations 21 and 22 and count 2 to
    // kind 2. Members are pairs of player id and transported amount.
    void Party(int kind, const std::vector<std::pair<int, int>>& home, const std::vector<std::pair<int, int>>& away) {
        CGDailyCityNotice n;
        n.SetDctype(static_cast<unsigned char>(kind));
        n.SetStationID(11);
        n.SetStationID21(21);
        n.SetStationID22(22);
        n.SetAwardnum1(1);
        n.SetAwardnum2(2);
        FillParty(n, false, home);
        FillParty(n, true, away);
        Reply(n);
    }
};

TEST_F(DailyCityCelebrationTest, ScoresFollowTheSteps) {
    struct Case {
        // The pairs sit on both sides of a step: 299 of kind 1 still scores 10, 300 scores 20.
        // Kind 2 has its own steps, where 50 is already worth 5, and kind 3 scores nothing even
        // for 500.
        int amount, kind, score;
    } cases[] = {{0, 1, 0},   {99, 1, 0},    {100, 1, 10}, {299, 1, 10}, {300, 1, 20},
                 {599, 1, 20}, {1000, 1, 50}, {49, 2, 0},   {50, 2, 5},   {500, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " of kind " + std::to_string(c.kind));
        EXPECT_EQ(DailyNewsData::calcDailyScore(c.amount, c.kind), c.score);
    }
}

TEST_F(DailyCityCelebrationTest, AClaimNeedsTheOwnScoreAndTheFirstStage) {
    // Stages at 200 and 500 points; 1000 transported scores 50, 0 scores 0.
    struct Case {
        // Id 42 is the player's own; the other ids are teammates.
        std::vector<std::pair<int, int>> party;
        bool can;
    } cases[] = {
        {{{42, 0}, {7, 1000}, {8, 1000}, {9, 1000}, {10, 1000}}, false},  // 200, none of it the player's
        {{{42, 1000}, {7, 1000}, {8, 1000}, {9, 1000}}, true},            // 200
        {{{42, 1000}, {7, 1000}, {8, 1000}}, false},                      // 150
        {{{7, 1000}, {8, 1000}, {9, 1000}, {10, 1000}}, false},           // the player is not in it
    };
    for (const Case& c : cases) {
        // The rows share one DailyNewsData, so each notice has to replace the party before it. If
        // member 9 of the second row stayed, the third would total 200 instead of 150 and allow a
        // claim.
        Party(1, c.party, {});
        EXPECT_EQ(news()->canGetAward(1), c.can) << news()->getTotalPoint(1);
    }
    // The last row left a party without the player, so a known one is filed again for the checks
    // below: three members at 50 points each make 150.
    Party(1, {{42, 1000}, {7, 1000}, {8, 1000}}, {});
    EXPECT_FALSE(news()->canGetAward(3)) << "a kind without stages";
    EXPECT_EQ(news()->getTotalPoint(1), 150);
    std::vector<int> mates;
    news()->getTeammate(mates, 1);
    // The player's own id 42 is left out, and the others keep the order of the notice.
    EXPECT_EQ(mates, (std::vector<int>{7, 8}));
    EXPECT_EQ(news()->getProgress(8, 1), 1000);
    // Member 9 belonged to an earlier party, and an id that is not in the current one reads as 0.
    EXPECT_EQ(news()->getProgress(9, 1), 0);
}

TEST_F(DailyCityCelebrationTest, PartyNoticesByKindAndStationChanges) {
    // Kind 0 fills both kinds at once: the first list becomes the party of kind 1, the second that
    // of kind 2.
    Party(0, {{42, 300}}, {{42, 50}, {5, 60}});
    EXPECT_EQ(news()->getStationId(1, 0), 11);
    EXPECT_EQ(news()->getStationId(2, 0), 21);
    EXPECT_EQ(news()->getStationId(2, 1), 22);
    // The stage count decides: kind 2 stands at 2, so its stage 2 is taken, while kind 1 stands at
    // 1, so its stage 2 is still open.
    EXPECT_TRUE(news()->isAwardGetted(2, 2));
    EXPECT_FALSE(news()->isAwardGetted(1, 2));

    CGDailyCityNotice away;
    away.SetDctype(2);
    // Station 99, count 5 and member 1 are decoys in the kind 1 fields. The checks after the reply
    // would find them if a notice of kind 2 wrote to kind 1.
    away.SetStationID(99);
    away.SetStationID21(31);
    away.SetAwardnum1(5);
    FillParty(away, false, {{1, 1}});
    FillParty(away, true, {{6, 70}});
    Reply(away);
    EXPECT_EQ(news()->getStationId(1, 0), 11) << "kind 2 leaves kind 1 alone";
    EXPECT_EQ(news()->GetAwardNum(1), 1);
    EXPECT_EQ(news()->getProgress(42, 1), 300);
    EXPECT_EQ(news()->getProgress(6, 2), 70);
    EXPECT_EQ(news()->getStationId(2, 0), 31);

    CGDailyCityStationChgNotice chg;
    chg.SetStationId(12);
    chg.SetStationID21(41);
    chg.SetStationID22(42);
    Reply(chg);
    EXPECT_TRUE(news()->GetMembers(1).empty());
    EXPECT_TRUE(news()->GetMembers(2).empty());
    EXPECT_EQ(news()->getStationId(1, 0), 12);
    EXPECT_EQ(news()->getStationId(2, 1), 42);
    EXPECT_EQ(news()->GetAwardNum(1), 1) << "the stages taken stay";
    // The kind 2 notice above did not set its second stage count, and that replaced the 2 from the
    // first notice.
    EXPECT_EQ(news()->GetAwardNum(2), 0);
}

TEST_F(DailyCityCelebrationTest, ACountNoticeUpdatesTheMemberItNames) {
    Party(1, {{7, 10}, {42, 20}, {8, 30}}, {});
    // The panel is opened before the counts arrive, so the last check can tell that a notice
    // redraws it.
    panel->onShowDailyCity();
    // The rows build on each other, so after holds all changes so far in the order 7, 42, 8.
    // Player 9 is not in the party, and kinds 2, 0 and 3 must not touch the counts of kind 1.
    struct Case {
        int player, kind, num;
        std::vector<int> after;
    } cases[] = {{7, 1, 11, {11, 20, 30}}, {42, 1, 21, {11, 21, 30}}, {8, 1, 31, {11, 21, 31}},
                 {9, 1, 99, {11, 21, 31}}, {7, 2, 99, {11, 21, 31}}, {7, 0, 99, {11, 21, 31}},
                 {7, 3, 99, {11, 21, 31}}};
    for (const Case& c : cases) {
        CGDailyCityNumNotice n;
        n.SetPlayerId(c.player);
        n.SetDctype(static_cast<unsigned char>(c.kind));
        n.SetNum(static_cast<short>(c.num));
        Reply(n);
        std::vector<int> nums;
        for (int id : {7, 42, 8}) nums.push_back(news()->getProgress(id, 1));
        EXPECT_EQ(nums, c.after) << c.player;
    }
    ASSERT_NE(Ui(&MainPanel::getDailyCityPanel), nullptr);
    // The label shows the player's own 21, not the party's sum of 63.
    EXPECT_STREQ(Ui(&MainPanel::getDailyCityPanel)->GetProgressLabel()->GetString(), "已运输21个")
        << "the open panel redraws";
}

TEST_F(DailyCityCelebrationTest, InvitesAndClaimsWaitForTheirReply) {
    news()->reqDailyInvite(7, 1);
    news()->reqDailyInvite(8, 1);
    CGDailyCityInviteReq invite;
    invite.SetPlayerID(7);
    invite.SetDctype(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(invite)}) << "the second invitation sends nothing";
    CGDailyCityInviteRes sent;
    Answer(sent);
    Frame();
    EXPECT_EQ(HudTexts().front(), "发送邀请成功");

    Party(1, {{42, 600}}, {});
    news()->reqGetDailyCityAward(1);
    CGGetDailyCityAwardRes claimed;
    // The reply carries the new stage count, which replaces the 1 that Party filed and so marks
    // stage 2 as taken.
    claimed.SetAwardnum(2);
    Reply(claimed);
    EXPECT_EQ(news()->GetAwardNum(1), 2);
    EXPECT_TRUE(news()->isAwardGetted(1, 2));
    EXPECT_TRUE(box()->GetStack().empty());
    (void)Sent();
}

TEST_F(DailyCityCelebrationTest, CelebrationPointsAndFame) {
    struct Case {
        int index;
        double point;
        int64_t fame;
    } cases[] = {{3, 50.0, 0}, {4, 12.9, 12}, {2, 99.0, 12}, {4, 7.0, 7}};
    for (const Case& c : cases) {
        CGCelebrationPointNotice n;
        n.SetIndex(static_cast<short>(c.index));
        n.SetCurPoint(c.point);
        Reply(n);
        EXPECT_EQ(player->GetFameNum(), c.fame) << c.index << " " << c.point;
    }

    player->ReqGetWorldCelebrationPoint();
    player->ReqGetWorldCelebrationPoint();  // sent even while pending
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(box()->GetStack().empty());
    CGGetWorldCelebrationPointRes points;
    points.SetPoint0(1.5);
    points.SetPoint4(4.5);
    Reply(points);
    Reply(points);  // applied whether or not anybody waits
    EXPECT_DOUBLE_EQ(player->GetWorldCelebrationPoint(0), 1.5);
    EXPECT_DOUBLE_EQ(player->GetWorldCelebrationPoint(4), 4.5);
    EXPECT_DOUBLE_EQ(player->GetWorldCelebrationPoint(5), 0.0);
    EXPECT_EQ(player->PendingCount(), 0u);

    CGWordNumNotice words;
    words.SetNum3(9);
    Reply(words);
    ASSERT_NE(player->GetWordNumNotice(), nullptr);
    EXPECT_EQ(player->GetWordNumNotice()->GetNum3(), 9);
}

TEST_F(DailyCityCelebrationTest, CelebrationPurchasesCarryAndKeepTheLockCode) {
    player->SetRememberedLockCode(4321);
    // The score and the purchase count are read from this panel further down, so it has to be open
    // before the reply comes.
    panel->ShowWorldCelebrationPanel();
    (void)Sent();  // the opening asks the points and the ladder-points shop
    player->reqBuyCeleGoods(3);
    // This purchase is dropped because the one for goods 3 still waits, so a single frame goes
    // out.
    player->reqBuyCeleGoods(4);
    CGBuyCeleGoodsReq req;
    req.SetGoodsId(3);
    req.SetKeyCode(4321);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
    CGBuyCeleGoodsRes ok;
    // The panel holds whole points, so 88.8 shows as 88.
    ok.SetScore(88.8);
    Reply(ok);
    ASSERT_NE(Ui(&MainPanel::GetWorldCelebrationPanel), nullptr);
    EXPECT_EQ(Ui(&MainPanel::GetWorldCelebrationPanel)->getCeleScore(), 88);
    // The reply as built here names no goods; the count goes to goods 3, the one asked for.
    EXPECT_EQ(Ui(&MainPanel::GetWorldCelebrationPanel)->getCeleBuyNum(3), 1);
    EXPECT_EQ(player->GetRememberedLockCode(), 4321);

    player->reqBuyWorldCeleGoods(5);
    CGBuyWorldCeleGoodsRes wrong;
    wrong.SetRes(777);
    Reply(wrong);
    // A refused purchase must not clear the remembered code either, although it does open a
    // message box.
    EXPECT_EQ(player->GetRememberedLockCode(), 4321);
    EXPECT_FALSE(box()->GetStack().empty());
    (void)Sent();
}

}  // namespace
