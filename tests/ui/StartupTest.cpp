// What the UI root does once the game screens are shown after login: the
// notice board by level with its start-up requests and the host told of the
// entry, and today's ladder opponent or match.
#include "UiFixture.h"
#include "platform/UserDefaults.h"
#include "ui/shop/BuyGiftPanel.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

class StartupTest : public UiFixture {
protected:
    void SetUp() override {
        // The order matters: the base set-up builds the game, then the clock is fixed, and only
        // then is the round computed from that clock. The replies and stored rounds built from
        // this value therefore agree with the round the code under test works out.
        UiFixture::SetUp();
        Func::SetTestNow(1766000000000LL);  // a day of 2025
        round = Func::GetCurLadderMatchRoundID();
    }
    // The ladder requests sent since the last call, as "info(id)" and "log".
    std::vector<std::string> LadderSent() {
        // Taking the sent frames empties the queue, so two calls in a row never report the same
        // request twice. Frames with other ids are dropped, and the order of sending is kept
        // because the tests compare whole vectors.
        std::vector<std::string> out;
        for (const testkit::Frame& f : TakeSent()) {
            if (f.id == CG_TRANSPORT_NUM_REQ) out.push_back("transport");
            if (f.id == CG_LOTTERY_INFO_REQ) out.push_back("lottery");
            if (f.id == CG_F_G_USER_LADDER_MATCH_INFO_LOG_REQ) out.push_back("log");
            if (f.id == CG_F_G_USER_LADDER_MATCH_INFO_REQ) {
                auto req = testkit::DecodeAs<CGFGUserLadderMatchInfoReq>(f);
                // An info request that cannot be decoded shows up as "info(-1)" and so fails the
                // comparison instead of crashing on a null pointer.
                out.push_back("info(" + std::to_string(req != nullptr ? req->GetCheckUserID() : -1) + ")");
            }
        }
        return out;
    }
    // The ladder state as the replies bring it: own and opponent
    // information and this round's log with both incomes.
    void Ladder(bool ownInfo, bool oppInfo, double ownIncome, double oppIncome) {
        // Leaving out one of these replies is how a test row models information that has not
        // arrived yet. The log reply below is sent in either case.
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
        CGFGUserLadderMatchInfoLogRes log;
        // The trailing parentheses zero the three slots. Two get filled, so the last one stays
        // null, while the length set below counts just the two real entries.
        auto** list = new CGMatchInfoListElement*[3]();
        const int ids[] = {42, 77};
        const double incomes[] = {ownIncome, oppIncome};
        for (int i = 0; i < 2; ++i) {
            list[i] = new CGMatchInfoListElement();
            list[i]->SetCheckUserID(ids[i]);
            list[i]->SetIncome(incomes[i]);
            // Both entries carry the current round, so they count as this round's incomes and not
            // as those of an earlier one.
            list[i]->SetRoundID(round);
        }
        log.SetPMatchInfoList(list);
        log.SetMatchInfoListLen(2);
        Reply(log);
        (void)TakeSent();
    }
    static bool Shown(engine::Node* node) {
        // A panel that was never opened is null, and the cast of null gives null, so it simply
        // counts as not shown.
        auto* fly = dynamic_cast<FlyPanel*>(node);
        return fly != nullptr && fly->IsShow();
    }
    int round = 0;
};

TEST_F(StartupTest, NoticeBoardFromLevelTenAndTheHostToldEveryTime) {
    struct Case {
        int level;
        std::vector<std::string> sent;
        std::vector<std::string> recorded;
        bool board;
    } cases[] = {
        // Below level 10 the start-up chain opens the gift packs instead.
        {9, {"transport", "lottery"}, {}, false},
        {10, {"transport", "lottery", "log", "info(42)"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        engine::Node* board = nullptr;
        // The second call shows what repeats and what does not: the requests and the host's log
        // line come again, while the board must be the same object.
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call);
            // The recorded list grows over the whole test, so its size is noted here and the older
            // entries are cut off before comparing. With 3 entries before the call, the comparison
            // starts at the fourth.
            const size_t before = Recorded().size();
            // Clearing the captured log keeps the line of the previous call from satisfying the
            // check for this one.
            logs.clear();
            panel->ShowPublicNoticeUi();
            EXPECT_TRUE(logs.contains("xxxx JniTavi_onVxEnterServer:42, " + std::to_string(c.level) + ", 0"));
            EXPECT_EQ(LadderSent(), c.sent);
            std::vector<std::string> recorded = Recorded();
            recorded.erase(recorded.begin(), recorded.begin() + static_cast<long>(before));
            EXPECT_EQ(recorded, c.recorded);
            // Exactly one of the two panels opens: the gift packs at level 9, the notice board at
            // level 10.
            EXPECT_EQ(panel->getBuyGiftPanel() != nullptr, !c.board);
            if (!c.board) {
                EXPECT_EQ(panel->GetPublicNotice(), nullptr);
                if (BuyGiftPanel* gifts = panel->getBuyGiftPanel()) {
                    gifts->SetNeedCheck(false);  // closed without going on with the chain
                    // The gift panel has to be gone before the second call, otherwise that call
                    // could not show that it opens the panel again.
                    panel->OnHideBuyGiftPanel();
                }
                continue;
            }
            // This assertion stops the test before the board pointer is used below.
            ASSERT_NE(panel->GetPublicNotice(), nullptr);
            if (call == 0) board = panel->GetPublicNotice();
            EXPECT_EQ(panel->GetPublicNotice(), board) << "made once";
            EXPECT_EQ(board->getZOrder(), 100);
            EXPECT_TRUE(board->isVisible());
            EXPECT_EQ(panel->GetPopStack(), std::vector<engine::Node*>{board});
            Shot("board");
        }
    }
    // Once the board was closed the start-up requests stop.
    panel->HidePublicNoticeUi();
    EXPECT_EQ(panel->GetPublicNotice(), nullptr);
    EXPECT_EQ(MaskZ(), -1000);
    // Closing the board by itself is not what this part relies on. The flag on the player is set
    // by hand, and with it the next call must send and record nothing.
    g_pGamePlayer->setIsOpenNotice(true);
    const size_t before = Recorded().size();
    panel->ShowPublicNoticeUi();
    EXPECT_TRUE(LadderSent().empty());
    EXPECT_EQ(Recorded().size(), before);
}

TEST_F(StartupTest, BeforeTheTutorialIsPassedNothingIsAsked) {
    // The tutorial flag is cleared after the fixture has set up a player who is past it. Level 5
    // is also below the board's limit of 10.
    g_pGamePlayer->GetPlayerInfo()->SetIsPassGuide(0);
    SetLevel(5);
    const size_t before = Recorded().size();
    panel->ShowPublicNoticeUi();
    EXPECT_EQ(Recorded().size(), before);
    EXPECT_EQ(panel->GetPublicNotice(), nullptr);
}

// Each row combines the player's level, the information that has arrived, both incomes and the
// last stored round. Incomes are compared as whole numbers: 100.9 against 101.2 becomes 100
// against 101 and opens the match panel, while 100.2 against 100.9 is 100 on both sides and opens
// nothing.
TEST_F(StartupTest, TodaysLadderOpponentOrMatch) {
    struct Case {
        const char* label;
        int level;
        bool ownInfo, oppInfo;
        double ownIncome, oppIncome;
        int storedRound;    // relative to the current round
        const char* shown;  // null: nothing shown
        std::vector<std::string> sent;
        int storedAfter;
    } cases[] = {
        {"older stored round", 20, true, true, 100, 50, -1, "LadderMatchTodayOpponentPanel", {"log", "info(42)"}, 0},
        {"opponent earned more", 20, true, true, 100.9, 101.2, 0, "LadderMatchCurRoundPanel", {"log", "info(42)"}, 0},
        {"equal incomes once truncated", 20, true, true, 100.2, 100.9, 0, nullptr, {}, 0},
        {"own earned more", 20, true, true, 300, 100, 0, nullptr, {}, 0},
        {"opponent not known yet", 20, true, false, 100, 150, -1, nullptr, {"info(77)"}, -1},
        {"own ladder info missing", 20, false, true, 100, 150, -1, nullptr, {}, -1},
        {"below level ten", 9, true, true, 100, 150, -1, nullptr, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs a fresh game, since panels, replies and the stored round would otherwise
        // leak into the next one. The framework has already run SetUp once, so the teardown comes
        // first, and its own final TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        SetLevel(c.level);
        Ladder(c.ownInfo, c.oppInfo, c.ownIncome, c.oppIncome);
        // The stored round has to be written before the call, which reads it to tell a new round
        // from one already seen. An offset of -1 means the previous round.
        engine::UserDefaults::shared().setIntegerForKey("CurrLadderMatchRoundID", round + c.storedRound);
        panel->OnShowTodayOpponentOrTodayMatch();
        const char* names[] = {"LadderMatchTodayOpponentPanel", "LadderMatchCurRoundPanel"};
        engine::Node* panels[] = {panel->GetLadderTodayOpponentPanel(), panel->GetLadderMatchToday()};
        // Both panels are checked in each row, so opening the wrong one fails as surely as opening
        // none.
        for (int i = 0; i < 2; ++i) {
            const bool want = c.shown != nullptr && std::string(c.shown) == names[i];
            EXPECT_EQ(Shown(panels[i]), want) << names[i];
        }
        EXPECT_EQ(LadderSent(), c.sent);
        // The stored round moves up to the current one only in the row where the opponent panel
        // opens. Where information is missing or the level is too low it stays at -1, so a later
        // call can still show the opponent.
        EXPECT_EQ(main->GetLocalLadderMatchRoundID(), round + c.storedAfter);
        if (c.shown != nullptr) Shot(c.shown);
    }
}

}  // namespace
