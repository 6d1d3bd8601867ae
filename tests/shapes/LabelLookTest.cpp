// The one way a screen places a label: each look gives the label that the
// screens built by hand before (same box on the screen, z, text, colour,
// outline), and a null parent leaves it unattached.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "NodeTree.h"
#include "ShapesFixture.h"
#include "text/Label.h"
#include "ui/common/LabelLook.h"
#include "zel/control/MyLabelTTF.h"

namespace shapestest {
namespace {

using LabelLookTest = ShapesTest;

// Compares labels made through LabelLook with twins built by direct MyLabelTTF calls. Each row of
// kCases pairs a look with a function that builds the twin; both are placed under parents of their
// own, and the two node trees must come out equal as text. Colour, outline and alignment do not
// appear in that text, so they are read from the labels themselves. The remaining tests cover
// copying a look and placing without a parent.
const engine::Color3B kInk(0, 0, 0);
const engine::Color3B kGold(255, 215, 0);

struct Case {
    const char* what;
    // Chooses the call under test: true takes PlaceBoxLabel with kBox, false PlaceLabel, which has
    // no size to fit into.
    bool box;
    LabelLook look;
    // The label as a screen made it by hand.
    MyLabelTTF* (*byHand)(engine::Node* parent);
};

// Every row uses the same point, and every box row the same box, so two dumps can differ only
// through the look.
const engine::Vec2 kAt(300.f, 200.f);
const engine::Size kBox(180.f, 20.f);

// Filled when the program starts, and the looks take kInk and kGold by then, so both colours must
// stay defined above this table.
const Case kCases[] = {
    {"plain, the defaults", false, LabelLook(),
     [](engine::Node* parent) {
         // Spells out what an untouched LabelLook stands for: FN_HEITI at size 20, white, z 0. A
         // change of those defaults has to be made here as well.
         MyLabelTTF* l = MyLabelTTF::create("联运分", FN_HEITI, 20.f);
         l->SetColor(engine::Color3B(255, 255, 255));
         l->setPosition(kAt);
         parent->addChild(l, 0);
         return l;
     }},
    {"plain, colour, font, size and z", false, LabelLook(30).Color(kInk).Font(FN_HAIBAO).Z(4),
     [](engine::Node* parent) {
         MyLabelTTF* l = MyLabelTTF::create("联运分", FN_HAIBAO, 30.f);
         l->SetColor(kInk);
         l->setPosition(kAt);
         parent->addChild(l, 4);
         return l;
     }},
    {"plain, outlined", false, LabelLook(18).Color(kGold).Outline(kInk, 2).Z(5),
     [](engine::Node* parent) {
         MyLabelTTF* l = MyLabelTTF::create("联运分", FN_HEITI, 18.f);
         l->SetColor(kGold);
         // The look names no opacity for its outline, which must therefore mean the full 255.
         l->SetStoke(kInk, 2, 255);
         l->setPosition(kAt);
         parent->addChild(l, 5);
         return l;
     }},
    {"box, left", true, LabelLook(18).Color(kInk).Z(5),
     [](engine::Node* parent) {
         // The last two arguments are the horizontal and the vertical alignment; 0 and 1 are what
         // a look gives when it sets neither.
         MyLabelTTF* l = MyLabelTTF::createL("联运分", FN_HEITI, 18.f, kBox, 0, 1);
         l->SetColor(kInk);
         l->setPosition(kAt);
         parent->addChild(l, 5);
         return l;
     }},
    {"box, right", true, LabelLook(18).Align(2).Z(2),
     [](engine::Node* parent) {
         MyLabelTTF* l = MyLabelTTF::createL("联运分", FN_HEITI, 18.f, kBox, 2, 1);
         l->SetColor(engine::Color3B(255, 255, 255));
         l->setPosition(kAt);
         parent->addChild(l, 2);
         return l;
     }},
    {"box, left, a faint outline", true, LabelLook(20).Outline(kInk, 1, 100).Z(2),
     [](engine::Node* parent) {
         MyLabelTTF* l = MyLabelTTF::createL("联运分", FN_HEITI, 20.f, kBox, 0, 1);
         l->SetColor(engine::Color3B(255, 255, 255));
         // Here the opacity is given, and 100 has to reach the label instead of the default.
         l->SetStoke(kInk, 1, 100);
         l->setPosition(kAt);
         parent->addChild(l, 2);
         return l;
     }},
    {"box, left and at the top", true, LabelLook(18).Color(kInk).VAlign(0).Z(10),
     [](engine::Node* parent) {
         // The one row with vertical alignment 0; its twin is built by createLT where the other
         // box rows use createL.
         MyLabelTTF* l = MyLabelTTF::createLT("联运分", FN_HEITI, 18.f, kBox, 0, 0);
         l->SetColor(kInk);
         l->setPosition(kAt);
         parent->addChild(l, 10);
         return l;
     }},
};

TEST_F(LabelLookTest, EachLookPlacesTheLabelAScreenBuiltByHand) {
    for (const Case& c : kCases) {
        // Both parents are bare nodes opened the same way, so even the root lines of the two dumps
        // agree.
        engine::Node* placedIn = Open(engine::Node::create());
        engine::Node* handIn = Open(engine::Node::create());
        MyLabelTTF* placed = c.box ? PlaceBoxLabel(placedIn, "联运分", kAt, kBox, c.look)
                                   : PlaceLabel(placedIn, "联运分", kAt, c.look);
        MyLabelTTF* hand = c.byHand(handIn);
        Step();
        ASSERT_NE(placed, nullptr) << c.what;
        EXPECT_EQ(placed->getParent(), placedIn) << c.what;
        EXPECT_EQ(testkit::NodeTree(placedIn), testkit::NodeTree(handIn)) << c.what;
        ASSERT_NE(placed->GetLabel(), nullptr) << c.what;
        // The channels are compared as ints, which makes a failure print readable numbers.
        const engine::Color3B got = placed->GetLabel()->getColor();
        const engine::Color3B want = hand->GetLabel()->getColor();
        EXPECT_EQ((std::array<int, 3>{got.r, got.g, got.b}), (std::array<int, 3>{want.r, want.g, want.b})) << c.what;
        EXPECT_EQ(placed->GetStrokeWidth(), hand->GetStrokeWidth()) << c.what;
        EXPECT_EQ(placed->GetStrokeOpacity(), hand->GetStrokeOpacity()) << c.what;
        EXPECT_EQ(placed->GetLabel()->getHorizontalAlignment(), hand->GetLabel()->getHorizontalAlignment()) << c.what;
        EXPECT_EQ(placed->GetLabel()->getVerticalAlignment(), hand->GetLabel()->getVerticalAlignment()) << c.what;
        // The distance from the start of the table is the row number, which works only because c
        // is a reference into the array. The first box row gives placed-box-3.
        Shot(placedIn, std::string("placed-") + (c.box ? "box-" : "plain-") + std::to_string(&c - kCases));
        placedIn->removeFromParent();
        handIn->removeFromParent();
    }
}

TEST_F(LabelLookTest, SizedChangesTheSizeOfACopyOnly) {
    const LabelLook base = LabelLook(18).Color(kInk).Z(5);
    // Sized hands back a new look, so the Color chained to it touches only the copy. The base
    // keeps size 18 and red 0, while the copy has 26 and 255 and inherits z 5.
    const LabelLook bigger = base.Sized(26).Color(kGold);
    EXPECT_EQ(base.size, 18.f);
    EXPECT_EQ(base.color.r, 0);
    EXPECT_EQ(bigger.size, 26.f);
    EXPECT_EQ(bigger.color.r, 255);
    EXPECT_EQ(bigger.z, 5);
}

TEST_F(LabelLookTest, ANullParentLeavesTheLabelUnattached) {
    // The label is still created and positioned; only the attaching is left out, so a caller can
    // add it to a node of its choice later.
    MyLabelTTF* l = PlaceLabel(nullptr, "联运分", kAt, LabelLook());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), nullptr);
    EXPECT_EQ(l->getPosition().x, kAt.x);
    MyLabelTTF* b = PlaceBoxLabel(nullptr, "联运分", kAt, kBox, LabelLook());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

}  // namespace
}  // namespace shapestest
