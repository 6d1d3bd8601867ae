// Textures drawn without rotation or skew take a shorter road through the
// canvas (the texel column and row worked out once per column and row).
// The pictures must be the very pixels of the general road: each case is
// drawn by the canvas and by a plain model of the general road, pixel by
// pixel, over the same background, and the two must agree byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/Canvas.h"
#include "sprites/Texture2D.h"

using namespace engine;

namespace {

// Rounds a product of two 0..255 values back to 0..255, to the nearest whole: 128 by 128 gives
// (16384 + 127) / 255 = 64. A factor of 255 gives the other value back unchanged, so a white,
// opaque tint costs no precision.
uint32_t Mul(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }
// The two halves of a blend can add up to 510, so the sum is cut at 255; a bare cast would wrap
// round to a dark value.
uint8_t Clamp(uint32_t v) { return v > 255 ? 255 : static_cast<uint8_t>(v); }

// Gives the blend factor as 0..255. The values s and d belong to the channel being blended, while
// sa and da are the alphas of the whole pixel, so the colour factors differ from channel to
// channel and the alpha factors do not.
uint32_t Factor(BlendFactor f, uint32_t s, uint32_t d, uint32_t sa, uint32_t da) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcAlpha: return sa;
        case BlendFactor::OneMinusSrcAlpha: return 255 - sa;
        case BlendFactor::DstAlpha: return da;
        case BlendFactor::OneMinusDstAlpha: return 255 - da;
        case BlendFactor::SrcColor: return s;
        case BlendFactor::DstColor: return d;
    }
    // A value outside the listed ones counts as One.
    return 255;
}

// The general road: every pixel centre mapped back through the inverse
// transform into the quad and the texture, nearest texel, tint, blend.
void ModelDraw(std::vector<uint8_t>& px, int w, int h, const Texture2D& tex, const Rect& src, bool rotated,
               const AffineTransform& toWorld, const Rect& quad, const Color4B& color, const BlendFunc& blend,
               bool flipX, bool flipY) {
    // Inverted once for the whole picture; toWorld must therefore be invertible, with no scale of
    // 0.
    const AffineTransform inv = toWorld.inverse();
    const int tw = tex.getPixelsWide(), th = tex.getPixelsHigh();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at the centre, half a pixel in, decides which pixels and texels belong to
            // the quad; sampling at corners would shift the picture.
            const float wx = x + 0.5f, wy = y + 0.5f;
            const float u = inv.a * wx + inv.c * wy + inv.tx;
            const float v = inv.b * wx + inv.d * wy + inv.ty;
            float fx = (u - quad.origin.x) / quad.size.width, fy = (v - quad.origin.y) / quad.size.height;
            // The range is half open: a centre exactly on the near edge is drawn and one on the
            // far edge is not, so two quads side by side never both claim a pixel.
            if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) continue;
            // Flipping comes after the range test, so an fx of 0 becomes 1. On a 7 texel wide
            // source that gives column 7, which the bounds check below drops.
            if (flipX) fx = 1.f - fx;
            if (flipY) fy = 1.f - fy;
            float tx, ty;
            // A rotated frame lies on its side in the texture: the quad's y runs along the columns
            // and its x along the rows, while src keeps the upright size. Rect(1, 0, 4, 6) thus
            // covers columns 1 to 6 and rows 0 to 3.
            if (rotated) {
                tx = src.origin.x + fy * src.size.height;
                ty = src.origin.y + fx * src.size.width;
            } else {
                tx = src.origin.x + fx * src.size.width;
                // The quad's y grows towards texture row 0, hence 1 - fy.
                ty = src.origin.y + (1.f - fy) * src.size.height;
            }
            const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
            if (ix < 0 || iy < 0 || ix >= tw || iy >= th) continue;
            const uint8_t* t = tex.getData() + (static_cast<size_t>(iy) * tw + ix) * 4;
            // A clear texel under a source factor of One leaves the background bytes as they are,
            // without going through the rounding below.
            if (t[3] == 0 && blend.src == BlendFactor::One) continue;
            // Tints the colour first and then scales all four channels by the tint's alpha, so the
            // colour stays multiplied by alpha. An opaque white texel under the tint (255, 128, 0,
            // 200) becomes (200, 100, 0, 200).
            const uint32_t s[4] = {Mul(Mul(t[0], color.r), color.a), Mul(Mul(t[1], color.g), color.a),
                                   Mul(Mul(t[2], color.b), color.a), Mul(t[3], color.a)};
            uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Read before anything is written, so all four channels use the old alpha of the
            // background.
            const uint32_t da = d[3];
            uint8_t out[4];
            // With One and OneMinusSrcAlpha, a source of 100 with alpha 200 over a background of
            // 90 gives 100 + Mul(90, 55) = 100 + 19 = 119.
            for (int i = 0; i < 4; ++i)
                out[i] = Clamp(Mul(s[i], Factor(blend.src, s[i], d[i], s[3], da)) +
                               Mul(d[i], Factor(blend.dst, s[i], d[i], s[3], da)));
            for (int i = 0; i < 4; ++i) d[i] = out[i];
        }
    }
}

// 7 x 5 texels, every one different, some clear and some half covered.
Texture2D* Pattern() {
    const int w = 7, h = 5;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        // The test for 5 comes first, so texel 15 is clear although 3 divides it too. The last
        // texel, 34, gets 40 + 204 = 244, so the sum fits a byte.
        const uint8_t a = i % 5 == 0 ? 0 : i % 3 == 0 ? 255 : static_cast<uint8_t>(40 + i * 6);
        px[static_cast<size_t>(i) * 4 + 0] = static_cast<uint8_t>(Mul(static_cast<uint32_t>(i * 37 % 256), a));
        px[static_cast<size_t>(i) * 4 + 1] = static_cast<uint8_t>(Mul(static_cast<uint32_t>(i * 91 % 256), a));
        px[static_cast<size_t>(i) * 4 + 2] = static_cast<uint8_t>(Mul(static_cast<uint32_t>(255 - i * 7), a));
        px[static_cast<size_t>(i) * 4 + 3] = a;
    }
    // The caller owns the texture and must release it, as both tests do at their end.
    auto* t = new Texture2D();
    t->initWithPremultipliedData(px, w, h, PixelFormat::RGBA8888);
    return t;
}

// One drawing: source is in texels, and toWorld alone sets place, scale and mirroring, because the
// quad is built at the origin with the source's size.
struct Case {
    const char* what;
    AffineTransform toWorld;
    Rect source;
    bool rotated;
    Color4B tint;
    BlendFunc blend;
    bool flipX, flipY;
};

}  // namespace

TEST(CanvasTexture, UnrotatedDrawsMatchTheGeneralRoadPixelForPixel) {
    Texture2D* tex = Pattern();
    const BlendFunc premul = BlendFunc::alphaPremultiplied();
    // No transform here has a b or c part, which is what makes the draws unrotated. The first puts
    // the 7 x 5 texels on columns 3 to 9 and rows 2 to 6; the mirrored one spans x from 14 - 10.5
    // = 3.5 to 14.
    const Case cases[] = {
        {"whole pixels", AffineTransform::make(1, 0, 0, 1, 3, 2), Rect(0, 0, 7, 5), false, {255, 255, 255, 255}, premul,
         false, false},
        {"a ring position (fractions)", AffineTransform::make(1, 0, 0, 1, 4.2588f, 1.9319f), Rect(0, 0, 7, 5), false,
         {0, 0, 0, 80}, premul, false, false},
        {"scaled up, tinted", AffineTransform::make(2.5f, 0, 0, 1.75f, 0.3f, 0.6f), Rect(0, 0, 7, 5), false,
         {255, 128, 0, 200}, premul, false, false},
        {"scaled down", AffineTransform::make(0.6f, 0, 0, 0.45f, 1.1f, 2.7f), Rect(0, 0, 7, 5), false,
         {255, 255, 255, 255}, premul, false, false},
        {"mirrored by the transform", AffineTransform::make(-1.5f, 0, 0, 1, 14.f, 1.f), Rect(0, 0, 7, 5), false,
         {255, 255, 255, 255}, premul, false, false},
        {"flipped both ways", AffineTransform::make(1.3f, 0, 0, -1.2f, 2.f, 9.f), Rect(0, 0, 7, 5), false,
         {10, 200, 90, 255}, premul, true, true},
        {"a part of the texture", AffineTransform::make(2, 0, 0, 2, 1.5f, 0.5f), Rect(2, 1, 4, 3), false,
         {255, 255, 255, 255}, premul, false, true},
        {"a rotated frame", AffineTransform::make(1.7f, 0, 0, 1.3f, 0.4f, 0.8f), Rect(1, 0, 4, 6), true,
         {255, 255, 255, 160}, premul, true, false},
        {"additive", AffineTransform::make(1.5f, 0, 0, 1.5f, 2.25f, 0.75f), Rect(0, 0, 7, 5), false,
         {255, 255, 255, 255}, BlendFunc::additive(), false, false},
        {"straight alpha", AffineTransform::make(1, 0, 0, 1, 0.5f, 0.5f), Rect(0, 0, 7, 5), false,
         {200, 255, 255, 128}, BlendFunc::alphaNonPremultiplied(), false, false},
        {"partly off the canvas", AffineTransform::make(3, 0, 0, 3, -6.5f, -4.25f), Rect(0, 0, 7, 5), false,
         {255, 255, 255, 255}, premul, false, false},
    };
    const int w = 20, h = 16;
    for (const Case& c : cases) {
        // A new canvas for each case, so that no case draws over the result of another.
        Canvas canvas(w, h);
        // A background that is neither clear nor opaque everywhere.
        std::vector<uint8_t>& px = canvas.pixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            // The alpha goes 0, 128, 255 from pixel to pixel. A row has 20 pixels, not a multiple
            // of three, so the columns do not line up from row to row.
            const uint8_t a = static_cast<uint8_t>((i / 4) % 3 == 0 ? 0 : (i / 4) % 3 == 1 ? 128 : 255);
            px[i] = static_cast<uint8_t>(Mul(static_cast<uint32_t>(i % 251), a));
            px[i + 1] = static_cast<uint8_t>(Mul(90, a));
            px[i + 2] = static_cast<uint8_t>(Mul(static_cast<uint32_t>(255 - i % 200), a));
            px[i + 3] = a;
        }
        // Copied before drawing, because px refers to the canvas's own bytes and changes with
        // them.
        const std::vector<uint8_t> background = px;
        std::vector<uint8_t> expected = px;
        const Rect quad(0, 0, c.source.size.width, c.source.size.height);
        canvas.drawTexture(*tex, c.source, c.rotated, c.toWorld, quad, c.tint, c.blend, c.flipX, c.flipY, nullptr);
        ModelDraw(expected, w, h, *tex, c.source, c.rotated, c.toWorld, quad, c.tint, c.blend, c.flipX, c.flipY);
        EXPECT_EQ(canvas.pixels(), expected) << c.what;
        // Without this check, two roads that both drew nothing would agree and pass.
        EXPECT_NE(canvas.pixels(), background) << c.what << ": the texture left no mark";
    }
    tex->release();
}

TEST(CanvasTexture, UnrotatedDrawsKeepToTheMask) {
    Texture2D* tex = Pattern();
    const int w = 12, h = 10;
    // One byte for each pixel, not four; the checkerboard puts a forbidden pixel beside each
    // allowed one, so a mask read one column off would show.
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<size_t>(y) * w + x] = (x + y) % 2 == 0 ? 1 : 0;
    Canvas canvas(w, h);
    canvas.pushMask(mask);
    canvas.drawTexture(*tex, Rect(0, 0, 7, 5), false, AffineTransform::make(1.5f, 0, 0, 2, 0.5f, 0.25f),
                       Rect(0, 0, 7, 5), Color4B(255, 255, 255, 255), BlendFunc::alphaPremultiplied(), false, false,
                       nullptr);
    canvas.popClip();
    std::vector<uint8_t> unmasked(static_cast<size_t>(w) * h * 4, 0);
    // The model knows nothing of masks: it draws the full picture, and the loop below applies the
    // mask. The quad reaches columns 0 to 10 in all ten rows, so it is mostly the mask that
    // decides.
    ModelDraw(unmasked, w, h, *tex, Rect(0, 0, 7, 5), false, AffineTransform::make(1.5f, 0, 0, 2, 0.5f, 0.25f),
              Rect(0, 0, 7, 5), Color4B(255, 255, 255, 255), BlendFunc::alphaPremultiplied(), false, false);
    int drawn = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            const bool allowed = mask[static_cast<size_t>(y) * w + x] != 0;
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(canvas.pixels()[i + k], allowed ? unmasked[i + k] : 0) << x << "," << y;
            // Counts allowed pixels that really hold something, so an empty picture cannot pass.
            if (allowed && unmasked[i + 3] != 0) ++drawn;
        }
    EXPECT_GT(drawn, 10) << "the mask let some of the picture through";
    tex->release();
}
