// Fight groups through the real GamePlayer on a loopback game connection:
// the season clock, pages, members joining and leaving, the honour shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupTopListPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::SocialFixture;

namespace {

class FightGroupTest : public SocialFixture {
protected:
    // The manager is asked for on each call and not kept, because leaving or a dismissal resets
    // what the player holds.
    FightGroupMgr* groups() { return player->GetFightGroupMgr(); }

    // The first id is also the leader, and 0 marks a free place.
    void Group(int p1, int p2, int p3, int myScore = 100) {
        CGFightGroupInfoNotice notice;
        notice.SetLeaderID(p1);
        notice.SetPlayerID1(p1);
        notice.SetPlayerID2(p2);
        notice.SetPlayerID3(p3);
        notice.SetMyScore(static_cast<short>(myScore));
        Reply(notice);
    }

    // An empty vector means that no group is held, which differs from a group with free places,
    // where the zeros stay in.
    std::vector<int> Members() {
        CGFightGroupInfoNotice* info = groups()->getFightGroupInfoNotice();
        if (info == nullptr) return {};
        return {info->GetPlayerID1(), info->GetPlayerID2(), info->GetPlayerID3()};
    }
};

TEST_F(FightGroupTest, InfoReplySetsTheSeasonClock) {
    struct Case {
        int srData, season, round;
    } cases[] = {{1207, 12, 7}, {99, 0, 99}, {100, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srData);
        // Asking again on each pass works only because the reply before it ended the wait.
        player->reqFightGroupInfo();
        CGFightGroupInfoReq req;
        EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
        EXPECT_TRUE(Shows("请稍后……"));
        CGFightGroupInfoRes res;
        res.SetSrData(c.srData);
        res.SetStartTm(1000.0);
        Reply(res);
        EXPECT_EQ(groups()->getSeason(), c.season);
        EXPECT_EQ(groups()->getRound(), c.round);
        // The start time does not come back as sent: an offset is added, which makes 7201000 out
        // of 1000.
        EXPECT_EQ(groups()->getStartTm(), 1000 + 7200000);
        ASSERT_NE(Ui(&MainPanel::getFightGroupPanel), nullptr);
        EXPECT_TRUE(Ui(&MainPanel::getFightGroupPanel)->isVisible());
        EXPECT_TRUE(box()->GetStack().empty());
    }
    // No group: the held information goes, the ranking opens.
    Group(42, 0, 0);
    panel->OnHideFightGroupPanel();
    player->reqFightGroupInfo();
    CGFightGroupInfoRes none;
    none.SetRes(1);
    Reply(none);
    EXPECT_EQ(groups()->getFightGroupInfoNotice(), nullptr);
    ASSERT_NE(Ui(&MainPanel::getFightGroupTopListPanel), nullptr);
    EXPECT_TRUE(Ui(&MainPanel::getFightGroupTopListPanel)->isVisible());
    (void)Sent();
}

TEST_F(FightGroupTest, PagesStayWithinTheirBounds) {
    // Before any reply there is already one page, so the page number has a valid range from the
    // start.
    EXPECT_EQ(groups()->getTopListMaxPage(), 1);
    player->reqFightGroupGetList(1);
    player->reqFightGroupGetList(2);
    CGFightGroupGetListReq req;
    req.SetPage(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)}) << "one at a time";
    CGFightGroupGetListRes page;
    page.SetAllNumber(7);
    Reply(page);
    EXPECT_EQ(groups()->getTopListMaxPage(), 3);
    // These getters move the page as well as return it, so the order of the calls counts: 1 stays
    // 1, then 2, 3, and 3 again at the end.
    EXPECT_EQ(groups()->getTopListPerPage(), 1) << "previous on page 1 stays";
    EXPECT_EQ(groups()->getTopListNextPage(), 2);
    EXPECT_EQ(groups()->getTopListNextPage(), 3);
    EXPECT_EQ(groups()->getTopListNextPage(), 3) << "next on the last page stays";
    groups()->resetTopListPage();
    EXPECT_EQ(groups()->getTopListPage(), 1);
    EXPECT_FALSE(groups()->haveTopListData());

    // Opponents: one record per page, never page 0.
    player->reqFightGroupOpp(1);
    CGFightGroupOppRes opp;
    opp.SetAllNumber(2);
    opp.SetRes(777);  // a refused reply is kept and drawn too
    Reply(opp);
    EXPECT_TRUE(groups()->haveOpppData());
    EXPECT_EQ(groups()->getOppMaxPage(), 2);
    std::vector<CGFightGroupOppRes*> shown;
    groups()->getFightGroupOppVec(shown);
    EXPECT_TRUE(shown.empty()) << "nothing to list from a refused reply";
    // Called twice, so a page that had slipped below 1 would show; the next call then leads to 2,
    // which proves that the page stayed at 1.
    EXPECT_EQ(groups()->getOppPerPage(), 1);
    EXPECT_EQ(groups()->getOppPerPage(), 1);
    EXPECT_EQ(groups()->getOppNextPage(), 2);
    EXPECT_EQ(groups()->getOppNextPage(), 2);
    (void)Sent();
}

TEST_F(FightGroupTest, MemberPlacesOnJoinAndLeave) {
    // A is the player's own id and, being first, the leader.
    const int A = 42, B = 7, C = 8, D = 9;
    Group(A, B, C);
    EXPECT_TRUE(groups()->getIsLeader());
    CGFightGroupLeaveNotice leave;
    leave.SetLeavePlayer(B);
    Reply(leave);
    EXPECT_TRUE(Shows("(公司:7)离开了战队"));
    // C moves up from the third place to the second, so the free place is at the end.
    EXPECT_EQ(Members(), (std::vector<int>{A, C, 0}));
    CGFightGroupJoinNotice join;
    join.SetJoinPlayer(D);
    Reply(join);
    EXPECT_TRUE(Shows("(公司:9)加入了战队"));
    // The newcomer takes the free place and the others keep theirs.
    EXPECT_EQ(Members(), (std::vector<int>{A, C, D}));
    join.SetJoinPlayer(C);  // already in: stays where it is
    Reply(join);
    EXPECT_EQ(Members(), (std::vector<int>{A, C, D}));
    leave.SetLeavePlayer(D);
    Reply(leave);
    EXPECT_EQ(Members(), (std::vector<int>{A, C, 0}));
    leave.SetLeavePlayer(C);
    Reply(leave);
    EXPECT_EQ(Members(), (std::vector<int>{A, 0, 0}));
    // The earlier notices left their boxes open, and these would spoil the check for an empty
    // stack.
    CloseBoxes();
    join.SetJoinPlayer(A);  // the player's own join shows nothing
    Reply(join);
    EXPECT_TRUE(box()->GetStack().empty());
}

TEST_F(FightGroupTest, LeavingOrDismissalReplacesTheManager) {
    Group(7, 42, 0);
    // This gives the manager something to lose, so the 0 further down shows that the old counts
    // are gone.
    groups()->addBuyCount(5);
    CGFightGroupLeaveNotice leave;
    leave.SetLeavePlayer(42);
    Reply(leave);
    EXPECT_TRUE(Shows("您离开了战队"));
    EXPECT_EQ(groups()->getFightGroupInfoNotice(), nullptr);
    EXPECT_EQ(groups()->getBuyCount(5), 0) << "counts start afresh";

    // The group has to be filed again, as otherwise the dismissal would find nothing to drop.
    Group(7, 42, 0);
    CGFightGroupDismissNotice dismiss;
    Reply(dismiss);
    EXPECT_TRUE(Shows("战队已经解散"));
    EXPECT_EQ(groups()->getFightGroupInfoNotice(), nullptr);
    EXPECT_FALSE(Open(&MainPanel::getFightGroupPanel));

    // Others leaving while no group is held only show their text.
    CloseBoxes();
    // The notice object is used again with another id; with no group held there are no places to
    // clear.
    leave.SetLeavePlayer(3);
    Reply(leave);
    EXPECT_TRUE(Shows("(公司:3)离开了战队"));
}

TEST_F(FightGroupTest, TheHonourShop) {
    Group(42, 0, 0, 100);
    player->reqFightGroupBuyLog();
    CGFightGroupBuyLogRes log;
    auto** list = new CGFightGroupBuyLogElement*[3];
    // Goods 5 is listed twice, and the later 4 replaces the 2 instead of adding up to 6.
    const int goods[3][2] = {{5, 2}, {6, 1}, {5, 4}};
    for (int i = 0; i < 3; ++i) {
        list[i] = new CGFightGroupBuyLogElement();
        list[i]->SetGoodsID(static_cast<short>(goods[i][0]));
        list[i]->SetNum(static_cast<unsigned char>(goods[i][1]));
    }
    log.SetPList(list);
    log.SetListLen(3);
    Reply(log);
    EXPECT_EQ(groups()->getBuyCount(5), 4) << "the later count of a good named twice";
    EXPECT_EQ(groups()->getBuyCount(6), 1);
    EXPECT_EQ(groups()->getBuyCount(7), 0);

    player->reqFightGroupBuy(5);
    // Dropped while the purchase of goods 5 waits, so the reply below counts for 5 alone: its
    // count goes from 4 to 5 and that of goods 6 stays 1.
    player->reqFightGroupBuy(6);
    (void)Sent();
    CGFightGroupBuyRes ok;
    Reply(ok);
    EXPECT_EQ(groups()->getFightGroupInfoNotice()->GetMyScore(), 70) << "100 - the price 30";
    EXPECT_EQ(groups()->getBuyCount(5), 5);
    // With no row there is no price to take off, so the score stays 70, yet the purchase itself is
    // still counted.
    player->reqFightGroupBuy(99);  // not in the shop table
    Reply(ok);
    EXPECT_EQ(groups()->getFightGroupInfoNotice()->GetMyScore(), 70);
    EXPECT_EQ(groups()->getBuyCount(99), 1);
    player->reqFightGroupBuy(6);
    CGFightGroupBuyRes refused;
    refused.SetRes(777);
    Reply(refused);
    // A refusal leaves the count at the 1 from the log.
    EXPECT_EQ(groups()->getBuyCount(6), 1);
    (void)Sent();
}

TEST_F(FightGroupTest, InvitationsQueueInTheMessageBoxes) {
    CGFightGroupInviteNotice invite;
    invite.SetWhoInvite(15);
    Reply(invite);
    invite.SetWhoInvite(16);
    Reply(invite);
    Reply(invite);
    // Inviter 15 is on screen and not part of the queue, which holds just 16.
    EXPECT_EQ(box()->GetCurFightGroupInviter(), 15);
    EXPECT_EQ(box()->GetFightGroupQueueSize(), 1u) << "a duplicate inviter is ignored";
}

}  // namespace
