/*
 * Checks how Func::AdjustPos and AdjustPosChild fit nodes laid out for 960 x 640 to another design
 * size. Each test sets the screen globals, adjusts nodes and reads back position and scale. The
 * globals outlive a test, so the fixture restores 960 x 640 afterwards.
 */
#include <gtest/gtest.h>

#include "scene/Node.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"

namespace {

class Layout : public ::testing::Test {
protected:
    void TearDown() override { SetScreenGlobals(960, 640); }
};

TEST_F(Layout, AdjustPosCentresChildrenInALargerDesign) {
    // Children move by half the extra size: (1136 - 960) / 2 = 88 and (768 - 640) / 2 = 64.
    SetScreenGlobals(1136, 768);
    engine::Node* panel = engine::Node::create();
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* grandChild = engine::Node::create();
    a->setPosition(10, 20);
    b->setPosition(480, 320);
    b->addChild(grandChild);
    panel->addChild(a);
    panel->addChild(b);
    panel->setPosition(5, 5);

    Func::AdjustPos(panel, true);
    EXPECT_EQ(a->getPosition(), engine::Vec2(10 + 88, 20 + 64));
    EXPECT_EQ(b->getPosition(), engine::Vec2(480 + 88, 320 + 64));
    // Only the direct children move; the panel keeps its place and scale.
    EXPECT_EQ(grandChild->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(5, 5));
    EXPECT_EQ(panel->getScaleX(), 1.0f);
}

TEST_F(Layout, AdjustPosScalesOnlyOnVeryWideDesignsAndWhenAsked) {
    SetScreenGlobals(1136, 511.2f);
    // Guards the premise: with a scale of 1 the checks below could not tell scaling from no
    // scaling.
    ASSERT_LT(SCR_SCALE, 1.0f);
    engine::Node* wide = engine::Node::create();
    Func::AdjustPos(wide, false);
    EXPECT_EQ(wide->getScaleX(), 1.0f);
    Func::AdjustPos(wide, true);
    EXPECT_EQ(wide->getScaleX(), SCR_SCALE);
    EXPECT_EQ(wide->getScaleY(), SCR_SCALE);

    SetScreenGlobals(960, 640);
    engine::Node* base = engine::Node::create();
    engine::Node* child = engine::Node::create();
    child->setPosition(7, 8);
    base->addChild(child);
    Func::AdjustPos(base, true);
    EXPECT_EQ(base->getScaleX(), 1.0f);
    EXPECT_EQ(child->getPosition(), engine::Vec2(7, 8));
}

TEST_F(Layout, AdjustPosChildAndNull) {
    // Here the node itself moves, by (1024 - 960) / 2 = 32 and (700 - 640) / 2 = 30.
    SetScreenGlobals(1024, 700);
    engine::Node* n = engine::Node::create();
    Func::AdjustPosChild(n);
    EXPECT_EQ(n->getPosition(), engine::Vec2(32, 30));
    Func::AdjustPosChild(nullptr);
    Func::AdjustPos(nullptr, true);
}

}  // namespace
