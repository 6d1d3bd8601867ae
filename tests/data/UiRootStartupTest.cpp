// What the UI root does once the game screens are shown after login: the
// notice board by level with its start-up requests and the host told of the
// entry, and today's ladder opponent or match.
#include <gtest/gtest.h>

#include <functional>

#include "SocialFixture.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "platform/UserDefaults.h"
#include "ui/AllPanels.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace datatest {
namespace {

// Starts each test at a fixed time with player 42 at level 20, and compares two kinds of request:
// whole encoded frames from Sent and the names the player records.
class UiRootStartupTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // Set before the round is asked for, so that the round belongs to this fixed day and not
        // to the day the test runs.
        Func::SetTestNow(1766000000000LL);  // a day of 2025
        round = Func::GetCurLadderMatchRoundID();
        SetLevel(20);
    }
    void SetLevel(int level) { player->GetPlayerInfo()->SetLevel(static_cast<uint16_t>(level)); }
    // Writes a request as its name, followed by its first argument in brackets if it has any, as
    // in "checkOpenUI(1)". Further arguments are left out.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> out;
        for (const GamePlayer::SentReq& r : player->GetSentReqs()) {
            out.push_back(r.name + (r.args.empty() ? "" : "(" + std::to_string(r.args[0]) + ")"));
        }
        return out;
    }
    // Gives the full encoded frame, so comparing it with Sent checks the user id asked for and not
    // just the kind of request.
    static std::string InfoReq(int id) {
        CGFGUserLadderMatchInfoReq req;
        req.SetCheckUserID(id);
        return Frame(req);
    }
    static std::string LogReq() {
        CGFGUserLadderMatchInfoLogReq req;
        return Frame(req);
    }
    // The ladder state as replies bring it: own and opponent information and
    // this round's log with both incomes.
    void Ladder(bool ownInfo, bool oppInfo, double ownIncome, double oppIncome) {
        if (ownInfo) {
            CGFGUserLadderMatchInfoRes own;
            own.SetCheckUserID(42);
            Reply(own);
        }
        if (oppInfo) {
            CGFGOppLadderMatchInfoRes opp;
            opp.SetCheckUserID(77);
            Reply(opp);
        }
        // Sent in every case, even when both infos are left out, so a test can have incomes
        // without knowing either player.
        CGFGUserLadderMatchInfoLogRes log;
        // Three slots for two entries: the trailing () sets them to null, and the third stays null
        // beyond the length of 2 given below.
        auto** list = new CGMatchInfoListElement*[3]();
        const int ids[] = {42, 77};
        const double incomes[] = {ownIncome, oppIncome};
        for (int i = 0; i < 2; ++i) {
            list[i] = new CGMatchInfoListElement();
            list[i]->SetCheckUserID(ids[i]);
            list[i]->SetIncome(incomes[i]);
            list[i]->SetRoundID(round);
        }
        log.SetPMatchInfoList(list);
        log.SetMatchInfoListLen(2);
        Reply(log);
        (void)Sent();
    }
    // A panel that was never made is null and counts as not shown, as does a node that is no
    // FlyPanel.
    bool Shown(engine::Node* node) const {
        auto* fly = dynamic_cast<FlyPanel*>(node);
        return fly != nullptr && fly->IsShow();
    }
    // Taken in SetUp; the ladder cases give stored rounds as offsets from it.
    int round = 0;
};

TEST_F(UiRootStartupTest, NoticeBoardFromLevelTenAndTheHostToldEveryTime) {
    MainPanel* root = main->GetMainPanel();
    // The two levels sit on either side of the limit. Level 9 gets no board and records
    // checkOpenUI(1) instead; level 10 gets the board and also asks for the ladder log and the
    // player's own ladder info.
    struct Case {
        int level;
        std::vector<std::string> sent;
        std::vector<std::string> recorded;
        bool board;
    } cases[] = {
        {9, {}, {"reqTransportNum", "ReqCaptainHalfPrice", "reqLotteryInfo", "checkOpenUI(1)"}, false},
        {10, {LogReq(), InfoReq(42)}, {"reqTransportNum", "ReqCaptainHalfPrice", "reqLotteryInfo"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        engine::Node* board = nullptr;
        // The second call shows what repeats and what does not: requests and the host's log line
        // come again, while the board stays the same node.
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call);
            // The player's record grows over the whole test. Remembering its size lets the erase
            // below cut off older entries: with 4 entries before and 8 after, the last 4 are
            // compared.
            const size_t before = player->GetSentReqs().size();
            engine::LogCapture logs;
            root->ShowPublicNoticeUi();
            EXPECT_TRUE(logs.contains("xxxx JniTavi_onVxEnterServer:42, " + std::to_string(c.level) + ", 0"));
            EXPECT_EQ(Sent(), c.sent);
            std::vector<std::string> recorded = Recorded();
            recorded.erase(recorded.begin(), recorded.begin() + static_cast<long>(before));
            EXPECT_EQ(recorded, c.recorded);
            if (!c.board) {
                EXPECT_EQ(root->GetPublicNotice(), nullptr);
                continue;
            }
            ASSERT_NE(root->GetPublicNotice(), nullptr);
            if (call == 0) board = root->GetPublicNotice();
            EXPECT_EQ(root->GetPublicNotice(), board) << "made once";
            EXPECT_EQ(board->getZOrder(), 100);
            EXPECT_TRUE(board->isVisible());
            // Exactly one entry, even after the second call: showing the board again does not
            // stack it twice.
            EXPECT_EQ(root->GetPopStack(), std::vector<engine::Node*>{board});
        }
    }
    // Once the board was closed the start-up requests stop.
    root->HidePublicNoticeUi();
    EXPECT_EQ(root->GetPublicNotice(), nullptr);
    // The flag is set by hand here, after hiding the board, and is what silences the next call.
    player->SetIsOpenNotice(true);
    const size_t before = player->GetSentReqs().size();
    root->ShowPublicNoticeUi();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(player->GetSentReqs().size(), before);
}

TEST_F(UiRootStartupTest, BeforeTheTutorialIsPassedNothingIsAsked) {
    // Both conditions differ from the fixture's defaults, and unlike level 9 above not even the
    // recorded requests appear.
    player->GetPlayerInfo()->SetIsPassGuide(0);
    SetLevel(5);
    main->GetMainPanel()->ShowPublicNoticeUi();
    EXPECT_TRUE(player->GetSentReqs().empty());
}

TEST_F(UiRootStartupTest, TodaysLadderOpponentOrMatch) {
    // Incomes are compared as whole numbers: 100.9 against 101.2 is 100 against 101, so the match
    // panel shows, while 100.2 against 100.9 is 100 against 100 and shows nothing. A stored round
    // of -1 leads to the opponent panel and becomes 0, but stays -1 when level or information is
    // lacking.
    struct Case {
        const char* label;
        int level;
        bool ownInfo, oppInfo;
        double ownIncome, oppIncome;
        int storedRound;  // relative to the current round
        const char* shown;  // null: nothing shown
        std::vector<std::string> sent;
        int storedAfter;
    } cases[] = {
        {"older stored round", 20, true, true, 100, 50, -1, "LadderMatchTodayOpponentPanel", {LogReq(), InfoReq(42)}, 0},
        {"opponent earned more", 20, true, true, 100.9, 101.2, 0, "LadderMatchCurRoundPanel", {LogReq(), InfoReq(42)}, 0},
        {"equal incomes once truncated", 20, true, true, 100.2, 100.9, 0, nullptr, {}, 0},
        {"own earned more", 20, true, true, 300, 100, 0, nullptr, {}, 0},
        {"opponent not known yet", 20, true, false, 100, 150, -1, nullptr, {InfoReq(77)}, -1},
        {"own ladder info missing", 20, false, true, 100, 150, -1, nullptr, {}, -1},
        {"below level ten", 9, true, true, 100, 150, -1, nullptr, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh login, since panels and ladder replies of the last one would
        // remain. The framework's own SetUp ran before the loop and its TearDown follows, so the
        // calls stay paired.
        TearDown();
        SetUp();
        MainPanel* root = main->GetMainPanel();
        SetLevel(c.level);
        Ladder(c.ownInfo, c.oppInfo, c.ownIncome, c.oppIncome);
        // Written after the ladder replies and right before the call under test, so the call finds
        // exactly this stored round.
        engine::UserDefaults::shared().setIntegerForKey("CurrLadderMatchRoundID", round + c.storedRound);
        root->OnShowTodayOpponentOrTodayMatch();
        const char* names[] = {"LadderMatchTodayOpponentPanel", "LadderMatchCurRoundPanel"};
        engine::Node* panels[] = {root->GetLadderTodayOpponentPanel(), root->GetLadderMatchToday()};
        // Both panels are checked in each case, so showing the wrong one fails as well as showing
        // none.
        for (int i = 0; i < 2; ++i) {
            const bool want = c.shown != nullptr && std::string(c.shown) == names[i];
            EXPECT_EQ(Shown(panels[i]), want) << names[i];
        }
        // With the opponent unknown, the id asked for is 77, which the client can have here from
        // the log entry alone.
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(main->GetLocalLadderMatchRoundID(), round + c.storedAfter);
    }
}

}  // namespace
}  // namespace datatest
