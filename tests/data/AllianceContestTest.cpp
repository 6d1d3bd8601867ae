// Alliance contests, store, donations and tasks through the real GamePlayer
// on a loopback game connection: the league log and the own matches, bets,
// the city-contest guard and assistance requests, donations, the task event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/GamePlayer.h"
#include "scene/ChinaMap.h"
#include "scene/Station.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceLogPanel.h"
#include "ui/alliance/AllianceMatchMyPanel.h"
#include "ui/alliance/AllianceStationFightSendAwardPanel.h"
#include "zel/control/MyLabelTTF.h"
#include "ui/alliance/AllianceTaskPanel.h"
#include "ui/common/TabGroup.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::SocialFixture;

namespace {

// The text expected in the box for error 777. ErrorsGoToTheErrorTable compares it with what a
// refused invitation shows.
const char kError777[] = "777 a\n777 b\n777 c";

// One side's account of a match. The same match can arrive twice, once from each alliance, with
// allied and opp swapped and isLeft telling which side is speaking.
struct Elem_t {
    int allied, opp, round, leader;
    const char* name;
    int isLeft, result;
};

// Builds a log reply whose season and round are the current ones of the league, while each element
// carries the round of its own match. With no elements the list is a zero-length array, and res
// other than 0 stands for a refused request.
std::unique_ptr<CGGetAllianceMatchLogRes> LogOf(int season, int round, const std::vector<Elem_t>& elems, int res = 0) {
    std::unique_ptr<CGGetAllianceMatchLogRes> r(new CGGetAllianceMatchLogRes());
    r->SetSeason(season);
    r->SetRound(round);
    r->SetIsHaveMatch(1);
    r->SetRes(static_cast<short>(res));
    auto** list = new CGAllianceMatchLogElement*[elems.size()];
    for (size_t i = 0; i < elems.size(); ++i) {
        list[i] = new CGAllianceMatchLogElement();
        list[i]->SetAlliedID(elems[i].allied);
        list[i]->SetOppID(elems[i].opp);
        list[i]->SetRound(elems[i].round);
        list[i]->SetLeader(elems[i].leader);
        list[i]->SetAlliedName(elems[i].name);
        list[i]->SetIsLeft(elems[i].isLeft);
        list[i]->SetResult(elems[i].result);
    }
    r->SetPAllList(list);
    r->SetAllListLen(static_cast<int>(elems.size()));
    return r;
}

// The bytes of a log request holding the season and round the client already has; -1 for both asks
// for the whole log.
std::string LogReq(int season, int round) {
    CGGetAllianceMatchLogReq req;
    req.SetSeasonClient(season);
    req.SetRoundClient(round);
    return datatest::Bytes(datatest::GameFrame(req));
}

// Shortcuts to the league data and the alliance window, on top of the connection, player and
// panels that the social fixture provides.
class AllianceContestTest : public SocialFixture {
protected:
    AllianceMatchDataMgr* league() { return player->GetAllianceMatchDataMgr(); }
    AllianceDetailPanel* window() { return Ui(&MainPanel::GetallianceDetailPanel); }

    // Asks for the log and answers with reply.
    void Log(CGGetAllianceMatchLogRes& reply) {
        // The request has to go out before the reply, and its bytes are dropped here so that a
        // later Sent() in the test does not see them.
        player->ReqGetAllianceMatchLog();
        (void)Sent();
        Reply(reply);
    }

    // Rounds of the own matches in stored order, so comparing with a plain vector checks the
    // sorting as well as the membership.
    std::vector<int> MyRounds() {
        std::vector<int> rounds;
        for (AllianceMatchData* m : league()->GetMyAmdVec()) rounds.push_back(m->round);
        return rounds;
    }
};

// ---- the league ------------------------------------------------------------------------

TEST_F(AllianceContestTest, LogRequestsAskForEverythingUntilAReplyIsHeld) {
    // With nothing held yet the request carries -1 and -1. After the good reply for season 3,
    // round 5, the next one carries 3 and 5.
    player->ReqGetAllianceMatchLog();
    EXPECT_EQ(Sent(), std::vector<std::string>{LogReq(-1, -1)});
    // Disabled beforehand, so that finding it enabled afterwards proves the reply did it.
    window()->GetMatchMyButton()->setEnabled(false);
    auto ok = LogOf(3, 5, {});
    Reply(*ok);
    EXPECT_FALSE(league()->GetFreshData());
    EXPECT_TRUE(window()->GetMatchMyButton()->isEnabled()) << "the knock-out tab shows the running league";

    player->ReqGetAllianceMatchLog();
    EXPECT_EQ(Sent(), std::vector<std::string>{LogReq(3, 5)});
    // Result 1 raises the fresh-data flag, which makes the next request ask for everything again
    // although season 3 is still held. Result 7 below leaves the flag down and opens no box.
    auto lost = LogOf(0, 0, {}, 1);
    Reply(*lost);
    EXPECT_TRUE(league()->GetFreshData());
    EXPECT_EQ(league()->GetSeason(), 3) << "a refused reply changes no figures";

    player->ReqGetAllianceMatchLog();
    EXPECT_EQ(Sent(), std::vector<std::string>{LogReq(-1, -1)});
    auto other = LogOf(0, 0, {}, 7);
    Reply(*other);
    EXPECT_FALSE(league()->GetFreshData());
    EXPECT_TRUE(box()->GetStack().empty()) << "other results show nothing";
}

// The two elements describe one match from both sides and must merge into a single record, each
// filling in its own name and leader. Both report 2 for themselves, and the stored result is
// always told from the left, so the right side's 2 is kept as 0.
TEST_F(AllianceContestTest, BothSidesOfAMatchMakeOneRecord) {
    league()->SetMyAllianceID(2);
    auto log = LogOf(1, 3, {{1, 2, 2, 100, "One", 1, 2}, {2, 1, 2, 200, "Two", 0, 2}});
    Log(*log);
    std::vector<AllianceMatchData*> round2 = league()->GetAmdVecByRound(2);
    ASSERT_EQ(round2.size(), 1u);
    AllianceMatchData* m = round2[0];
    EXPECT_EQ(m->leftId, 1);
    EXPECT_EQ(m->rightId, 2);
    EXPECT_EQ(m->leftName, "One");
    EXPECT_EQ(m->rightName, "Two");
    EXPECT_EQ(m->leftLeader, 100);
    EXPECT_EQ(m->rightLeader, 200);
    EXPECT_EQ(m->result, 0) << "the right side's 2 seen from the left";
    EXPECT_EQ(league()->GetMyAllianceRound(), 2) << "the own (right) alliance won round 2";
    EXPECT_EQ(MyRounds(), std::vector<int>{2});
    // A round without matches gives an empty vector.
    EXPECT_TRUE(league()->GetAmdVecByRound(4).empty());
}

// Whether a new own match joins the own list depends on the current round. With current round 4,
// the matches of rounds 2 and 4 join and those of 6 and 8 do not; with 5, all four join.
TEST_F(AllianceContestTest, NewOwnMatchesJoinByTheCurrentRound) {
    struct Case {
        int current;
        std::vector<int> joined;  // of new own matches of rounds 2, 4, 6 (left) and 8 (right)
    } cases[] = {{4, {2, 4}}, {5, {2, 4, 6, 8}}, {0, {8}}, {1, {2, 4, 6, 8}}, {6, {2, 4, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Clearing drops the records of the previous row; otherwise its matches would no longer
        // count as new. The own id is set again after it and before the log arrives, because the
        // log is sorted into own and other matches by that id.
        league()->Clear();
        league()->SetMyAllianceID(9);
        // The elements come in the order 6, 2, 4, 8 to show that the list is sorted. In round 4
        // the own alliance 9 is named only as the opponent, so both ids must be checked, and the
        // match of 7 against 8 in the same round must stay out.
        auto log = LogOf(1, c.current,
                         {{9, 3, 6, 0, "N", 1, 1}, {9, 3, 2, 0, "N", 1, 1}, {4, 9, 4, 0, "F", 1, 1},
                          {9, 5, 8, 0, "N", 0, 1}, {7, 8, 4, 0, "X", 1, 1}});
        Log(*log);
        EXPECT_EQ(MyRounds(), c.joined) << "ordered by round, others' matches left out";
    }
    // A match that did not join when new does not join later.
    league()->Clear();
    league()->SetMyAllianceID(9);
    // Round 6 is beyond the current round 4, so the match is recorded but does not join. The
    // second reply has current round 6, at which a new match of round 6 would have joined, but
    // this one is already known.
    auto first = LogOf(1, 4, {{9, 3, 6, 0, "N", 1, 1}});
    Log(*first);
    auto again = LogOf(1, 6, {{9, 3, 6, 0, "N", 1, 2}});
    Log(*again);
    EXPECT_TRUE(MyRounds().empty());
    EXPECT_EQ(league()->GetAmdVecByRound(6)[0]->result, 2) << "but it is updated";
}

// The reply names the season and round the bet counted for. If both equal the held 2 and 5, the
// open panel adds the 300 itself; if either differs, the panel keeps its figure and the text tells
// the player to reopen it.
TEST_F(AllianceContestTest, BetsAnsweredForAnOldRoundAskToReopen) {
    auto log = LogOf(2, 5, {});
    Log(*log);
    panel->OnShowAllianceMatchMyPanel(nullptr);
    AllianceMatchMyPanel* mine = Ui(&MainPanel::GetAllianceMatchMyPanel);
    ASSERT_NE(mine, nullptr);
    struct Case {
        int season, round;
        const char* text;
        bool panel;
    } cases[] = {{2, 5, "下注成功", true}, {1, 5, "下注成功，请重开此界面查看", false},
                 {2, 4, "下注成功，请重开此界面查看", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CloseBoxes();
        // Read anew for each row, since the matching reply has already raised the figure by 300
        // when the later rows run.
        const double bets = mine->GetMatch()->GetBetsMy();
        player->ReqSetAllianceMatchBets(300);
        CGSetAllianceMatchBetsReq req;
        req.SetBets(300);
        // The amount travels only in the request. The reply gives none, so the 300 added to the
        // panel has to come from what was asked.
        EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
        CGSetAllianceMatchBetsRes res;
        res.SetSeason(c.season);
        res.SetRound(c.round);
        Reply(res);
        EXPECT_TRUE(Shows(c.text));
        EXPECT_EQ(mine->GetMatch()->GetBetsMy(), bets + (c.panel ? 300.0 : 0.0));
    }
}

// ---- city contest, shop, donations -------------------------------------------------------

TEST_F(AllianceContestTest, TheCityContestWindowRefusesOnlyItsSenders) {
    SetClockCst(20, 15, 0);
    player->reqAllianceStoreGoods();
    player->reqAllianceMemberDonate(1);
    player->reqAllianceStationFightMyInfo();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Shows("联盟城市争夺赛正在结算，请在20:30之后操作。"));
    CloseBoxes();
    SetClockCst(20, 15, 0);
    player->ReqGetMyAllianceMatch();
    CGGetMyAllianceMatchReq my;
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(my)});
    CGGetMyAllianceMatchRes res;
    res.SetSeason(2);
    Reply(res);
    EXPECT_TRUE(Open(&MainPanel::GetAllianceMatchMyPanel));
    EXPECT_EQ(Ui(&MainPanel::GetAllianceMatchMyPanel)->GetMatch()->GetSeason(), 2);
}

// Result 4900 is the one row that shows a box and leaves the figures alone. The others, even 777,
// take the activity and count from the reply and show nothing.
TEST_F(AllianceContestTest, MemberDonationRefusalsStillRefreshExcept4900) {
    struct Case {
        int res;
        bool refresh;
        bool error;
    } cases[] = {{0, true, false}, {4900, false, true}, {3, true, false}, {777, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        CloseBoxes();
        // Back to zero for each row: the 70 and 3 from the row before would otherwise make 4900
        // look as if it had refreshed.
        window()->setAllianceActiveAndCount(0, 0);
        player->reqAllianceMemberDonate(2);
        CGAllianceMemberDonateReq req;
        req.SetType(2);
        EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
        CGAllianceMemberDonateRes res;
        res.SetRes(static_cast<short>(c.res));
        res.SetActive(70);
        res.SetAllCount(3);
        Reply(res);
        EXPECT_EQ(window()->GetAllianceActivity(), c.refresh ? 70 : 0);
        EXPECT_EQ(window()->GetDonationsToday(3), c.refresh ? 3 : 0);
        EXPECT_EQ(!box()->GetStack().empty(), c.error);
    }
}

// A sender keeps its request until the reply comes and drops further calls meanwhile, without
// queueing them: good 5 goes out only when asked for again after the first reply.
TEST_F(AllianceContestTest, SendersWaitForTheirReply) {
    player->reqAllianceStoreBuyGood(4);
    player->reqAllianceStoreBuyGood(5);
    CGAllianceStoreBuyGoodReq req;
    req.SetGoodsID(4);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)}) << "the second waits for the first's reply";
    // Taken before the reply, so the comparison does not depend on the figure the window starts
    // with.
    const int honour = window()->GetHonour();
    CGAllianceStoreBuyGoodRes res;
    Reply(res);
    EXPECT_EQ(window()->GetHonour(), honour) << "a good the static data does not know changes nothing";
    player->reqAllianceStoreBuyGood(5);
    req.SetGoodsID(5);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)}) << "the reply freed the sender";
    Reply(res);
    EXPECT_TRUE(box()->GetStack().empty());
}

// While one request is on screen a second is dropped, not queued: South shows nothing until its
// notice comes again. Answering frees the place at once, before the server's reply.
TEST_F(AllianceContestTest, OneAssistanceRequestAtATime) {
    CGAllianceStationFightInviteNotice first;
    first.SetInviter(31);
    first.SetRaName("North");
    CGAllianceStationFightInviteNotice second;
    second.SetInviter(32);
    second.SetRaName("South");
    Reply(first);
    Reply(second);
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Shows("“North”请求与你结盟\n你的联盟将会成为他的协助者。"));
    EXPECT_EQ(player->GetStationFightInvite(), 31);
    window()->GetTabs()->Select(AllianceDetailPanel::kTabCityContest, true);  // the list re-asks only when shown
    CGAllianceStationFightMyInfoReq cities;
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(cities)});
    CGAllianceStationFightMyInfoRes none;
    // Answers the city request, so that it is no longer pending when agreeing asks for the same
    // list again.
    Reply(none);
    Tap("同意");
    CGAllianceStationFightAnswerReq answer;
    answer.SetInviter(31);
    answer.SetIsAgree(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(answer)});
    // The held inviter is cleared as soon as the answer is sent, and 0 means that no request is
    // open.
    EXPECT_EQ(player->GetStationFightInvite(), 0);
    CGAllianceStationFightAnswerRes ok;
    Reply(ok);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(cities)}) << "agreeing re-asks the city list";
    Reply(none);

    // The same notice that was dropped earlier now opens its box, as the held inviter is 0 again.
    Reply(second);  // free again
    Tap("拒绝");
    answer.SetInviter(32);
    answer.SetIsAgree(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(answer)});
    Reply(ok);
    EXPECT_TRUE(Sent().empty()) << "a refusal refreshes nothing";
}

// Handing out an award changes the list on the server side, so a good reply leads to a new award
// request whose answer fills the panel. Result 2 gives the failure text instead.
TEST_F(AllianceContestTest, AwardHandOutAsksTheAwardsAgain) {
    player->reqAllianceStationFightSendAward(2, 77);
    (void)Sent();
    CGAllianceStationFightSendAwardRes ok;
    Reply(ok);
    CGAllianceStationFightAwardReq award;
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(award)});
    CGAllianceStationFightAwardRes list;
    // The list itself is left empty, which is why the label for no awards must be visible below.
    list.SetRes(1);  // 1 shows the panel as 0 does
    Reply(list);
    ASSERT_NE(Ui(&MainPanel::getASFSendAwardPanel), nullptr);
    EXPECT_TRUE(Ui(&MainPanel::getASFSendAwardPanel)->isVisible());
    EXPECT_TRUE(Ui(&MainPanel::getASFSendAwardPanel)->GetNoAwardLabel()->isVisible()) << "the answer reached it";
    player->reqAllianceStationFightSendAward(2, 78);
    CGAllianceStationFightSendAwardRes failed;
    failed.SetRes(2);
    Reply(failed);
    EXPECT_TRUE(Shows("奖励发放失败"));
    (void)Sent();
}

// ---- task event, records, winners' heads --------------------------------------------------

TEST_F(AllianceContestTest, TaskInfoShowsWhyItIsClosed) {
    struct Case {
        int res, open;
        std::vector<std::string> boxes;
        bool panel;
    } cases[] = {{3, 0, {"活动未开始", "活动未开始。"}, false},
                 {0, 0, {"活动未开始。"}, false},
                 {3, 111, {"活动未开始"}, true},
                 {0, 101, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.res) + "/" + std::to_string(c.open));
        CloseBoxes();
        player->reqAllianceTaskInfo();
        (void)Sent();
        CGAllianceTaskInfoRes res;
        res.SetRes(static_cast<short>(c.res));
        res.SetOpenSt(static_cast<short>(c.open));
        Reply(res);
        std::vector<std::string> boxes;
        for (MyMsgBox::BoxInfo_t* entry : box()->GetStack()) {
            // The last text under a box is taken as its message. A box without texts counts as an
            // empty string, so it still shows up as a mismatch.
            std::vector<std::string> texts = datatest::TextsUnder(entry->node);
            boxes.push_back(texts.empty() ? "" : texts.back());
        }
        EXPECT_EQ(boxes, c.boxes);
        AllianceTaskPanel* task = Ui(&MainPanel::getAllianceTaskPanel);
        // Comparing with the open state of this row matters because the panel stays from row to
        // row: the 111 kept from the third row must not pass for the 101 of the fourth.
        EXPECT_EQ(task != nullptr && task->GetInfo() != nullptr &&
                      static_cast<unsigned short>(task->GetInfo()->GetOpenSt()) == c.open,
                  c.panel);
    }
}

// The purchase log for page 2 goes out and shows a wait box, which its reply closes before the log
// reaches the panel. The winners' notice comes unasked and writes the leader ids onto the stations
// of the map.
TEST_F(AllianceContestTest, RecordsAndWinnersNeedNoPendingRequest) {
    panel->OnShowAllianceLogPanel();  // the records ask from their panel
    (void)Sent();
    CloseBoxes();
    player->reqAllianceStoreBuyLog(2);
    CGAllianceStoreBuyLogReq req;
    req.SetPage(2);
    EXPECT_EQ(Sent(), std::vector<std::string>{Frame(req)});
    EXPECT_TRUE(Shows("请稍后……"));
    CGAllianceStoreBuyLogRes res;
    res.SetAllNum(12);
    Reply(res);
    EXPECT_TRUE(box()->GetStack().empty());
    ASSERT_NE(Ui(&MainPanel::getAllianceLogPanel)->GetBuyLog(), nullptr);
    EXPECT_EQ(Ui(&MainPanel::getAllianceLogPanel)->GetBuyLog()->GetAllNum(), 12);

    CGAllianceStationFightWinLastNotice winners;
    auto** list = new CGAllianceStationFightWinLastElement*[2];
    for (int i = 0; i < 2; ++i) {
        list[i] = new CGAllianceStationFightWinLastElement();
        // Leaders 500 and 501 go with stations 20 and 21, so a mixed-up pairing would be noticed.
        list[i]->SetLeaderID(500 + i);
        list[i]->SetStationID(static_cast<short>(20 + i));
    }
    winners.SetPList(list);
    winners.SetListLen(2);
    Reply(winners);
    EXPECT_EQ(map->GetStationByID(20)->GetHeadPlayerId(), 500);
    EXPECT_EQ(map->GetStationByID(21)->GetHeadPlayerId(), 501);
}

// A result without a text of its own is looked up in the error table, whereas result 0 gives the
// fixed text that the invitation was sent.
TEST_F(AllianceContestTest, ErrorsGoToTheErrorTable) {
    player->reqAllianceStationFightInvite(5);
    CGAllianceStationFightInviteRes refused;
    refused.SetRes(777);
    Reply(refused);
    EXPECT_TRUE(Shows(kError777));
    CloseBoxes();
    player->reqAllianceStationFightInvite(5);
    CGAllianceStationFightInviteRes ok;
    Reply(ok);
    EXPECT_TRUE(Shows("邀请已发出"));
    (void)Sent();
}

}  // namespace
