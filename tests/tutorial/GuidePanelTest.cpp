// The tutorial overlay as the player sees it: where its ring and arrows
// land on screens of other sizes, which touches its mask lets through, its
// dialogue buttons and what they lead to.
#include <gtest/gtest.h>

#include <algorithm>

#include "TutorialFixture.h"
#include "data/GamePlayer.h"
#include "data/TrainGuide.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/QuestPanel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Compares whole texts: a caption inside a longer line does not count.
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class GuidePanelTest : public TutorialFixture {
protected:
    // Fills and returns the same row on each call, so a step must be shown before the next one is
    // made. The name hides the base's frame-stepping Step, which the using line below brings back.
    StaticGuideBean* Step(int id, int dlg, int ui1, int ui2 = 0) {
        // A step row of the test's own, shown directly.
        row.GuideID = id;
        row.GuideType = GuideType_Level;
        row.DlgID = dlg;
        row.UiID1 = ui1;
        row.UiID2 = ui2;
        row.Op1 = GuideOp_ButtonNext;
        return &row;
    }
    using TutorialFixture::Step;
    // A member, so the pointer given to the panel stays good after Step returns.
    StaticGuideBean row{};
};

// Against 960 x 640, a screen of 1136 x 800 has 176 and 160 to spare. Centring adds half of each:
// (100, 269) goes to (188, 349). From y 531 the whole 160 is added, giving 691, and x 900 gets the
// whole 176, giving 1076. With y 268, x 100 stays where it is although the screen is wider.
TEST_F(GuidePanelTest, ElementsAreMovedToTheScreen) {
    struct Case {
        float w, h;
        int id, x, y;
        float ex, ey;
    } cases[] = {
        {1136, 640, 1, 100, 268, 100, 268},   // kept below 269
        {1136, 800, 1, 100, 269, 188, 349},   // centred
        {1136, 800, 1, 100, 530, 188, 610},   // centred up to 530
        {1136, 800, 1, 100, 531, 188, 691},   // from the top edge
        {1136, 640, 1, 900, 100, 1076, 100},  // from the right edge
        {1136, 640, 11, 900, 100, 900, 100},  // 11 and 12 stay
        {1136, 640, 12, 900, 100, 900, 100},
        {1136, 640, 1, 800, 100, 800, 100},   // not past 800
    };
    for (const Case& c : cases) {
        SetScreenSize(c.w, c.h);
        StaticGuideUiBean e{};
        e.UiID = c.id;
        e.PosX = c.x;
        e.PosY = c.y;
        const engine::Vec2 at = GuidePanel::AdaptPoint(e);
        EXPECT_FLOAT_EQ(at.x, c.ex) << c.id << " " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(at.y, c.ey) << c.id << " " << c.x << "," << c.y;
    }
}

TEST_F(GuidePanelTest, ElementsThirteenAndFourteenScaleAboutTheCentre) {
    SetScreenSize(1136, 640);
    // Read after the size is set, since it depends on the screen.
    const float scale = SCR_SCALE;
    StaticGuideUiBean e{};
    e.UiID = 13;
    e.PosX = 200;
    e.PosY = 100;
    const engine::Vec2 at = GuidePanel::AdaptPoint(e);
    // The point (200, 100) lies 280 left of and 220 below (480, 320), the centre of 960 x 640 and
    // not of this wider screen. Only that distance is scaled; a scale of 1 would give (200, 100)
    // back.
    EXPECT_FLOAT_EQ(at.x, 480.f - 280.f * scale);
    EXPECT_FLOAT_EQ(at.y, 320.f - 220.f * scale);
}

TEST_F(GuidePanelTest, TheRingLetsTouchesThroughOnlyInItsHole) {
    StartNewPlayer();
    GuidePanel* o = overlay();
    MyButton* depart = hud->GetMbStartTrainUiABCD();
    MyButton* list = hud->GetButton(TitleInfoPanel::kBtnTrainList);
    ASSERT_NE(depart, nullptr);
    ASSERT_NE(list, nullptr);
    const engine::Vec2 hole = engine::worldCenterOf(depart);
    const engine::Vec2 away = engine::worldCenterOf(list);
    StaticGuideUiBean* ring = StaticMgr::GetGuideUi(3);
    // The table's ring is moved onto the button, wherever this layout has put it. This must come
    // before ShowGuide, which places the ring from the row; the casts drop less than one pixel.
    ring->PosX = static_cast<int>(hole.x);
    ring->PosY = static_cast<int>(hole.y);
    o->ShowGuide(Step(900, 2, 3));
    ASSERT_TRUE(o->GetHighlightLayer()->isVisible());
    EXPECT_EQ(o->GetRing()->getPosition(), GuidePanel::AdaptPoint(*ring));
    // The mask is asked about a point as well as a node: the same overlay must pass the first
    // button's centre and stop the second's.
    EXPECT_FALSE(g_pMain->IsMasked(depart->getParent(), &hole)) << "in the ring";
    EXPECT_TRUE(g_pMain->IsMasked(list->getParent(), &away)) << "outside the ring";
    Screenshot("ring");
    // Hidden, the overlay masks nothing.
    o->HideAllGuide();
    EXPECT_FALSE(o->isVisible());
    EXPECT_FALSE(g_pMain->IsMasked(list->getParent(), &away));
}

TEST_F(GuidePanelTest, ArrowsPointFromTheirSide) {
    StartNewPlayer();
    GuidePanel* o = overlay();
    ASSERT_EQ(o->GetArrowKinds().size(), 4u);
    EXPECT_EQ(o->GetArrowKinds()[3].name, "arrow_left");
    o->ShowGuide(Step(900, 0, 1, 4));  // arrow 3 (down) and arrow 2 (right)
    ASSERT_EQ(o->GetArrowLayer()->getChildren().size(), 2u);
    engine::Node* down = o->GetArrowLayer()->getChildren()[0];
    // Anchors outside 0 to 1 set the arrow off from its target: y -1 leaves it one height above
    // the point, and x 2 below leaves it one width to the left.
    EXPECT_EQ(down->getAnchorPoint(), engine::Vec2(0.5f, -1.f));
    EXPECT_EQ(down->getPosition(), engine::Vec2(300.f, 200.f));
    EXPECT_EQ(o->GetArrowLayer()->getChildren()[1]->getAnchorPoint(), engine::Vec2(2.f, 0.5f));
    EXPECT_FALSE(o->GetHighlightLayer()->isVisible()) << "no mask for arrows";
    EXPECT_TRUE(o->isVisible());
    Screenshot("arrows");
    // A wrong kind only logs.
    logs.clear();
    // Element 5 draws nothing, yet showing it still clears the two arrows of the step before.
    o->ShowGuide(Step(901, 0, 5));
    EXPECT_TRUE(logs.contains("ShowGuideUI wrong static_guide_ui   id:5"));
    EXPECT_TRUE(o->GetArrowLayer()->getChildren().empty()) << "the earlier arrows went";
}

TEST_F(GuidePanelTest, DialogueButtonsByKind) {
    StartNewPlayer();
    GuidePanel* o = overlay();
    struct Case {
        int dlg;
        const char* caption;
    } cases[] = {{5, "开始吧"}, {7, "下一步"}, {10, "再见！"}, {4, "知道了！"}, {9, "滚吧！"}, {1, ""}};
    // The case without a button comes last, after five that had one, so the old caption must
    // really be cleared and not just never set.
    for (const Case& c : cases) {
        o->ShowGuide(Step(900, c.dlg, 0));
        EXPECT_EQ(o->GetButtonCaption(), c.caption) << c.dlg;
        const std::vector<std::string> texts = OverlayTexts();
        if (*c.caption != '\0') {
            EXPECT_TRUE(Has(texts, c.caption)) << c.dlg;
        } else {
            EXPECT_FALSE(Has(texts, "开始吧")) << "kind 0: no button";
            Screenshot("no-button");
        }
    }
}

TEST_F(GuidePanelTest, TheButtonGoesOnToTheNextLineThenTheBossQuest) {
    StartNewPlayer();
    GuidePanel* o = overlay();
    // The quest and level steps below belong to the part after the forced tutorial, so that is
    // marked as passed first.
    g_pGamePlayer->GetPlayerInfo()->SetIsPassGuide(1);
    guide()->CheckGuide_GetQuest(7);  // dialogue 8, next 9, next -1
    ASSERT_TRUE(Has(OverlayTexts(), "接到了任务。"));
    Screenshot("dialogue");
    (void)Syncs();
    // The syncs sent so far were just taken, so the checks below see only what the taps send.
    ASSERT_TRUE(Tap("下一步", o));
    EXPECT_TRUE(Has(OverlayTexts(), "去看看吧。"));
    EXPECT_TRUE(Syncs().empty()) << "a line with a follow-up completes nothing";
    ASSERT_TRUE(Tap("滚吧！", o));
    EXPECT_FALSE(o->isVisible()) << "the overlay closes";
    ASSERT_NE(panel->GetquestPanel(), nullptr);
    // A next of -1 opens the quest panel in place of another line, and no step is reported for it.
    EXPECT_TRUE(panel->GetquestPanel()->IsShow()) << "the boss quest opens";
    EXPECT_TRUE(Syncs().empty());
    Screenshot("boss-quest");
    // A last line reports the button: the step completes.
    guide()->CheckGuide_LevelUp(1);
    ASSERT_TRUE(Tap("知道了！", o));
    // Step 101's dialogue has no follow-up, so here the tap counts as the step's operation and
    // sends its id once.
    EXPECT_EQ(Syncs(), std::vector<int>{101});
    EXPECT_FALSE(o->isVisible());
}

TEST_F(GuidePanelTest, AfterTheForcedPartOnlyArrowsAndDialoguesShow) {
    StartNewPlayer();
    GuidePanel* o = overlay();
    // Takes the ring and the mask away, so later steps have to do without them.
    o->OnLeaveForceGuide();
    EXPECT_EQ(o->GetRing(), nullptr);
    EXPECT_EQ(o->GetMask(), nullptr);
    // One step with dialogue 5, ring element 3 and arrow element 1: the ring is passed over
    // without stopping the arrow or the dialogue.
    o->ShowGuide(Step(900, 5, 3, 1));
    EXPECT_FALSE(o->GetHighlightLayer()->isVisible()) << "the ring element is skipped";
    EXPECT_EQ(o->GetArrowLayer()->getChildren().size(), 1u);
    EXPECT_TRUE(Has(OverlayTexts(), "你已经5级了。"));
    Screenshot("after-forced");
}

}  // namespace
