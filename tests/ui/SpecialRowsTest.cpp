// The openers that do more than their protocol: rule pages by id, the
// captain skill panel and the buy panel above it, the rising filters, the
// award chain, the number input, gift logs and sends, the toplist and the
// station-fight team by origin.
#include <functional>

#include "UiFixture.h"
#include "data/AwardData.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Calls the openers and closers of the UI root directly and compares what changes around them:
// which panels are visible, their z order, the pop-up stack and the z of the mask. The stack is
// often copied before an opening and compared afterwards, which shows whether the new panel was
// stacked or only laid over another one. The rows of a table share one root, so each ends by
// closing what it opened; a panel left over could change the visibility or z that the next row
// expects.
class SpecialRowsTest : public UiFixture {};

using Names = std::vector<std::string>;

TEST_F(SpecialRowsTest, RulePagesHideTheirOwningPanels) {
    struct Case {
        int id;
        std::function<void(MainPanel*)> setup;
        Names hidden;   // hidden while the page shows, visible again after
        Names visible;  // visible throughout
        int z;
    } cases[] = {
        {37,
         [](MainPanel* m) {
             m->OnShowFightGroupPanel();
             m->OnShowFightGroupTopListPanel();
         },
         {"FightGroupPanel", "FightGroupTopListPanel"}, {}, 30},
        {36,
         [](MainPanel* m) {
             // Both panels are open here and only the welfare panel is hidden. The next row has
             // the buy panel alone, and then that one is hidden. Either way the page goes to z 45.
             m->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0);
             m->OnShowWelfarePanel();
         },
         {"WelfareMainPanel"}, {"BuyGoldPanel"}, 45},
        {36, [](MainPanel* m) { m->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0); }, {"BuyGoldPanel"}, {}, 45},
        {33, [](MainPanel* m) { m->OnShowTrainDetailPanel(nullptr); }, {"TrainDetailPanel"}, {}, 30},
        {99,
         [](MainPanel* m) {
             // Neither open panel belongs to id 99, so the page lies over them without hiding
             // them.
             m->OnShowTrainDetailPanel(nullptr);
             m->OnShowLotteryPanel();
         },
         {}, {"TrainDetailPanel", "LotteryPanel"}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        c.setup(panel);
        const std::vector<engine::Node*> stack = panel->GetPopStack();
        panel->OnShowRulePanel(c.id);
        RulePanel* rule = panel->GetRulePanel();
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(rule->isVisible());
        EXPECT_EQ(rule->GetRuleId(), c.id);
        EXPECT_EQ(rule->getZOrder(), c.z);
        EXPECT_EQ(panel->GetPopStack(), stack) << "a rule page is never stacked";
        // The result of Panel(n) is used without a null check, so the names in a row must belong
        // to panels that its setup has made.
        for (const std::string& n : c.hidden) EXPECT_FALSE(Panel(n)->isVisible()) << n;
        for (const std::string& n : c.visible) EXPECT_TRUE(Panel(n)->isVisible()) << n;
        Shot("rule_" + std::to_string(c.id) + "_open");
        panel->OnHideRulePanel(c.id);
        EXPECT_EQ(panel->GetRulePanel(), nullptr);
        for (const std::string& n : c.hidden) EXPECT_TRUE(Panel(n)->isVisible()) << n;
        for (const std::string& n : c.visible) EXPECT_TRUE(Panel(n)->isVisible()) << n;
        panel->ShowPublicButton();
        panel->OnHideWelfarePanel();
        panel->OnHideFightGroupPanel();
        panel->OnHideFightGroupTopListPanel();
    }
}

TEST_F(SpecialRowsTest, CaptainSkillOverTheGarageOrTheTrainList) {
    struct Case {
        const char* under;
        std::function<void(MainPanel*)> open;
        int flag;
    } cases[] = {
        {"CaptainGaragePanel", [](MainPanel* m) { m->OnShowCaptainGaragePanel(true); }, 1},
        {"TrainListUI", [](MainPanel* m) { m->OnShowTrainList(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.under);
        c.open(panel);
        engine::Node* under = Panel(c.under);
        const std::vector<engine::Node*> stack = panel->GetPopStack();
        panel->OnShowCaptainSkillPanel();
        CaptainSkillPanel* skill = panel->GetCaptainSkillPanel();
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(panel->GetCaptainSkillBackFlag(), c.flag);
        EXPECT_FALSE(under->isVisible());
        // The skill panel sits 20 above the panel it covers, while the mask stays 1 below the
        // covered one because the skill panel is not stacked. Over a panel at z 30, for example,
        // that means 50 and 29.
        EXPECT_EQ(skill->getZOrder(), under->getZOrder() + 20);
        EXPECT_EQ(panel->GetPopStack(), stack) << "not stacked";
        EXPECT_EQ(MaskZ(), under->getZOrder() - 1);
        Shot(std::string("skill_over_") + c.under);

        // The buy panel goes above the skill panel; the mask stays where it
        // went when the buy panel was stacked (below z 35 the first time).
        const int buyZ = panel->GetBuyGoldPanel()->getZOrder();
        // buyZ has to be read before this call, because opening raises the panel: it ends 20 above
        // the skill panel and so 40 above the covered one. The mask is placed from the earlier z,
        // 35 - 1 = 34 the first time.
        panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_CAPTAIN, 0);
        EXPECT_EQ(panel->GetBuyGoldPanel()->getZOrder(), skill->getZOrder() + 20);
        EXPECT_EQ(MaskZ(), buyZ - 1);
        panel->OnHideBuyGoldPanel();

        panel->OnHideCaptainSkillPanel();
        EXPECT_TRUE(under->isVisible());
        EXPECT_EQ(panel->GetCaptainSkillPanel(), nullptr);
        // The buy panel was stacked in between, so this also shows that its closing took it off
        // again.
        EXPECT_EQ(panel->GetPopStack(), stack);
        panel->ShowPublicButton();
    }
}

TEST_F(SpecialRowsTest, BuyPanelAboveAVisibleGarageElseAtItsOwnZ) {
    panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_GEM, 3);
    EXPECT_EQ(panel->GetBuyGoldPanel()->getZOrder(), 35);
    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), BG_PANEL_TYPE_GEM);
    panel->OnHideBuyGoldPanel();
    panel->OnShowCaptainGaragePanel(false);
    panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_CAPTAIN, 0);
    EXPECT_EQ(panel->GetBuyGoldPanel()->getZOrder(), 50);
    // The mask goes by the panel's own z, 35 - 1 = 34, although the panel itself is raised to 50
    // over the garage.
    EXPECT_EQ(MaskZ(), 34) << "the mask is not moved again";
}

TEST_F(SpecialRowsTest, RisingFiltersClimbWhileOpenAndComeBackWhenClosed) {
    struct Case {
        const char* name;
        std::function<void(MainPanel*)> open;
        std::function<void(MainPanel*)> close;
    } cases[] = {
        {"CaptainSetUpPanel", [](MainPanel* m) { m->OnShowCaptainSetUpPanel(); },
         [](MainPanel* m) { m->OnHideCaptainSetUpPanel(); }},
        {"MuseumTrainSetPanel", [](MainPanel* m) { m->OnShowMuseumTrainSetPanel(); },
         [](MainPanel* m) { m->OnHideMuseumTrainSetPanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> zs;
        // Opening three times without closing lifts the same panel by 10 each time, to 40, 50 and
        // 60, and the mask follows at 39, 49 and 59. The stack still holds one entry afterwards.
        for (int i = 0; i < 3; ++i) {
            c.open(panel);
            zs.push_back(Panel(c.name)->getZOrder());
            EXPECT_EQ(MaskZ(), zs.back() - 1);
        }
        EXPECT_EQ(zs, (std::vector<int>{40, 50, 60}));
        EXPECT_EQ(panel->GetPopStack().size(), 1u);
        c.close(panel);
        // The mask is at -1000 when nothing is open. The next opening has to begin at 40 again and
        // not go on to 70.
        EXPECT_EQ(MaskZ(), -1000);
        c.open(panel);
        EXPECT_EQ(Panel(c.name)->getZOrder(), 40) << "never climbs towards the notice board";
        c.close(panel);
    }
}

TEST_F(SpecialRowsTest, AwardGroupsShowOneAfterTheOther) {
    CGAwardGettedNotice notice;
    const int sources[] = {AWARD_SOURCE_LEVEL_UP, AWARD_SOURCE_ALLIANCE, AWARD_SOURCE_MISSION};
    // Four places are made and set to null, three are filled, and the length given below is 3, so
    // the last one stays null.
    auto** lines = new CGAwardGettedListElement*[4]();
    for (int i = 0; i < 3; ++i) {
        lines[i] = new CGAwardGettedListElement();
        lines[i]->SetBagId(static_cast<short>(BagType_Gold));
        // The amounts run 10, 20, 30 and each line has another source. The source is what splits
        // the notice into groups, so three lines make three groups to show.
        lines[i]->SetGetNumber(10 * (i + 1));
        lines[i]->SetSource(static_cast<short>(sources[i]));
    }
    notice.SetPAwardGettedList(lines);
    notice.SetAwardGettedListLen(3);
    g_pGamePlayer->OnMsgAwardGettedNotice(&notice);
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        AwardTipsListUI* tips = panel->GetawardTipsListUi();
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->getZOrder(), 160);
        EXPECT_EQ(MaskZ(), 159);
        EXPECT_TRUE(Stacked(tips));
        Shot("group_" + std::to_string(shown));
        // Hiding the shown group brings up the next one within the same call, at the same z. After
        // the third there is none left and the getter returns null.
        panel->HideAwardListUi();
    }
    EXPECT_EQ(panel->GetawardTipsListUi(), nullptr);
    EXPECT_TRUE(panel->GetPopStack().empty());
    EXPECT_EQ(MaskZ(), -1000);
}

TEST_F(SpecialRowsTest, NumberInputHidesItsCallerAndShowsItAgain) {
    panel->OnShowMarketList();
    MarketListUI* market = panel->GetmarketListUI();
    // The 2 is the buying type, as the GetType check below shows. The caller is passed twice: here
    // to be hidden, and on closing to be shown again.
    panel->OnShowInputNumPanel(2, market, 17, 5);
    InputNumPanel* input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(market->isVisible());
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->getZOrder(), 30);
    EXPECT_EQ(input->GetType(), InputNumPanel::InputNum_Type_BuyTrain);
    EXPECT_EQ(input->GetMax(), 64);
    EXPECT_TRUE(Stacked(input));
    Shot("input_open");
    panel->OnHideInputNumPanel(market);
    EXPECT_TRUE(market->isVisible());
    EXPECT_EQ(panel->GetInputNumPanel(), nullptr);
    EXPECT_EQ(panel->GetPopStack(), std::vector<engine::Node*>{market});
    EXPECT_EQ(MaskZ(), 29);
}

TEST_F(SpecialRowsTest, GiftLogsAndSendsCoverThePanelOfTheirKind) {
    // What is covered follows the kind: recharge covers the buy panel, vip and daily recharge the
    // welfare panel, task the task panel. For gifts the kind is the second number: 22, 20 and 21
    // for recharge, vip and task. Pages over the buy panel lie higher, at 45 for a log and 65 for
    // a gift, against 30 and 60 elsewhere.
    struct Case {
        const char* label;
        std::function<void(MainPanel*)> setup;
        std::function<void(MainPanel*)> open;
        std::function<void(MainPanel*)> close;
        const char* panelName;
        const char* covered;  // null: nothing to cover
        int z;
    } cases[] = {
        {"recharge log", [](MainPanel* m) { m->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0); },
         [](MainPanel* m) { m->OnShowGiftLogPanel(GIFTLOG_TYPE_RECHARGE); },
         [](MainPanel* m) { m->OnHideGiftLogPanel(GIFTLOG_TYPE_RECHARGE); }, "GiftLogPanel", "BuyGoldPanel", 45},
        {"vip log", [](MainPanel* m) { m->OnShowWelfarePanel(); },
         [](MainPanel* m) { m->OnShowGiftLogPanel(GIFTLOG_TYPE_VIP); },
         [](MainPanel* m) { m->OnHideGiftLogPanel(GIFTLOG_TYPE_VIP); }, "GiftLogPanel", "WelfareMainPanel", 30},
        {"daily recharge log", [](MainPanel* m) { m->OnShowWelfarePanel(); },
         [](MainPanel* m) { m->OnShowGiftLogPanel(GIFTLOG_TYPE_RECHARGEDAILY); },
         [](MainPanel* m) { m->OnHideGiftLogPanel(GIFTLOG_TYPE_RECHARGEDAILY); }, "GiftLogPanel", "WelfareMainPanel",
         30},
        {"task log", [](MainPanel* m) { m->OnShowTaskPanel(); },
         [](MainPanel* m) { m->OnShowGiftLogPanel(GIFTLOG_TYPE_TASK); },
         [](MainPanel* m) { m->OnHideGiftLogPanel(GIFTLOG_TYPE_TASK); }, "GiftLogPanel", "TaskPanel", 30},
        {"log without its panel", [](MainPanel*) {}, [](MainPanel* m) { m->OnShowGiftLogPanel(GIFTLOG_TYPE_TASK); },
         [](MainPanel* m) { m->OnHideGiftLogPanel(GIFTLOG_TYPE_TASK); }, "GiftLogPanel", nullptr, 30},
        {"recharge gift", [](MainPanel* m) { m->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0); },
         [](MainPanel* m) { m->OnShowGiftSendPanel(8, 22); }, [](MainPanel* m) { m->OnHideGiftSendPanel(22); },
         "GiftSendPanel", "BuyGoldPanel", 65},
        {"vip gift", [](MainPanel* m) { m->OnShowWelfarePanel(); },
         [](MainPanel* m) { m->OnShowGiftSendPanel(8, 20); }, [](MainPanel* m) { m->OnHideGiftSendPanel(20); },
         "GiftSendPanel", "WelfareMainPanel", 60},
        {"task gift", [](MainPanel* m) { m->OnShowTaskPanel(); }, [](MainPanel* m) { m->OnShowGiftSendPanel(8, 21); },
         [](MainPanel* m) { m->OnHideGiftSendPanel(21); }, "GiftSendPanel", "TaskPanel", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.setup(panel);
        const std::vector<engine::Node*> stack = panel->GetPopStack();
        c.open(panel);
        engine::Node* shown = Panel(c.panelName);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->getZOrder(), c.z);
        EXPECT_EQ(panel->GetPopStack(), stack) << "never stacked";
        // One row leaves covered null, since a log has to open and close without its owning panel
        // too.
        if (c.covered != nullptr) {
            EXPECT_FALSE(Panel(c.covered)->isVisible());
        }
        c.close(panel);
        EXPECT_EQ(Panel(c.panelName), nullptr);
        if (c.covered != nullptr) {
            EXPECT_TRUE(Panel(c.covered)->isVisible());
        }
        panel->ShowPublicButton();
        panel->OnHideWelfarePanel();
        panel->OnHideTaskPanel();
    }
}

TEST_F(SpecialRowsTest, ToplistFromAStationFightLeavesTheStackAlone) {
    panel->OnShowAllianceDetailPanel();
    AllianceDetailPanel* detail = panel->GetallianceDetailPanel();
    const std::vector<engine::Node*> stack = panel->GetPopStack();
    // This opening hides the detail panel without stacking the toplist, and a flag records where
    // it came from. The flag comes down with the matching closer, which also shows the detail
    // again.
    panel->OnShowTopListByAllianceDetail(12);
    ToplistPanel* toplist = panel->GettoplistPanel();
    ASSERT_NE(toplist, nullptr);
    EXPECT_TRUE(panel->IsTopListOpenByAllianceDetail());
    EXPECT_TRUE(toplist->isVisible());
    EXPECT_EQ(toplist->GetStationId(), 12);
    EXPECT_FALSE(detail->isVisible());
    EXPECT_EQ(panel->GetPopStack(), stack);
    Shot("toplist_open");

    // The station-fight team from the toplist, and back.
    panel->OnShowASFTeamPanel(1);
    // The argument tells where the team is opened from: 1 for the toplist, 0 for the alliance
    // detail as in the next test. Closing the team has to bring back the toplist it hid.
    EXPECT_FALSE(toplist->isVisible());
    EXPECT_TRUE(panel->GetASFTeamPanel()->isVisible());
    panel->OnHideASFTeamPanel();
    EXPECT_TRUE(toplist->isVisible());
    EXPECT_EQ(panel->GetASFTeamPanel(), nullptr);

    panel->OnHideTopListByAllianceDetail();
    EXPECT_FALSE(panel->IsTopListOpenByAllianceDetail());
    EXPECT_EQ(panel->GettoplistPanel(), nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(panel->GetPopStack(), stack);
    // The plain toplist clears the flag.
    panel->OnShowTopListByAllianceDetail(12);
    panel->OnHideTopListByAllianceDetail();
    panel->OnShowTopList(0);
    EXPECT_FALSE(panel->IsTopListOpenByAllianceDetail());
    // Opened plainly, the same panel is stacked, unlike the opening from the alliance detail,
    // which left the stack as it was.
    EXPECT_TRUE(Stacked(panel->GettoplistPanel()));
}

TEST_F(SpecialRowsTest, StationFightTeamFromTheAllianceDetail) {
    panel->OnShowAllianceDetailPanel();
    AllianceDetailPanel* detail = panel->GetallianceDetailPanel();
    panel->OnShowASFTeamPanel(0);
    EXPECT_EQ(panel->GetASFTeamOrigin(), 0);
    EXPECT_FALSE(detail->isVisible());
    EXPECT_EQ(MaskZ(), 29) << "the detail stays stacked under its team";
    panel->OnHideASFTeamPanel();
    EXPECT_TRUE(detail->isVisible());
}

TEST_F(SpecialRowsTest, BossMissionOnlyOverAnUnshownQuestPanel) {
    // The quest panel exists before its first opening, so one pointer serves for the whole test,
    // even after the closing.
    QuestPanel* quest = panel->GetquestPanel();
    panel->OnShowBossMission();
    EXPECT_TRUE(quest->WasOpenedForBoss());
    EXPECT_TRUE(quest->IsShow());
    EXPECT_FALSE(quest->IsDailyCurrent());
    EXPECT_TRUE(quest->isVisible());
    EXPECT_TRUE(Stacked(quest));
    panel->OnShowBossMission();
    EXPECT_TRUE(Stacked(quest)) << "already shown: nothing changes";
    // One closing follows two calls of the opener, and it has to be enough to take the panel off
    // the stack.
    panel->OnHideMission();
    EXPECT_FALSE(Stacked(quest));
}

}  // namespace
