// How the UI root is built, rebuilt, updated and switched with the scene.
#include "UiFixture.h"
#include "data/SystemAnnounceData.h"
#include "zel/net/msg/CGMsgs.h"
#include "data/TrainGuide.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"

namespace {

class BuildTest : public UiFixture {};

// Lists the children in the order the layer holds them. The mask is recognised by its pointer and
// given a fixed label, so the expected lists don't depend on its node name.
std::vector<std::pair<std::string, int>> NamesAndZ(engine::Node* layer, engine::Node* mask) {
    std::vector<std::pair<std::string, int>> out;
    for (engine::Node* child : layer->getChildren()) {
        out.emplace_back(child == mask ? "mask" : child->getName(), child->getZOrder());
    }
    return out;
}

TEST_F(BuildTest, LayersAndPanelsInTheirOrder) {
    const std::vector<std::pair<engine::Node*, int>> layers = {
        {panel->GetBasicLayer(), 10}, {panel->GetPopFunctionLayer(), 30}, {panel->GetPopLayer(), 40},
        {panel->GetTipsLayer(), 50}, {panel->GetTopmostLayer(), 60}};
    // The count is asserted first because the loop indexes the children; it also catches an extra
    // layer that the loop would not reach.
    ASSERT_EQ(panel->getChildrenCount(), layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(panel->getChildren()[i], layers[i].first) << i;
        EXPECT_EQ(layers[i].first->getZOrder(), layers[i].second) << i;
    }
    // Drawn order: z first, then the order they were added.
    const std::vector<std::pair<std::string, int>> want = {
        {"TitleInfoPanel", 0}, {"mask", 10}, {"TrainListUI", 30}, {"TrainListSetupPanel", 30},
        {"CaptainSetUpPanel", 30}, {"TrainDetailPanel", 30}, {"TrainGarageListUI", 30}, {"MarketListUI", 30},
        {"LadderMatchMain", 30}, {"LadderMatchCurRoundPanel", 30}, {"QuestPanel", 30},
        {"AllianceDetailPanel", 30}, {"WayPointPanel", 30}, {"TrainTipsUI", 30}, {"ChatPanel", 30},
        {"BuyGoldPanel", 35}};
    // With nothing open the mask rests at 10, between the HUD at 0 and the panels at 30. These are
    // the z values as built: CaptainSetUpPanel is at 30 here, yet the catalogue expects 40 once it
    // is opened.
    EXPECT_EQ(NamesAndZ(panel->GetPopFunctionLayer(), panel->GetPopMask()), want);
    EXPECT_FALSE(panel->GetPopMask()->isVisible());
    EXPECT_EQ(panel->GetPopMask()->getContentSize().width, SCR_W);
    // 128 of 255 is about half opaque.
    EXPECT_EQ(panel->GetPopMask()->getOpacity(), 128);
    EXPECT_TRUE(panel->GettitleInfoPannel()->isVisible());
    EXPECT_FALSE(panel->GettrainList()->isVisible());
    EXPECT_EQ(panel->GetTrainListSetup()->getPosition(), engine::Vec2(SCR_W2, SCR_H2));
    EXPECT_EQ(panel->GetCaptainSetUpPanel()->getPosition(), engine::Vec2(SCR_W2, SCR_H2));
    // Tickers in the tips layer, the tutorial overlay hidden on top.
    ASSERT_EQ(panel->GetTipsLayer()->getChildrenCount(), 2u);
    EXPECT_EQ(panel->GetsysAnnouncePanel()->getPosition(), engine::Vec2(SCR_W2, SCR_H - 167.f));
    EXPECT_EQ(panel->GetsysAnnounceSysPanel()->getPosition(), engine::Vec2(SCR_W2, SCR_H - 127.f));
    // Asserted, not just expected, because the next check reads child 0.
    ASSERT_EQ(panel->GetTopmostLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(panel->GetTopmostLayer()->getChildren()[0], panel->GetguidePanel());
    EXPECT_FALSE(panel->GetguidePanel()->isVisible());
    EXPECT_TRUE(panel->GetBasicLayer()->getChildren().empty());
    EXPECT_TRUE(panel->GetPopLayer()->getChildren().empty());
    Shot("built");
}

TEST_F(BuildTest, ReInitRebuildsEagerPanelsAndDropsTransientOnes) {
    // Kept only to compare addresses after ReInit(); the node itself must not be used then, as the
    // rebuild may have freed it.
    engine::Node* oldTrains = panel->GettrainList();
    panel->OnShowTrainList();
    panel->OnShowLotteryPanel();
    panel->OnShowTopList(0);
    // Proves the list was really open, so that the null check after ReInit() shows it was dropped
    // and not that it was never made.
    ASSERT_NE(panel->GettoplistPanel(), nullptr);
    panel->ReInit();
    Step();
    EXPECT_NE(panel->GettrainList(), nullptr);
    EXPECT_NE(panel->GettrainList(), oldTrains) << "made afresh";
    EXPECT_EQ(panel->GetLotteryPanel(), nullptr);
    EXPECT_EQ(panel->GettoplistPanel(), nullptr);
    EXPECT_TRUE(panel->GetPopStack().empty());
    EXPECT_FALSE(panel->GetPopMask()->isVisible());
    // The same 5 layers and 16 pop-up children as a first build, so the rebuild neither doubled
    // nor lost one.
    EXPECT_EQ(panel->getChildrenCount(), 5u);
    EXPECT_EQ(panel->GetPopFunctionLayer()->getChildrenCount(), 16u);
    // The box layer's mask, the new pop-up mask, the new overlay's and the
    // new chat window's emoji picker: the old UI root's masks are gone.
    EXPECT_EQ(main->GetMaskLayers().size(), 4u);
    EXPECT_TRUE(panel->isUpdateScheduled());
    // Opening a panel once more shows that the new mask is in use: the lottery opens at z 30, so
    // the mask moves to 29, just below it.
    panel->OnShowLotteryPanel();
    EXPECT_EQ(MaskZ(), 29);
    Shot("rebuilt");
}

// Both start-train uses take the waypoint version of the map HUD and clear the top bar; the other
// two take the plain one. The call lists are compared whole, so an extra call or a changed order
// fails too.
TEST_F(BuildTest, GotoMapByUse) {
    struct Case {
        int use;
        std::vector<std::string> hud;
    } cases[] = {
        {CHINA_MAP_USETAGE_NORMAL, {"OnShowMapPanel"}},
        {CHINA_MAP_USETAGE_START_TRAIN, {"OnShowMapPanelWp", "ClearTopBar"}},
        {CHINA_MAP_USETAGE_VISIT, {"OnShowMapPanel"}},
        {CHINA_MAP_USETAGE_START_TRAIN_GUAJI, {"OnShowMapPanelWp", "ClearTopBar"}},
    };
    TitleInfoPanel* hud = panel->GettitleInfoPannel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        map->SetUsetage(c.use);
        // Shown again for each case, so that finding it hidden afterwards is the work of this
        // GotoMap().
        panel->getTrainTipsUI()->SetShow(true);
        hud->ClearCalls();
        TrainGuide* guide = g_pGamePlayer->GetGuide();
        ASSERT_NE(guide, nullptr);
        // Reported operations pile up across the cases. The earlier count shows that this call
        // added at least one, and back() then pins the scene change as the last of them.
        const size_t opsBefore = guide->GetReportedOps().size();
        panel->GotoMap();
        EXPECT_EQ(hud->GetCalls(), c.hud);
        EXPECT_FALSE(panel->getTrainTipsUI()->IsShow()) << "the load card leaves with the station";
        // The HUD's map mode reports its own operation before the scene change.
        ASSERT_GE(guide->GetReportedOps().size(), opsBefore + 1);
        EXPECT_EQ(guide->GetReportedOps().back(), GuideOp_SceneChange);
    }
}

TEST_F(BuildTest, StationAndRunningModes) {
    TitleInfoPanel* hud = panel->GettitleInfoPannel();
    hud->ClearCalls();
    // Going to the station also has to show the HUD itself, after switching its mode; going to the
    // running view only switches the mode.
    panel->GotoStation();
    EXPECT_EQ(hud->GetCalls(), (std::vector<std::string>{"OnShowStationPanel", "ShowSelf"}));
    hud->ClearCalls();
    panel->getTrainTipsUI()->SetShow(true);
    panel->GotoRunning();
    EXPECT_EQ(hud->GetCalls(), std::vector<std::string>{"OnShowRunPanel"});
    EXPECT_FALSE(panel->getTrainTipsUI()->IsShow());
}

TEST_F(BuildTest, UpdateChecksAnnouncementsOnlyWhileVisibleWithAPlayer) {
    SystemAnnounceData* ann = g_pGamePlayer->GetSystemAnnounceData();
    ASSERT_NE(ann, nullptr);
    CGSystemAnnounceNotice notice;
    notice.SetAnnid(5);
    notice.SetSysAnnTypeID(1);
    notice.SetDailytimes(9);
    notice.SetInterval(0);
    // The end lies 3600e3 past the server's time, so the notice cannot expire during the test and
    // visibility alone decides whether it is shown.
    notice.SetEnddt(static_cast<double>(g_pGamePlayer->GetSvrTm()) + 3600e3);
    ann->SetSan(notice);
    panel->setVisible(false);
    // The same single frame is run hidden and then visible, so the count going from 0 to 1 can
    // only come from the visibility.
    Step();
    EXPECT_EQ(ann->Get(5, false)->GetShownTimes(), 0) << "idle while hidden";
    panel->setVisible(true);
    Step();
    EXPECT_EQ(ann->Get(5, false)->GetShownTimes(), 1) << "checked while visible";
    // The announcement data came from this player, so ann must not be read after this line.
    GamePlayer::ReleaseCurrent();
    Step();  // no player: nothing to check, no crash
}

TEST_F(BuildTest, DescriptionPanelIsAnOkBox) {
    panel->OnShowDescriptionPanel("完成任务的方法");
    // The description goes onto the message box stack as one entry, not onto the pop-up panel
    // stack.
    ASSERT_EQ(main->GetMbx()->GetStack().size(), 1u);
    Shot("description");
}

}  // namespace
