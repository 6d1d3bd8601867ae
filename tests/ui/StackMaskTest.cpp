// The pop-up stack and its dimming mask, as openers and closers drive them.
#include "UiFixture.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyMaskLayer.h"

namespace {

class StackMaskTest : public UiFixture {};

TEST_F(StackMaskTest, MaskFollowsTheTopPopUpThroughAScript) {
    // A at 30 (the lottery), B at 35 (the buy panel), C never opened (the
    // investments).
    panel->OnShowLotteryPanel();
    engine::Node* a = panel->GetLotteryPanel();
    ASSERT_NE(a, nullptr);
    // The mask sits one z below the topmost pop-up, so the lottery at 30 puts it at 29 and the buy
    // panel at 35 lifts it to 34.
    EXPECT_EQ(MaskZ(), 29);
    panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_GEM, 0);
    engine::Node* b = panel->GetBuyGoldPanel();
    EXPECT_EQ(MaskZ(), 34);
    // The stack keeps opening order with the latest pop-up at the back, and comparing the whole
    // vector also catches duplicates.
    EXPECT_EQ(panel->GetPopStack(), (std::vector<engine::Node*>{a, b}));
    Shot("two_open");

    panel->OnHideBuyGoldPanel();
    EXPECT_EQ(MaskZ(), 29) << "the mask goes back below A";
    Shot("one_open");

    // Closing a pop-up that was never stacked still re-aims the mask.
    panel->GetPopFunctionLayer()->reorderChild(a, 44);
    // The invest panel was never opened, so nothing leaves the stack. A's z was moved to 44 first,
    // because a mask that had not been re-aimed would still read 29 instead of 43.
    panel->HidePopBg(panel->GetInvestPanel());
    EXPECT_EQ(MaskZ(), 43);
    panel->GetPopFunctionLayer()->reorderChild(a, 30);

    // Opening A twice: one entry, the mask at its z - 1.
    panel->OnShowLotteryPanel();
    EXPECT_EQ(panel->GetPopStack(), (std::vector<engine::Node*>{a}));
    EXPECT_EQ(MaskZ(), 29);

    panel->OnHideLotteryPanel();
    EXPECT_EQ(MaskZ(), -1000) << "hidden with an empty stack";
    EXPECT_TRUE(panel->GetPopStack().empty());
    // Hiding a pop-up that has already left the stack must be harmless and must not bring the mask
    // back.
    panel->HidePopBg(a);
    EXPECT_EQ(MaskZ(), -1000);
    Shot("none_open");
}

TEST_F(StackMaskTest, OnlyChildrenOfThePopFunctionLayerAreStacked) {
    engine::Node* stray = engine::Node::create();
    panel->GetTipsLayer()->addChild(stray);
    // The stray node has a parent, but the wrong one, and the next call passes no node at all.
    // Both must leave the stack and the mask untouched.
    panel->ShowPopBg(stray);
    panel->ShowPopBg(nullptr);
    EXPECT_TRUE(panel->GetPopStack().empty());
    EXPECT_EQ(MaskZ(), -1000);
}

TEST_F(StackMaskTest, ShowPublicButtonLeavesOnlyTheHudVisible) {
    panel->OnShowTrainList();
    panel->OnShowLotteryPanel();
    panel->OnShowMission(1);
    // Three stacked pop-ups are required first, otherwise the empty stack checked further down
    // would prove nothing.
    ASSERT_EQ(panel->GetPopStack().size(), 3u);
    panel->ShowPublicButton();
    for (engine::Node* child : panel->GetPopFunctionLayer()->getChildren()) {
        // Comparing two booleans checks both directions: the title panel must be visible and its
        // siblings must not be.
        EXPECT_EQ(child->isVisible(), child == panel->GettitleInfoPannel()) << child->getName();
        if (auto* fly = dynamic_cast<FlyPanel*>(child)) {
            EXPECT_FALSE(fly->IsShow()) << child->getName();
        }
    }
    EXPECT_TRUE(panel->GetPopStack().empty());
    EXPECT_NE(panel->GetLotteryPanel(), nullptr) << "hidden, not closed";
    EXPECT_GE(panel->GettitleInfoPannel()->CountCalls("ShowSelf"), 2);
    Shot("hud_only");
    // The next opening shows the mask again, on the same panel.
    engine::Node* lottery = panel->GetLotteryPanel();
    panel->OnShowLotteryPanel();
    EXPECT_EQ(panel->GetLotteryPanel(), lottery);
    EXPECT_EQ(MaskZ(), 29);
}

TEST_F(StackMaskTest, TheMapAndStationUnderAnOpenPopUpTakeNoTap) {
    engine::Node* station = engine::Layer::create();
    sceneLayer->addChild(station);
    const engine::Vec2 point(300.f, 300.f);
    // The same point is asked about before, during and after the pop-up, so only the mask can
    // account for the changed answers.
    EXPECT_FALSE(main->IsMasked(map, &point));
    EXPECT_FALSE(main->IsMasked(station, &point));
    panel->OnShowLotteryPanel();
    EXPECT_TRUE(main->IsMasked(map, &point));
    EXPECT_TRUE(main->IsMasked(station, &point));
    EXPECT_TRUE(main->IsMasked(panel->GettitleInfoPannel(), &point)) << "the HUD is dimmed too";
    EXPECT_FALSE(main->IsMasked(panel->GetLotteryPanel(), &point)) << "the pop-up itself is above the mask";
    EXPECT_FALSE(main->IsMasked(panel->GetTipsLayer(), &point)) << "the tips layer is never below it";
    Shot("masked");
    panel->OnHideLotteryPanel();
    // Closing the only pop-up hides the mask, which gives the map its taps back.
    EXPECT_FALSE(main->IsMasked(map, &point));
}

}  // namespace
