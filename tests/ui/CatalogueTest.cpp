// Every opener of the catalogue opens its panel and every closer closes
// it: one table over the whole catalogue, each entry opened alone.
#include <functional>

#include "UiFixture.h"
#include "zel/control/FlyPanel.h"
#include "ui/LeastPanel.h"

namespace {

class CatalogueTest : public UiFixture {};

// E: made at start, stays a child when closed; K: kept once made;
// T: on the stack, removed when closed; S: a sub-panel, never stacked,
// removed when closed; N: not stacked, removed when closed.
struct Entry {
    // Serves twice: as the key to look the panel up with and as the node name it must carry.
    const char* name;
    // One of the letters explained above, or a lower-case 'e': made at start and kept as a child
    // like 'E', but never stacked, so opening it brings up no mask. The train list set-up panel is
    // the one row of that kind.
    char kind;
    // The z order expected while the panel is open, which can differ from the one it was built
    // with: CaptainSetUpPanel is built at 30 and opens at 40. For stacked kinds the mask is
    // expected one below this value.
    int z;
    // Both calls get the UI root as an argument and capture nothing, so the table can be a
    // constant built before any fixture exists.
    std::function<void(MainPanel*)> open;
    std::function<void(MainPanel*)> close;
};

// Turns a class name and two bare member calls into an Entry: #name makes the string, and each
// call is pasted after m-> in its own lambda. Commas inside a call such as
// OnShowToplistScoreAward(3, 1) are shielded by its parentheses and don't split the macro's
// arguments. The character 'E' in a row is a literal, so the macro leaves it alone. The macro is
// undefined right after the table to keep so short a name from reaching later code.
#define E(name, kind, z, open, close) \
    { #name, kind, z, [](MainPanel* m) { m->open; }, [](MainPanel* m) { m->close; } }

// A new panel with an opener needs a row here, or the count check in the test fails. The 13 rows
// of kind 'E' or 'e' are the 16 children the pop-up layer is built with, less the HUD, the mask
// and TrainTipsUI. Arguments are just enough to open the panel: many rows pass null or a small id.
// Where a closer takes an argument, it must name the same panel as the opener did, as with 33 for
// RulePanel or GIFTLOG_TYPE_VIP for GiftLogPanel.
const Entry kCatalogue[] = {
    E(TrainListUI, 'E', 30, OnShowTrainList(), OnHideTrainList()),
    E(TrainListSetupPanel, 'e', 30, OnShowTrainListSetup(), OnHideTrainListSetup()),
    E(CaptainSetUpPanel, 'E', 40, OnShowCaptainSetUpPanel(), OnHideCaptainSetUpPanel()),
    E(TrainDetailPanel, 'E', 30, OnShowTrainDetailPanel(nullptr), OnHideTrainDetailPanel()),
    E(TrainGarageListUI, 'E', 30, OnShowGarage(), OnHideTrainGarageList()),
    E(MarketListUI, 'E', 30, OnShowMarketList(), OnHideTrainMarketList()),
    E(LadderMatchMain, 'E', 30, OnShowLadder(), OnHideLadder()),
    E(LadderMatchCurRoundPanel, 'E', 30, OnShowLadderToday(), OnHideLadderToday()),
    E(QuestPanel, 'E', 30, OnShowMission(0), OnHideMission()),
    E(AllianceDetailPanel, 'E', 30, OnShowAllianceDetailPanel(), OnHideAllianceDetailPanel()),
    E(WayPointPanel, 'E', 30, OnShowWayPointPanel(), OnHideWayPointPanel()),
    E(ChatPanel, 'E', 30, onShowChat(), onHideChat()),
    E(BuyGoldPanel, 'E', 35, OnShowBuyGoldPanel(BG_PANEL_TYPE_GOLD, 0), OnHideBuyGoldPanel()),
    E(GjBuyTimePanel, 'T', 30, OnShowGjBuyTimePanel(), OnHideGjBuyTimePanel()),
    E(GjTrainInfoPanel, 'T', 30, OnShowGjTrainInfoPanel(3), OnHideGjTrainInfoPanel()),
    E(ToplistPanel, 'T', 30, OnShowTopList(0), OnHideTopList()),
    E(TopListAwardPanel, 'T', 30, OnShowTopListAward(), OnHideTopListAward()),
    E(ToplistScoreRulePanel, 'T', 30, OnShowToplistScoreRule(), OnHideToplistScoreRule()),
    E(ToplistScoreAwardSelectPanel, 'T', 30, OnShowToplistScoreAwardSelect(), OnHideToplistScoreAwardSelect()),
    E(ToplistScoreAwardPanel, 'T', 30, OnShowToplistScoreAward(3, 1), OnHideToplistScoreAward()),
    E(LadderMatchPanel, 'T', 30, OnShowLadderList(), OnHideLadderList()),
    E(LadderRulePanel, 'T', 50, OnShowLadderRule(), OnHideLadderRule()),
    E(LadderMatchTodayOpponentPanel, 'T', 30, OnShowLadderTodayOpponent(), OnHideLadderTodayOpponent()),
    E(LadderAwardShowPanel, 'T', 50, OnShowLadderAward(), OnHideLadderAward()),
    E(LadderClassUpgradePanel, 'T', 50, OnShowLadderClassUpgradePanel(), OnHideLadderClassUpgradePanel()),
    E(LadderDetailPanel, 'T', 40, OnShowLadderDetail(), OnHideLadderDetail()),
    E(OpenStationPanel, 'T', 30, OnShowOpenStation(nullptr), OnHideOpenStation()),
    E(OpenStationSucceedPanel, 'T', 30, OnShowOpenStationSucceed(nullptr), OnHideOpenStationSucceed()),
    E(AssemblePanel, 'T', 30, OnShowAssemblePanel(), OnHideAssemblePanel()),
    E(AssembleRulePanel, 'T', 30, OnShowAssembleRulePanel(), OnHideAssembleRulePanel()),
    E(AllianceListUI, 'T', 30, OnShowAllianceListUI(), OnHideAllianceListUI()),
    E(AllianceCreatePanel, 'T', 30, OnShowAllianceCreatePanel(), OnHideAllianceCreatePanel()),
    E(AllianceApplicanListUI, 'T', 50, OnShowAllianceApplicanListUI(), OnHideAllianceApplicanListUI()),
    E(AllianceRulePanel, 'T', 50, OnShowAllianceRulePanel(), OnHideAllianceRulePanel()),
    E(AllianceReawardPanel, 'T', 50, OnShowAllianceReawardPanel(), OnHideAllianceReawardPanel()),
    E(AllianceMgrPanel, 'T', 50, OnShowAllianceMgrPanel(), OnHideAllianceMgrPanel()),
    E(AllianceMatchRulePanel, 'T', 50, OnShowAllianceMatchRulePanel(), OnHideAllianceMatchRulePanel()),
    E(AllianceMatchAwardPanel, 'T', 50, OnShowAllianceMatchAwardPanel(), OnHideAllianceMatchAwardPanel()),
    E(AllianceMatchMyPanel, 'T', 50, OnShowAllianceMatchMyPanel(nullptr), OnHideAllianceMatchMyPanel()),
    E(AllianceMatchListPanel, 'T', 50, OnShowAllianceMatchListPanel(-2), OnHideAllianceMatchListPanel()),
    E(LotteryPanel, 'T', 30, OnShowLotteryPanel(), OnHideLotteryPanel()),
    E(LotteryRulePanel, 'T', 30, OnShowLotteryRulePanel(), OnHideLotteryRulePanel()),
    E(AwardTipsListUI, 'T', 160, ShowAwardListUi(), HideAwardListUi()),
    E(PublicNotice, 'T', 100, ShowPublicNoticeUi(), HidePublicNoticeUi()),
    E(SysSetupPanel, 'T', 30, OnShowSysSetup(), OnHideSysSetup()),
    E(LockPanel, 'T', 30, OnShowLockPanel(), OnHideLockPanel()),
    E(FriendGarage, 'T', 60, ShowPlayerGarage(42), HidePlayerGarage()),
    E(SharePanel, 'T', 30, ShowSharePanel(), HideSharePanel()),
    E(WorldCelebrationPanel, 'T', 30, ShowWorldCelebrationPanel(), HideWorldCelebrationPanel()),
    E(CelebrationRulePanel, 'T', 30, OnShowCelebrationRulePanel(), OnHideCelebrationRulePanel()),
    E(TaviOrderListUI, 'T', 30, OnShowTaviOrderListUI(), OnHideTaviOrderListUI()),
    E(CaptainGaragePanel, 'K', 30, OnShowCaptainGaragePanel(true), OnHideCaptainGaragePanel()),
    E(CaptainRulePanel, 'T', 30, OnShowCaptainRulePanel(), OnHideCaptainRulePanel()),
    E(CaptainSkillPanel, 'T', 30, OnShowCaptainSkillPanel(), OnHideCaptainSkillPanel()),
    E(CaptainRandomSkillPanel, 'T', 30, OnShowCaptainRandomSkillPanel(1, nullptr), OnHideCaptainRandomSKillPanel()),
    E(WayPointRulePanel, 'T', 30, OnShowWayPointRulePanel(), OnHideWayPointRulePanel()),
    E(StationSysPanel, 'T', 30, OnShowStationSysPanel(), OnHideStationSysPanel()),
    E(FameStoreRulePanel, 'T', 30, OnShowFameStoreRulePanel(), OnHideFameStoreRulePanel()),
    E(InvestPanel, 'T', 30, OnShowInvestPanel(), OnHideInvestPanel()),
    E(BlackMarketPanel, 'T', 30, OnShowBlackMarketPanel(), OnHideBlackMarketPanel()),
    E(MuseumPanel, 'T', 30, OnShowMuseumPanel(), OnHideMuseumPanel()),
    E(MuseumRulePanel, 'T', 30, OnShowMuseumRulePanel(), OnHideMuseumRulePanel()),
    E(MuseumTrainPanel, 'T', 30, OnShowMuseumTrainPanel(nullptr), OnHideMuseumTrainPanel()),
    E(MuseumAwardPanel, 'T', 30, OnShowMuseumAwardPanel(), OnHideMuseumAwardPanel()),
    E(MuseumTrainSetPanel, 'T', 40, OnShowMuseumTrainSetPanel(), OnHideMuseumTrainSetPanel()),
    E(WelfareMainPanel, 'T', 30, OnShowWelfarePanel(), OnHideWelfarePanel()),
    E(HelpPanel, 'T', 30, OnShowHelpPanel(), OnHideHelpPanel()),
    E(DailyCityPanel, 'T', 30, onShowDailyCity(), onHideDailyCity()),
    E(DailyNewsRule, 'T', 30, onShowDailyNewsRule(), onHideDailyNewsRule()),
    E(DailyInvitePanel, 'T', 30, onShowDailyInvitePanel(), onHideDailyInvitePanel()),
    E(TransportPanel, 'T', 30, OnShowTransportPanel(), OnHideTransportPanel()),
    E(TaskPanel, 'T', 30, OnShowTaskPanel(), OnHideTaskPanel()),
    E(FightGroupPanel, 'T', 30, OnShowFightGroupPanel(), OnHideFightGroupPanel()),
    E(FightGroupTopListPanel, 'T', 30, OnShowFightGroupTopListPanel(), OnHideFightGroupTopListPanel()),
    E(BuyGiftPanel, 'T', 30, OnShowBuyGiftPanel(2), OnHideBuyGiftPanel()),
    E(InputNumPanel, 'T', 30, OnShowInputNumPanel(2, nullptr, 7, 0), OnHideInputNumPanel(nullptr)),
    E(BlackMarketRulePanel, 'S', 30, OnShowBlackMarketRulePanel(), OnHideBlackMarketRulePanel()),
    E(DiscountRulePanel, 'S', 30, OnShowDiscountRulePanel(), OnHideDiscountRulePanel()),
    E(AchieveTrainPanel, 'S', 30, OnShowAchieveTrainPanel(4, true), OnHideAchieveTrainPanel()),
    E(AchieveEffPanel, 'S', 30, OnShowAchieveEffPanel(), OnHideAchieveEffPanel()),
    E(AchieveNeedPanel, 'S', 30, OnShowAchieveNeedPanel(12), OnHideAchieveNeedPanel()),
    E(AchieveUpgradePanel, 'S', 30, OnShowAchieveUpgradePanel(4, true, 0), OnHideAchieveUpgradePanel()),
    E(WordNumRulePanel, 'S', 30, OnShowWordNumRulePanel(), OnHideWordNumRulePanel()),
    E(TaskRulePanel, 'S', 30, OnShowTaskRulePanel(), OnHideTaskRulePanel()),
    E(TaskAwardPanel, 'S', 30, OnShowTaskAwardPanel(), OnHideTaskAwardPanel()),
    E(AllianceStationFightAwardPanel, 'S', 30, OnShowASFAwardPanel(), OnHideASFAwardPanel()),
    E(AllianceStationFightSendAwardPanel, 'S', 30, OnShowASFSendAwardPanel(), OnHideASFSendAwardPanel()),
    E(AllianceStationFightMemberScorePanel, 'S', 30, OnShowASFMemberScorePanel(), OnHideASFMemberScorePanel()),
    E(AllianceStationFightTeamPanel, 'S', 30, OnShowASFTeamPanel(0), OnHideASFTeamPanel()),
    E(AllianceShopRulePanel, 'S', 30, OnShowAllianceShopRulePanel(), OnHideAllianceShopRulePanel()),
    E(AllianceDonateRulePanel, 'S', 30, OnShowAllianceDonateRulePanel(), OnHideAllianceDonateRulePanel()),
    E(AllianceLogPanel, 'S', 30, OnShowAllianceLogPanel(), OnHideAllianceLogPanel()),
    E(AllianceTaskPanel, 'S', 30, OnShowAllianceTaskPanel(), OnHideAllianceTaskPanel()),
    E(AllianceTaskRulePanel, 'S', 30, OnShowAllianceTaskRulePanel(2), OnHideAllianceTaskRulePanel()),
    E(AllianceTaskTopListAwardPanel, 'S', 30, OnShowAllianceTaskTopListAwardPanel(),
      OnHideAllianceTaskTopListAwardPanel()),
    E(FightGroupAwardPanel, 'S', 30, OnShowFightGroupAwardPanel(), OnHideFightGroupAwardPanel()),
    E(TrainUpgradePanel, 'S', 30, OnShowTrainUpgradePanel(3), OnHideTrainUpgradePanel()),
    E(GiftLogPanel, 'S', 30, OnShowGiftLogPanel(GIFTLOG_TYPE_VIP), OnHideGiftLogPanel(GIFTLOG_TYPE_VIP)),
    E(GiftSendPanel, 'S', 30, OnShowGiftSendPanel(5, 20), OnHideGiftSendPanel(20)),
    E(RulePanel, 'S', 30, OnShowRulePanel(33), OnHideRulePanel(33)),
};
#undef E

// Runs each row through the same cycle: open, check place and mask, close, check that it is hidden
// or gone, then check that the stack is empty again. The rows share one UI root, so the last
// checks of a row are also what the next one relies on.
TEST_F(CatalogueTest, EveryOpenerOpensAndEveryCloserCloses) {
    int openable = 0;
    for (int i = 0; i < MainPanel::kSlotCount; ++i) {
        // Slots marked FIXED_PANEL have no opener, so they are left out of the number of rows the
        // table must have.
        if (MainPanel::GetRow(i).proto != MainPanel::FIXED_PANEL) ++openable;
    }
    // Dividing the sizes gives the number of rows, cast to int to match the counter. A mismatch is
    // reported without stopping, so the rows that do exist are still tried.
    EXPECT_EQ(static_cast<int>(sizeof(kCatalogue) / sizeof(kCatalogue[0])), openable)
        << "every panel with an opener is in the table";
    for (const Entry& e : kCatalogue) {
        // Puts the panel's name into each failure message from this row, as the checks below are
        // the same for all of them.
        SCOPED_TRACE(e.name);
        e.open(panel);
        engine::Node* p = Panel(e.name);
        // Has to stop the test, because the lines below read through p. It comes before retain(),
        // so leaving here loses no reference.
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->getName(), e.name) << "named after its class";
        // Sub-panels too hang directly on the pop-up layer, not on the panel they belong to.
        EXPECT_EQ(p->getParent(), panel->GetPopFunctionLayer());
        EXPECT_EQ(p->getZOrder(), e.z);
        // What is left over, 'S' and 'e', opens without entering the stack.
        const bool stacked = e.kind == 'E' || e.kind == 'K' || e.kind == 'T';
        EXPECT_EQ(Stacked(p), stacked);
        // The mask sits right below the stacked panel so that it covers all that lies lower:
        // BuyGoldPanel at 35 puts it at 34, AwardTipsListUI at 160 puts it at 159. A panel outside
        // the stack leaves it at -1000, the value MaskZ() gives with nothing stacked.
        EXPECT_EQ(MaskZ(), stacked ? e.z - 1 : -1000);
        // Closing may remove the panel from its parent and drop the last reference. Holding one
        // here keeps p valid for the checks that follow, until the matching release().
        p->retain();
        // The loop below gives a FlyPanel up to 30 steps of 0.05 s, 1.5 s in all, to finish flying
        // out. For other panels it does not run a single step, so they must be hidden or removed
        // as soon as the closer returns.
        e.close(panel);
        // A fly-in screen hides at the end of its fly-out.
        for (int k = 0; k < 30 && p->isVisible() && dynamic_cast<FlyPanel*>(p) != nullptr; ++k) Step(0.05f);
        // Kept panels pass by being hidden and removed ones by having no parent; the checks below
        // tell the two cases apart by kind.
        EXPECT_TRUE(!p->isVisible() || p->getParent() == nullptr) << "hidden or gone";
        EXPECT_FALSE(Stacked(p));
        // 'K' counts here although it isn't made at start: once opened, it is kept like the eager
        // ones.
        const bool stays = e.kind == 'E' || e.kind == 'e' || e.kind == 'K';
        // A kept panel must still be found and be the very same node, not a new one; for 'T' and
        // 'S' the lookup must come back null.
        EXPECT_EQ(Panel(e.name), stays ? p : nullptr);
        // Checked both ways: a kept panel has to remain a child of the layer, and a removed one
        // must not.
        EXPECT_EQ(p->getParent() == panel->GetPopFunctionLayer(), stays);
        // Gives back the reference taken before closing. For a removed panel this may free it, so
        // p must not be used from here on.
        p->release();
        // Each row has to end as it began, with nothing stacked and the mask back at -1000;
        // otherwise a leftover would upset the mask check of the next row.
        EXPECT_TRUE(panel->GetPopStack().empty());
        EXPECT_EQ(MaskZ(), -1000);
        // Covered panels shown again by a closer go out of the way of the next entry.
        panel->ShowPublicButton();
    }
}

}  // namespace
