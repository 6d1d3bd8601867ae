/*
 * Sends simulated touches to buttons in a menu and counts what reaches their handlers, then puts
 * masks over them to see which touches still get through. The handlers sit on one counter node
 * shared by the button, the menu and the long press, so a test reads the outcome from its numbers.
 * Other tests compare the pixels of generated button images, or ask a mask directly whether it
 * covers a node. Drawing order decides a good part of this: the menu sits at order 30, and a mask
 * has to be above it to block a press.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlFixture.h"
#include "render/Canvas.h"
#include "sprites/Image.h"
#include "sprites/Sprite.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"

namespace {

// A node, so it can be the target of engine handlers, and a child of the root layer, which keeps
// it alive during a test. Each handler just raises its own counter.
class Clicks : public engine::Node {
public:
    static Clicks* create() { return engine::createObject<Clicks>(); }
    void Click(engine::Ref*) { ++clicks; }
    void LongPush(engine::Ref*) { ++longPushes; }
    void Hook(engine::Ref*) { ++hooks; }
    int clicks = 0;
    int longPushes = 0;
    int hooks = 0;
};

class ButtonMenuTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        AddSolidFrame("btn_up.png", 8, 4, 200, 100, 50);
        AddSolidFrame("white_up.png", 4, 4, 255, 255, 255);
        AddSolidFrame("half_up.png", 4, 4, 200, 100, 50, 128);
        clicks = Clicks::create();
        main->addChild(clicks);
        menu = MyMenu::create();
        // With the menu at the origin, a button's position can be used directly as a touch point.
        menu->setPosition(0, 0);
        main->addChild(menu, 30);
    }
    MyButton* AddButton(const char* frame, float x, float y) {
        // The nullptr leaves out a pressed frame, so the button has to generate that image itself.
        MyButton* b = MyButton::create(frame, nullptr, clicks, engine::handler(&Clicks::Click));
        b->setPosition(x, y);
        menu->addChild(b);
        return b;
    }
    // The centre pixel of a generated image's texture.
    static engine::Color4B CentrePixel(engine::Node* image) {
        // Unchecked cast: the image passed in must be a sprite.
        engine::Texture2D* tex = static_cast<engine::Sprite*>(image)->getTexture();
        if (tex == nullptr || tex->getData() == nullptr) return engine::Color4B();
        int w = tex->getPixelsWide(), h = tex->getPixelsHigh();
        // Four bytes per pixel, row by row. For the 8 by 4 frame the offset is (2 * 8 + 4) * 4 =
        // 80.
        const uint8_t* p = tex->getData() + ((h / 2) * w + w / 2) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    Clicks* clicks = nullptr;
    MyMenu* menu = nullptr;
};

TEST_F(ButtonMenuTest, GeneratedPressedAndDisabledImagesReadBackBrightAndGrey) {
    // Textures hold premultiplied pixels; the grey and bright steps work on
    // the straight colour, so a half-transparent frame keeps its alpha and
    // is not darkened twice (within a step of rounding).
    struct Case {
        const char* frame;
        // The bright image adds 50 to each channel and stops at 255: 200, 100, 50 become 250, 150,
        // 100. For the half-transparent frame that result is multiplied by 128 / 255 again, which
        // gives about 125, 75, 50. Its grey is 95 * 128 / 255, about 47.
        engine::Color4B light, grey;
    } cases[] = {{"btn_up.png", {250, 150, 100, 255}, {95, 95, 95, 255}},
                 {"white_up.png", {255, 255, 255, 255}, {229, 229, 229, 255}},
                 {"half_up.png", {125, 75, 50, 128}, {47, 47, 47, 128}}};
    auto near = [](const engine::Color4B& a, const engine::Color4B& b) {
        // The byte channels are widened to int before subtracting, so a difference may be negative
        // without wrapping. Alpha must match exactly.
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
    };
    for (const Case& c : cases) {
        MyButton* b = AddButton(c.frame, 100, 100);
        engine::Color4B light = CentrePixel(b->getSelectedImage());
        engine::Color4B grey = CentrePixel(b->getDisabledImage());
        // The casts make the channels print as numbers, where bytes would print as characters.
        EXPECT_TRUE(near(light, c.light)) << c.frame << " light " << int(light.r) << "," << int(light.g) << ","
                                          << int(light.b) << "," << int(light.a);
        EXPECT_TRUE(near(grey, c.grey)) << c.frame << " grey " << int(grey.r) << "," << int(grey.g) << ","
                                        << int(grey.b) << "," << int(grey.a);
        // Cached: a second button of the frame shares the textures.
        MyButton* again = AddButton(c.frame, 200, 100);
        EXPECT_EQ(static_cast<engine::Sprite*>(again->getDisabledImage())->getTexture(),
                  static_cast<engine::Sprite*>(b->getDisabledImage())->getTexture());
        EXPECT_NE(engine::TextureCache::shared().textureForKey(MyButton::GrayKey(c.frame)), nullptr);
    }
}

TEST_F(ButtonMenuTest, TapClicksAndDisabledMenuShowsGreyImages) {
    MyButton* b = AddButton("btn_up.png", 100, 100);
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 1);
    // Disabling the menu reaches its items too: the button turns grey and the next tap leaves the
    // count at 1.
    menu->setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->getDisabledImage()->isVisible());
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 1);
    menu->setEnabled(true);
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 2);
}

TEST_F(ButtonMenuTest, LongPressFiresAfterTheHoldTimeAndSwallowsTheClick) {
    MyButton* b = AddButton("btn_up.png", 100, 100);
    b->SetLongPushTarget(clicks, engine::handler(&Clicks::LongPush), 1000);
    engine::Vec2 at = engine::worldCenterOf(b);
    engine::touchBegan(1, at);
    Func::AdvanceTestNow(1000);  // exactly the hold time: not yet
    // A step of zero lets the button check the hold without moving the clock beyond 1000 ms. The
    // limit must be exceeded, so the long press comes with the small step that follows.
    engine::Director::shared().step(0.f);
    EXPECT_EQ(clicks->longPushes, 0);
    Step(0.01f);
    EXPECT_EQ(clicks->longPushes, 1);
    StepFor(1.f);
    EXPECT_EQ(clicks->longPushes, 1) << "once per press";
    engine::touchEnded(1, at);
    // The release after a long press is no click. That suppression must end with this press, which
    // the tap below proves.
    EXPECT_EQ(clicks->clicks, 0);
    // The next ordinary press clicks again, even released at once.
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(ButtonMenuTest, LaterItemWinsAndDragMovesThePress) {
    MyButton* a = AddButton("btn_up.png", 100, 100);
    MyButton* b = AddButton("btn_up.png", 102, 100);  // overlaps a, added later
    // The buttons are 8 wide, so they cover x from 96 to 104 and from 98 to 106. The point 101
    // lies in both, and the one added later gets the press.
    engine::touchBegan(1, engine::Vec2(101, 100));
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    // Dragging off the button takes the selection away, so letting go out there clicks nothing.
    engine::touchMoved(1, engine::Vec2(400, 400));
    EXPECT_FALSE(b->isSelected());
    engine::touchEnded(1, engine::Vec2(400, 400));
    EXPECT_EQ(clicks->clicks, 0);
}

TEST_F(ButtonMenuTest, HooksAndHiddenAncestors) {
    AddButton("btn_up.png", 100, 100);
    menu->SetTouchMenuSelector(clicks, engine::handler(&Clicks::Hook));
    menu->SetTouchOtherSelector(clicks, engine::handler(&Clicks::Hook));
    engine::tapAt(engine::Vec2(600, 600));  // outside every item: both hooks
    EXPECT_EQ(clicks->hooks, 2);
    engine::Layer* parent = engine::Layer::create();
    main->addChild(parent, 40);
    // Removing the menu drops its parent's reference. This one keeps it alive until the new parent
    // holds it.
    menu->retain();
    menu->removeFromParent();
    parent->addChild(menu);
    menu->release();
    parent->setVisible(false);
    clicks->hooks = 0;
    // The point lies on the button, but the menu's parent is hidden, so neither the item nor the
    // menu hook may react.
    engine::tapAt(engine::Vec2(100, 100));
    EXPECT_EQ(clicks->hooks, 1) << "only the touch-other hook";
    EXPECT_EQ(clicks->clicks, 0);
}

TEST_F(ButtonMenuTest, UnSelectDuringAPressClicksNothing) {
    MyButton* b = AddButton("btn_up.png", 100, 100);
    b->SetLongPushTarget(clicks, engine::handler(&Clicks::LongPush), 10);
    engine::touchBegan(1, engine::worldCenterOf(b));
    // Dropping the selection also cancels the pending hold: 200 ms pass against a limit of 10 ms
    // and no long press comes, nor a click on release.
    menu->UnSelect();
    StepFor(0.2f);
    engine::touchEnded(1, engine::worldCenterOf(b));
    EXPECT_EQ(clicks->clicks, 0);
    EXPECT_EQ(clicks->longPushes, 0);
}

TEST_F(ButtonMenuTest, CaptionStickingOutTakesTouchesWithChildHitTest) {
    MyButton* b = AddButton("btn_up.png", 100, 100);
    // Nine characters of size 20 make the 180, so the caption reaches 90 to each side of the
    // centre while the button itself reaches 4.
    b->SetText("很长很长的按钮文字", FN_HEITI, 20, 0);
    b->SetTouchChild(true);
    // 8 wide button, caption 180 wide centred on it: 50 points right of
    // the button's centre is on the caption only.
    engine::tapAt(engine::Vec2(150, 100));
    EXPECT_EQ(clicks->clicks, 1);
    b->SetTouchChild(false);
    engine::tapAt(engine::Vec2(150, 100));
    EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(ButtonMenuTest, CaptionAndIconRules) {
    MyButton* b = AddButton("btn_up.png", 100, 100);
    b->SetText(nullptr, FN_HEITI, 20, 0);
    EXPECT_EQ(b->GetLabel(), nullptr);
    b->SetTextPos(5, 5);  // nothing without a caption
    b->SetText("A", FN_HEITI, 20, 2);
    ASSERT_NE(b->GetLabel(), nullptr);
    // Half of the 8 by 4 button, so a new caption sits in its middle.
    EXPECT_EQ(b->GetLabel()->getPosition(), engine::Vec2(4, 2));
    EXPECT_NE(b->GetLabel()->GetSprite(), nullptr);
    b->SetText("BB", FN_HAIBAO, 30, 0);  // keeps the outline
    EXPECT_STREQ(b->GetLabel()->GetString(), "BB");
    EXPECT_NE(b->GetLabel()->GetSprite(), nullptr);
    // A plain button ignores radio captions, so the text set before stays.
    b->SetRadioText("C", engine::Color3B(), engine::Color3B(), 10);
    EXPECT_STREQ(b->GetLabel()->GetString(), "BB");
    b->SetIcon("btn_up.png");
    EXPECT_NE(b->GetIcon(), nullptr);
    b->SetIcon("");
    EXPECT_EQ(b->GetIcon(), nullptr);
}

// ---- masks ---------------------------------------------------------------------

class MaskTest : public ButtonMenuTest {};

TEST_F(MaskTest, MaskAboveAButtonBlocksItsPressAndTheHoleLetsItThrough) {
    MyButton* b = AddButton("btn_up.png", 140, 140);
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), 960, 640);
    // Order 35 puts the mask above the menu at 30, which is what makes it block the button.
    main->addChild(mask, 35);
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 0);
    // The hole is the circle inside this square: centre (140, 140), radius 40, right over the
    // button. The corner point is 36 off in both directions, about 51 from the centre, and so
    // outside the circle.
    mask->SetHole(100, 100, 80, 80);
    engine::tapNode(b);
    EXPECT_EQ(clicks->clicks, 1);
    // Inside the rectangle but outside the circle: covered.
    engine::Vec2 corner(104, 104), centre(140, 140), far(300, 300);
    EXPECT_TRUE(mask->IsMaskedNode(b, &corner));
    EXPECT_FALSE(mask->IsMaskedNode(b, &centre));
    EXPECT_TRUE(mask->IsMaskedNode(b, &far));
    // A hidden mask covers nothing, not even a point far from the hole.
    mask->setVisible(false);
    EXPECT_FALSE(mask->IsMaskedNode(b, &far));
}

TEST_F(MaskTest, TreeOrderDecidesWhatIsCovered) {
    // Drawing goes by order and, within the same order, by time of adding: hud, before, mask,
    // after, popup. What comes ahead of the mask is covered, what comes later is not, and a child
    // such as button shares the place of its parent. With a null point the hole plays no part.
    engine::Layer* pop = engine::Layer::create();
    main->addChild(pop, 20);
    engine::Node* hud = engine::Node::create();
    pop->addChild(hud, 0);
    engine::Node* before = engine::Node::create();
    pop->addChild(before, 29);
    engine::Node* popup = engine::Node::create();
    pop->addChild(popup, 30);
    engine::Node* button = engine::Node::create();
    popup->addChild(button);
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), 960, 640);
    pop->addChild(mask, 29);
    engine::Node* after = engine::Node::create();
    pop->addChild(after, 29);
    engine::Node* inside = engine::Node::create();
    mask->addChild(inside);

    EXPECT_FALSE(mask->IsMaskedNode(button, nullptr));
    EXPECT_TRUE(mask->IsMaskedNode(hud, nullptr));
    EXPECT_TRUE(mask->IsMaskedNode(before, nullptr));
    EXPECT_FALSE(mask->IsMaskedNode(after, nullptr));
    EXPECT_FALSE(mask->IsMaskedNode(inside, nullptr));
    EXPECT_TRUE(mask->IsMaskedNode(pop, nullptr)) << "an ancestor of the mask";
    // A message-box layer above the panel is never covered.
    EXPECT_FALSE(mask->IsMaskedNode(main->GetMbx(), nullptr));
    EXPECT_TRUE(main->IsMasked(hud, nullptr));
    main->ShowInfoNode();
    // The mask itself has not changed. The root layer reports nothing as masked while the
    // information screen is up, and the old answer returns once it is hidden.
    EXPECT_FALSE(main->IsMasked(hud, nullptr)) << "the information screen is up";
    main->HideInfoNode();
    EXPECT_TRUE(main->IsMasked(hud, nullptr));
}

TEST(MaskWithoutMain, IsNotRegistered) {
    // A plain TEST without the fixture, so there is no root layer. The assert makes sure that no
    // earlier test left one behind.
    ASSERT_EQ(g_pMain, nullptr);
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), 10, 10);
    ASSERT_NE(mask, nullptr);
    mask->retain();
    // Draining the pool drops the reference that create left there, so the release below is the
    // last one and runs the destructor at a known point.
    engine::AutoreleasePool::shared().drain();
    mask->release();  // its destructor must not touch a missing root layer
}

}  // namespace
