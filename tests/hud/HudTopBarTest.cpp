// The HUD's money bar, the level gates of its menu buttons, the fold of the
// right column and what each menu button opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "zel/control/MyMsgBox.h"
#include "HudFixture.h"
#include "zel/control/MyMsgBox.h"
#include "data/QuestDefine.h"
#include "data/TrainGuide.h"
#include "sprites/Sprite.h"

namespace {

using H = TitleInfoPanel;

// Drives the HUD by player data, level calls, server time, replies and taps, then reads back label
// texts, button states, sent messages and the panels showing in the scene. Being shown and being
// enabled are checked apart, since a level gate disables a button while the fold and the lottery
// period hide it. The tests that try many buttons reuse one HUD, so each round closes what the
// last one opened and returns to station mode before it taps.
class HudTopBarTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        hud->OnShowStationPanel();
        Step();
    }
    bool Shown(H::Btn b) const { return hud->GetButton(b) != nullptr && hud->GetButton(b)->isVisibleInTree(); }
    // Unlike Shown, this needs the button to exist; a null one would crash the test rather than
    // fail it.
    bool Enabled(H::Btn b) const { return hud->GetButton(b)->isEnabled(); }
    // A panel of that class name shows somewhere in the scene.
    static bool ShownNamed(engine::Node* node, const std::string& name) {
        // A hidden node of this name does not end the search: its children and siblings are still
        // visited, so a hidden copy cannot mask a visible one.
        if (node->getName() == name && node->isVisibleInTree()) return true;
        for (engine::Node* child : node->getChildren())
            if (ShownNamed(child, name)) return true;
        return false;
    }
};

TEST_F(HudTopBarTest, TheMoneyBarShowsLevelExperienceAndAmounts) {
    SetLevel(7);
    // Progress is measured against the next level's need, so level 7 uses CountLevelExp(8). The
    // 45.5 percent set here must read 45: the half is dropped, not rounded up.
    Info()->SetExp(static_cast<double>(GamePlayer::CountLevelExp(8)) * 0.455);
    Info()->SetGold(1234567);
    Info()->SetToken(88);
    hud->ShowSelf();
    EXPECT_EQ(Text(hud->GetLevelLabel()), "LV:7");
    EXPECT_EQ(Text(hud->GetPercentLabel()), "45％");
    const float w = hud->GetExpBar()->getContentSize().width;
    // The bar shows progress by sliding left by the part still missing: 100 - 45 = 55 percent of
    // its width.
    EXPECT_FLOAT_EQ(hud->GetExpBar()->getPositionX(), -(w * 55.f / 100.f));
    EXPECT_EQ(Text(hud->GetAmountLabel(1)), "88");
    EXPECT_NE(Text(hud->GetAmountLabel(0)), "0");
    Screenshot("money-bar");
}

// The money bar test calls CountLevelExp for its own input, so a changed formula could pass there;
// these literal values pin it.
TEST_F(HudTopBarTest, LevelExperienceFollowsTheServersFormula) {
    EXPECT_EQ(GamePlayer::CountLevelExp(1), 1343);
    EXPECT_EQ(GamePlayer::CountLevelExp(2), 1376);
    EXPECT_EQ(GamePlayer::CountLevelExp(10), 3066);
}

TEST_F(HudTopBarTest, LevelGates) {
    struct Case {
        int level;
        bool warehouse, performance, upper;
    };
    // The rows sit on both sides of a gate where they can: the warehouse opens at 2 and the upper
    // four at 10, closed at 9. Performance is closed at 2 and open at 4; level 3 is not covered.
    const Case cases[] = {{1, false, false, false}, {2, true, false, false}, {4, true, true, false},
                          {9, true, true, false}, {10, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hud->LevelUpdate(c.level);
        EXPECT_EQ(Enabled(H::kBtnWarehouse), c.warehouse);
        EXPECT_EQ(Enabled(H::kBtnPerformance), c.performance);
        for (H::Btn b : {H::kBtnLadder, H::kBtnTopList, H::kBtnAlliance, H::kBtnNoticeBoard})
            EXPECT_EQ(Enabled(b), c.upper) << b;
    }
}

TEST_F(HudTopBarTest, FoldingHidesTheColumnWhateverTheConditions) {
    EXPECT_TRUE(Shown(H::kBtnInvest));
    ASSERT_TRUE(TapRole(H::kBtnFold));
    EXPECT_TRUE(hud->IsFolded());
    for (H::Btn b : {H::kBtnFold, H::kBtnInvest, H::kBtnLottery, H::kBtnMarket, H::kBtnGemShop, H::kBtnWelfare,
                     H::kBtnFightGroup, H::kBtnGifts, H::kBtnBlackMarket, H::kBtnMuseum, H::kBtnDailyTask,
                     H::kBtnTransport})
        EXPECT_FALSE(Shown(b)) << b;
    EXPECT_TRUE(Shown(H::kBtnUnfold));
    // Refreshing a single button works out its own condition again, which must not override the
    // fold.
    hud->FreshInvestBtn();
    EXPECT_FALSE(Shown(H::kBtnInvest));
    Screenshot("folded");
    // Modes keep the fold; unfolding brings the column back.
    hud->OnShowMapPanel();
    hud->OnShowStationPanel();
    Step();
    EXPECT_TRUE(Shown(H::kBtnUnfold));
    ASSERT_TRUE(TapRole(H::kBtnUnfold));
    EXPECT_TRUE(Shown(H::kBtnFold));
    EXPECT_TRUE(Shown(H::kBtnMarket));
    EXPECT_TRUE(Shown(H::kBtnInvest));
}

TEST_F(HudTopBarTest, TheLotteryButtonShowsStrictlyInsideAnOpenPeriod) {
    const int64_t start = 1700000000000, end = start + 3600000;
    auto info = [&](int openType) {
        // Plays a whole exchange: the request goes out and is dropped from the sent messages, then
        // its answer is fed in.
        player()->reqLotteryInfo();
        (void)TakeSent();
        CGLotteryInfoRes res;
        res.SetOpenType(static_cast<uint8_t>(openType));
        res.SetStartTm(static_cast<double>(start));
        res.SetEndTm(static_cast<double>(end));
        Reply(res);
    };
    // The clock must be inside the period before the reply arrives, or the refresh made by the
    // reply would rightly leave the button hidden.
    SetServerNow(start + 1);
    info(1);
    EXPECT_TRUE(Shown(H::kBtnLottery)) << "the reply itself refreshes the button";
    // Both ends are exclusive: at start and at end the button is hidden, one millisecond further
    // inside it shows.
    struct Case {
        int64_t now;
        bool shown;
    } cases[] = {{start - 1, false}, {start, false}, {start + 1, true}, {end - 1, true}, {end, false}, {end + 1, false}};
    for (const Case& c : cases) {
        SetServerNow(c.now);
        hud->freshLotteryBtn();
        EXPECT_EQ(Shown(H::kBtnLottery), c.shown) << c.now - start;
    }
    // The last row left the clock past the end. Back inside the period, only the open type can
    // hide the button.
    SetServerNow(start + 1);
    info(0);
    EXPECT_FALSE(Shown(H::kBtnLottery)) << "a closed lottery";
    // Type 3 counts as open just as type 1 does.
    info(3);
    ASSERT_TRUE(Shown(H::kBtnLottery));
    Screenshot("lottery-button");
    ASSERT_TRUE(TapRole(H::kBtnFold));
    EXPECT_FALSE(Shown(H::kBtnLottery));
    ASSERT_TRUE(TapRole(H::kBtnUnfold));
    ASSERT_TRUE(Shown(H::kBtnLottery));
    ASSERT_TRUE(TapRole(H::kBtnLottery));
    StepFor(0.5f);
    EXPECT_TRUE(ShownNamed(panel, "LotteryPanel"));
}

TEST_F(HudTopBarTest, MenuButtonsOpenTheirPanels) {
    SetLevel(20);
    // Level 20 lies above the gates tested earlier, so the warehouse, ladder and top list buttons
    // can be tapped.
    hud->LevelUpdate(20);
    struct Case {
        H::Btn role;
        const char* panel;
    };
    const Case cases[] = {
        {H::kBtnHelp, "HelpPanel"},           {H::kBtnChat, "ChatPanel"},
        {H::kBtnTopList, "ToplistPanel"},     {H::kBtnLadder, "LadderMatchMain"},
        {H::kBtnCelebration, "WorldCelebrationPanel"}, {H::kBtnDailyCity, "DailyCityPanel"},
        {H::kBtnCaptains, "CaptainGaragePanel"}, {H::kBtnStationSys, "StationSysPanel"},
        {H::kBtnWarehouse, "TrainGarageListUI"}, {H::kBtnWelfare, "WelfareMainPanel"},
        {H::kBtnGemShop, "BuyGoldPanel"},     {H::kBtnInvest, "InvestPanel"},
        {H::kBtnGifts, "BuyGiftPanel"},       {H::kBtnDailyTask, "QuestPanel"},
        {H::kBtnTransport, "TaskPanel"},      {H::kBtnAddGold, "BuyGoldPanel"},
        {H::kBtnAddToken, "BuyGoldPanel"},    {H::kBtnAddGem, "BuyGoldPanel"},
        {H::kBtnAddCrystal, "BuyGoldPanel"},  {H::kBtnAvatar, "SysSetupPanel"},
        {H::kBtnTrainList, "TrainListUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Five of the roles open BuyGoldPanel; one left standing would let the next of them pass
        // without opening anything.
        panel->ShowPublicButton();  // closes whatever the last one opened
        while (box()->GetShow()) box()->SetShow(false, true);  // a wait box the opening left
        hud->OnShowStationPanel();
        Step();
        ASSERT_TRUE(TapRole(c.role));
        StepFor(0.5f);
        EXPECT_TRUE(ShownNamed(panel, c.panel));
    }
}

TEST_F(HudTopBarTest, MenuButtonsThatAskTheGameState) {
    SetLevel(20);
    hud->LevelUpdate(20);
    Info()->SetPlayerID(4711);
    // Keeps the ids in sending order, so comparing with a one-element list also proves that no
    // second trigger was sent.
    auto triggers = [](const std::vector<std::unique_ptr<CGMissionTriggerReq>>& sent) {
        std::vector<int> ids;
        for (const auto& m : sent) ids.push_back(m->GetTriggerID());
        return ids;
    };
    struct Case {
        H::Btn role;
        const char* name;
        std::function<void()> check;  // reads what the tap sent
    };
    const Case cases[] = {
        {H::kBtnMarket, "market",
         [&] {
             EXPECT_TRUE(ShownNamed(panel, "MarketListUI")) << "the market opens its list";
             EXPECT_EQ(triggers(Sent<CGMissionTriggerReq>()), std::vector<int>{MissionTrigger_OpenStore});
             const auto& ops = player()->GetGuide()->GetReportedOps();
             EXPECT_NE(std::find(ops.begin(), ops.end(), GuideOp_StoreButton), ops.end());
         }},
        {H::kBtnBlackMarket, "black market", [&] { EXPECT_EQ(Sent<CGBlackmarketReq>().size(), 1u); }},
        {H::kBtnMuseum, "museum", [&] { EXPECT_EQ(Sent<CGMuseumReq>().size(), 1u) << "the museum asks for its halls"; }},
        {H::kBtnAlliance, "alliance",
         [&] {
             // Taking the frames empties the record, so they are taken once and decoded for both
             // message types.
             const std::vector<testkit::Frame> frames = TakeSent();
             auto info = testkit::Decode<CGAlliedInfoReq>(frames);
             // Guards info[0]. A failure here leaves only this lambda; the loop still runs its
             // cleanup and the remaining buttons.
             ASSERT_EQ(info.size(), 1u);
             EXPECT_EQ(info[0]->GetPlayerId(), 4711) << "the alliance of the player himself";
             EXPECT_EQ(triggers(testkit::Decode<CGMissionTriggerReq>(frames)),
                       std::vector<int>{MissionTrigger_OpenAlliance});
         }},
        {H::kBtnFightGroup, "fight group", [&] { EXPECT_EQ(Sent<CGFightGroupInfoReq>().size(), 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->ShowPublicButton();
        hud->OnShowStationPanel();
        Step();
        (void)TakeSent();
        ASSERT_TRUE(TapRole(c.role));
        Step();
        // Must run before the frames are dropped and the boxes closed below, as it reads what the
        // tap alone caused.
        c.check();
        std::string shot = c.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        Screenshot(shot);
        (void)TakeSent();
        // The wait box of a request sent is answered by nobody here.
        while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    }
}

TEST_F(HudTopBarTest, TheMapButtonShowsTheMap) {
    // SetUp left the HUD in station mode, so the map state checked next has to come from this tap.
    ASSERT_TRUE(TapRole(H::kBtnMap));
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_MAP);
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_NORMAL);
}

}  // namespace
