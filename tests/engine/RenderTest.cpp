/*
 * Draws nodes into offscreen targets and compares the pixels that come back with colours worked
 * out from the tint, opacity, blend or clip in use. The usual path is a one-colour texture from
 * solid(), a node built on it and visited between beginWithClear and end, and then at() on the
 * upright copy from readPixels. Scene y counts from the bottom while upright rows count from the
 * top, so sample rows are flipped against node positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A solid w x h texture of one straight RGBA colour.
Texture2D* solid(int w, int h, Color4B c) {
    // The cast comes first so that the whole product is computed in size_t, not in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    Image* img = Image::create();
    img->initWithRawData(px.data(), w, h);
    return TextureCache::shared().addUIImage(img, "");
}

// Rows are packed w pixels wide with the top row first: for w = 10, pixel (5, 2) starts at byte (2
// * 10 + 5) * 4 = 100. Nothing is range-checked, so x and y must lie inside the picture.
Color4B at(const std::vector<uint8_t>& upright, int w, int x, int y) {
    const uint8_t* p = &upright[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

class RenderTest : public EngineTest {};

TEST_F(RenderTest, TintedSpriteReadsBackTintedAndUpright) {
    Sprite* s = Sprite::createWithTexture(solid(10, 10, Color4B(200, 100, 50, 255)));
    s->setColor(Color3B(255, 128, 0));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(0, 10);  // the upper half of a 10 x 20 target
    RenderTexture* rt = RenderTexture::create(10, 20);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(s);
    rt->end();
    EXPECT_EQ(rt->drawCount(), 1u);
    std::vector<uint8_t> px = rt->readPixels();
    // The sprite covers scene y 10 to 19, which is upright rows 0 to 9. Row 2 therefore hits it
    // and row 17 shows the clear colour.
    Color4B top = at(px, 10, 5, 2), bottom = at(px, 10, 5, 17);
    EXPECT_EQ(top, Color4B(200, 50, 0, 255));  // 100 * 128 / 255 = 50
    EXPECT_EQ(bottom, Color4B(0, 0, 0, 0));
    Image* img = rt->newImage();
    EXPECT_EQ(img->getWidth(), 10);
    EXPECT_EQ(img->getData()[(2 * 10 + 5) * 4], 200);
    img->release();
    // Raw texture rows are bottom-up; the sprite shows them flipped.
    EXPECT_TRUE(rt->getSprite()->isFlipY());
    // Row 17 from the bottom is upright row 2 of 20 (19 - 2), the same pixel as above.
    EXPECT_EQ(rt->getTexture()->getData()[(17 * 10 + 5) * 4], 200);
}

TEST_F(RenderTest, OpacityBlendAndAdditiveBlend) {
    Sprite* s = Sprite::createWithTexture(solid(4, 4, Color4B(255, 255, 255, 255)));
    s->setAnchorPoint(Vec2(0, 0));
    s->setOpacity(128);
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->beginWithClear(0, 0, 1, 1);
    rt->visit(s);
    rt->end();
    Color4B c = at(rt->readPixels(), 4, 1, 1);
    // Half-opaque white over blue: red is 255 * 128 / 255 = 128, while blue is 128 from the sprite
    // plus 127 left of the background.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 255, 1);
    EXPECT_EQ(c.a, 255);
    // Full opacity again, so that each additive pass adds the whole 100.
    s->setOpacity(255);
    s->setColor(Color3B(100, 0, 0));
    s->setBlendFunc(BlendFunc::additive());
    rt->beginWithClear(0.2f, 0, 0, 1);
    rt->visit(s);
    rt->visit(s);
    rt->end();
    // The clear gives 0.2 * 255 = 51 and two visits add 100 each; 251 stays below the 255 limit,
    // so a lost pass would show.
    EXPECT_NEAR(at(rt->readPixels(), 4, 0, 0).r, 51 + 200, 2);
}

TEST_F(RenderTest, DrawCountsLabelsPolygonsAndSceneScreenshot) {
    GlyphFont::shared().setBoxes(true);  // a glyph box to probe
    LayerColor* bg = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    scene->addChild(bg);
    Label* text = Label::create("A", "Default", 20);
    text->setColor(Color3B(255, 0, 0));
    text->setPosition(50, 50);
    scene->addChild(text, 2);
    DrawNode* dn = DrawNode::create();
    const Vec2 square[] = {{200, 200}, {200, 240}, {240, 240}, {240, 200}};
    dn->drawPolygon(square, 4, Color4F(0, 1, 0, 1), 1, Color4F(1, 1, 1, 1));
    scene->addChild(dn);
    Sprite* missing = Sprite::createWithSpriteFrameName("absent.png");
    missing->setPosition(400, 400);
    scene->addChild(missing);

    Image* shot = renderRunningScene();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 960);
    auto px = [&](int x, int y) {  // y from the bottom, like the scene
        // The screen is 640 high, so scene y 0 is row 639 and y 10 is row 629.
        const uint8_t* p = &shot->getData()[((639 - y) * 960 + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(px(10, 10), Color4B(0, 0, 255, 255));
    EXPECT_EQ(px(50, 50), Color4B(255, 0, 0, 255));   // glyph box over the blue
    EXPECT_EQ(px(220, 220), Color4B(0, 255, 0, 255));
    EXPECT_EQ(px(385, 385), Color4B(150, 150, 150, 255));  // flat grey placeholder, below its name
    EXPECT_EQ(px(700, 600), Color4B(0, 0, 0, 255));
    shot->release();
    std::string path = tempDir() + "/shot.png";
    EXPECT_TRUE(saveScreenshot(path));
    Image* back = Image::create();
    EXPECT_TRUE(back->initWithImageFile(path));
    EXPECT_EQ(back->getHeight(), 640);

    RenderTexture* rt = RenderTexture::create(50, 50);
    rt->begin();
    for (int i = 0; i < 25; ++i) rt->visit(text);
    rt->end();
    // Draws are counted per node, and repeated visits of one label are not merged.
    EXPECT_EQ(rt->getCanvas().drawCountFor(text), 25u);
}

TEST_F(RenderTest, ClippingNodeShowsChildrenOnlyInsideTheStencil) {
    Sprite* stencil = Sprite::createWithTexture(solid(10, 10, Color4B(255, 255, 255, 255)));
    stencil->setAnchorPoint(Vec2(0, 0));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    LayerColor* fill = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
    clip->addChild(fill);
    RenderTexture* rt = RenderTexture::create(20, 20);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(clip);
    rt->end();
    auto px = rt->readPixels();
    // Upright row 15 of 20 is scene y 4, inside the stencil; row 5 below is scene y 14, above it.
    EXPECT_EQ(at(px, 20, 5, 15).r, 255);  // inside (lower-left 10 x 10)
    EXPECT_EQ(at(px, 20, 15, 5).a, 0);    // outside
    clip->setInverted(true);
    // Cleared again, or the red from the first pass would still stand inside the stencil.
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(clip);
    rt->end();
    px = rt->readPixels();
    EXPECT_EQ(at(px, 20, 5, 15).a, 0);
    EXPECT_EQ(at(px, 20, 15, 5).r, 255);
}

TEST_F(RenderTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    Texture2D* t = solid(30, 30, Color4B(0, 255, 0, 255));
    // The inner rectangle cuts the 30 x 30 picture into nine pieces of 10 x 10.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 30, 30)),
                                                          Rect(10, 10, 10, 10));
    s->setPreferredSize(Size(100, 40));
    s->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(s->getContentSize(), Size(100, 40));
    RenderTexture* rt = RenderTexture::create(100, 40);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(s);
    rt->end();
    EXPECT_EQ(rt->drawCount(), 9u);
    auto px = rt->readPixels();
    // With 10-wide borders on 100 x 40, these three columns and three rows touch each of the nine
    // pieces once; a gap would show the transparent clear colour.
    for (int x : {0, 50, 99})
        for (int y : {0, 20, 39}) EXPECT_EQ(at(px, 100, x, y), Color4B(0, 255, 0, 255)) << x << "," << y;
    LogCapture capture;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTest, TableViewClipsToItsViewRectangle) {
    // See UiTest for behaviour; here only the draw clip.
    LayerColor* big = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
    // The layer is larger than the canvas, so only the clip can keep (20, 20) empty.
    Canvas canvas(50, 50);
    canvas.pushClipRect(Rect(0, 0, 10, 10));
    big->visit(canvas, AffineTransform::identity());
    canvas.popClip();
    EXPECT_EQ(canvas.pixelAt(5, 5).a, 255);
    EXPECT_EQ(canvas.pixelAt(20, 20).a, 0);
}
