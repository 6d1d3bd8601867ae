/*
 * Draws textures, rectangles, polygons and thick lines in software into an RGBA byte buffer. A
 * draw call first records itself, then turns its shape into a pixel range with bounds, tests the
 * centre of each pixel in that range against the shape and the mask, and blends the pixels that
 * pass. The clip stack is shared by all of them: its top entry alone describes the whole active
 * clip, because each push already combines it with the entry below.
 */
#include "render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "sprites/Texture2D.h"
#include "text/GlyphFont.h"
#include "text/Label.h"
#include "text/Utf8.h"

namespace engine {

namespace {
// Multiplies two values on the 0..255 scale, where 255 stands for 1, and rounds to nearest. 255 is
// an exact identity, and 128 times 128 gives 16511 / 255 = 64.
inline uint32_t mul255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// Returns the weight of a blend factor on the 0..255 scale for one channel. The colour factors
// differ from channel to channel, so blendPixel calls this once per channel.
uint32_t factor(BlendFactor f, uint32_t channelSrc, uint32_t channelDst, uint32_t sa, uint32_t da) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcAlpha: return sa;
        case BlendFactor::OneMinusSrcAlpha: return 255 - sa;
        case BlendFactor::DstAlpha: return da;
        case BlendFactor::OneMinusDstAlpha: return 255 - da;
        case BlendFactor::SrcColor: return channelSrc;
        case BlendFactor::DstColor: return channelDst;
    }
    return 255;
}

uint8_t clamp255(uint32_t v) { return v > 255 ? 255 : static_cast<uint8_t>(v); }
}  // namespace

// Negative sizes become 0, which gives an empty buffer. Otherwise there are four bytes per pixel,
// row after row without padding, starting as transparent black. Casting to size_t before
// multiplying keeps large sizes from overflowing int.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color4B Canvas::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::clear(const Color4B& c) {
    // Stored premultiplied.
    uint8_t r = clamp255(mul255(c.r, c.a)), g = clamp255(mul255(c.g, c.a)), b = clamp255(mul255(c.b, c.a));
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = c.a;
    }
}

// Gives the half-open pixel range that covers a box, cut to the canvas and the top clip. A box
// from 1.2 to 3.5 gives 1 to 4, so pixels 1, 2 and 3. If nothing is left, the start may lie beyond
// the end; loops over the range then do not run, but code that computes a size from it must check
// first.
void Canvas::bounds(const Rect& box, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
    y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
    x1 = std::min(width_, static_cast<int>(std::ceil(box.getMaxX())));
    y1 = std::min(height_, static_cast<int>(std::ceil(box.getMaxY())));
    if (!clips_.empty()) {
        const Clip& c = clips_.back();
        x0 = std::max(x0, c.x0);
        y0 = std::max(y0, c.y0);
        x1 = std::min(x1, c.x1);
        y1 = std::min(y1, c.y1);
    }
}

// Tests the mask only, since bounds has already applied the rectangle of the clip. The pixel must
// lie on the canvas because the index is not checked. An empty mask means no mask.
bool Canvas::maskAllows(int x, int y) const {
    if (clips_.empty() || clips_.back().mask.empty()) return true;
    return clips_.back().mask[static_cast<size_t>(y) * width_ + x] != 0;
}

void Canvas::blendPixel(uint8_t* d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, const BlendFunc& blend) {
    // Shortcut for the usual premultiplied case. With source 100 at alpha 128 over 200, the result
    // is 100 + 200 * 127 / 255, about 200. The clamp matters when a source colour is larger than
    // its alpha, as the sum can then pass 255.
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        uint32_t inv = 255 - sa;
        d[0] = clamp255(sr + mul255(d[0], inv));
        d[1] = clamp255(sg + mul255(d[1], inv));
        d[2] = clamp255(sb + mul255(d[2], inv));
        d[3] = clamp255(sa + mul255(d[3], inv));
        return;
    }
    // The destination alpha is read before the loop writes to d, so all channels are weighted with
    // the same old value. Alpha goes through the same formula as the colours.
    const uint32_t da = d[3];
    const uint32_t src[4] = {sr, sg, sb, sa};
    for (int i = 0; i < 4; ++i) {
        uint32_t fs = factor(blend.src, src[i], d[i], sa, da);
        uint32_t fd = factor(blend.dst, src[i], d[i], sa, da);
        d[i] = clamp255(mul255(src[i], fs) + mul255(d[i], fd));
    }
}

void Canvas::drawTexture(const Texture2D& texture, const Rect& source, bool rotated, const AffineTransform& toWorld,
                         const Rect& quad, const Color4B& color, const BlendFunc& blend, bool flipX, bool flipY,
                         const Node* node) {
    // Recorded before any early return, so a draw that ends up invisible is still counted, and
    // drawPlaceholder can rely on finding an entry to remove.
    record(node, "texture");
    if (quad.size.width <= 0.f || quad.size.height <= 0.f || color.a == 0) return;
    const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
    const uint8_t* texels = texture.getData();
    if (!texels || tw <= 0 || th <= 0) return;
    int x0, y0, x1, y1;
    bounds(toWorld.applyToRect(quad), x0, y0, x1, y1);
    // drawAxisAligned depends on this test: it sizes its column table from x1 - x0, and a negative
    // difference cast to size_t would ask for an enormous vector.
    if (x0 >= x1 || y0 >= y1) return;
    // Works backwards from the canvas: each pixel centre is mapped into the quad to find its
    // texel. Mapping texels forward would leave holes when the image is enlarged.
    const AffineTransform inv = toWorld.inverse();
    if (inv.b == 0.f && inv.c == 0.f) {
        // Neither rotated nor skewed: the texel column depends on x alone
        // and the row on y alone (or the other way round for a rotated
        // frame), so each is worked out once per column and per row, with
        // the same arithmetic as the general path below.
        drawAxisAligned(texture, source, rotated, inv, quad, color, blend, flipX, flipY, x0, y0, x1, y1);
        return;
    }
    const float qx = quad.origin.x, qy = quad.origin.y, qw = quad.size.width, qh = quad.size.height;
    const float sx = source.origin.x, sy = source.origin.y, sw = source.size.width, sh = source.size.height;
    const uint32_t cr = color.r, cg = color.g, cb = color.b, ca = color.a;
    // Multiplying by 255 changes nothing in mul255, so skipping the tint for opaque white gives
    // the same bytes with less work.
    const bool plainTint = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    for (int y = y0; y < y1; ++y) {
        const float wy = y + 0.5f;
        uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_) * 4];
        for (int x = x0; x < x1; ++x) {
            const float wx = x + 0.5f;
            const float u = inv.a * wx + inv.c * wy + inv.tx;
            const float v = inv.b * wx + inv.d * wy + inv.ty;
            float fx = (u - qx) / qw, fy = (v - qy) / qh;
            // The range is half-open, so a pixel centre exactly on the shared edge of two
            // adjoining quads belongs to one of them and is not blended twice.
            if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) continue;
            if (!maskAllows(x, y)) continue;
            if (flipX) fx = 1.f - fx;
            if (flipY) fy = 1.f - fy;
            float tx, ty;
            // A rotated frame lies on its side in the texture, while source keeps the upright
            // size: a 30 by 10 frame covers 10 columns and 30 rows. Moving along the quad's x
            // therefore moves down the texture rows, and fx = 0.5 lands 15 rows below sy.
            if (rotated) {
                tx = sx + fy * sh;
                ty = sy + fx * sw;
            } else {
                tx = sx + fx * sw;
                // Texture rows count from the top while fy grows upward, so fy is reversed: with
                // sh = 8, fy = 0.25 reads row sy + 6.
                ty = sy + (1.f - fy) * sh;
            }
            int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
            // Keeps the read inside the texture when the source rectangle reaches over its edge;
            // such pixels are left as they are.
            if (ix < 0 || iy < 0 || ix >= tw || iy >= th) continue;
            const uint8_t* t = &texels[(static_cast<size_t>(iy) * tw + ix) * 4];
            // A premultiplied texel with zero alpha has zero colour too, so in the usual
            // premultiplied blend it would leave the pixel unchanged.
            if (t[3] == 0 && blend.src == BlendFactor::One) continue;
            uint32_t r = t[0], g = t[1], b = t[2], a = t[3];
            if (!plainTint) {
                // The texel is premultiplied but the tint is not, so colours are scaled by the
                // tint's colour and then by its alpha to stay premultiplied. Red 200 with tint red
                // 128 and alpha 128 becomes 100, then 50.
                r = mul255(mul255(r, cr), ca);
                g = mul255(mul255(g, cg), ca);
                b = mul255(mul255(b, cb), ca);
                a = mul255(a, ca);
            }
            blendPixel(row + x * 4, r, g, b, a, blend);
        }
    }
}

// Splits the texel index into a part that depends on x and a part that depends on y, so the inner
// loop only adds two numbers. The caller must pass a non-empty range inside the canvas, an inverse
// transform without rotation or skew, and a texture that has data.
void Canvas::drawAxisAligned(const Texture2D& texture, const Rect& source, bool rotated, const AffineTransform& inv,
                             const Rect& quad, const Color4B& color, const BlendFunc& blend, bool flipX, bool flipY,
                             int x0, int y0, int x1, int y1) {
    const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
    const uint8_t* texels = texture.getData();
    const float qx = quad.origin.x, qy = quad.origin.y, qw = quad.size.width, qh = quad.size.height;
    const float sx = source.origin.x, sy = source.origin.y, sw = source.size.width, sh = source.size.height;
    // Per column and per row: the texel offset it contributes, or -1 when
    // the pixel centre falls outside the quad or the texture.
    auto column = [&](float f, bool alongX) -> long {
        // f: the quad fraction along x (alongX) or y.
        if (alongX) {
            if (flipX) f = 1.f - f;
            if (rotated) {
                const int iy = static_cast<int>(sy + f * sw);
                return iy < 0 || iy >= th ? -1 : static_cast<long>(iy) * tw;
            }
            const int ix = static_cast<int>(sx + f * sw);
            return ix < 0 || ix >= tw ? -1 : ix;
        }
        if (flipY) f = 1.f - f;
        if (rotated) {
            const int ix = static_cast<int>(sx + f * sh);
            return ix < 0 || ix >= tw ? -1 : ix;
        }
        const int iy = static_cast<int>(sy + (1.f - f) * sh);
        return iy < 0 || iy >= th ? -1 : static_cast<long>(iy) * tw;
    };
    // Filling with -1 first lets the loop simply skip columns outside the quad. The table is a
    // member, so its memory can be reused from one draw to the next.
    cols_.assign(static_cast<size_t>(x1 - x0), -1);
    for (int x = x0; x < x1; ++x) {
        const float wx = x + 0.5f;
        const float u = inv.a * wx + inv.tx;  // inv.c * wy is zero
        const float fx = (u - qx) / qw;
        if (fx < 0.f || fx >= 1.f) continue;
        cols_[static_cast<size_t>(x - x0)] = column(fx, true);
    }
    const uint32_t cr = color.r, cg = color.g, cb = color.b, ca = color.a;
    const bool plainTint = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    const bool premultiplied = blend.src == BlendFactor::One && blend.dst == BlendFactor::OneMinusSrcAlpha;
    const bool skipClear = blend.src == BlendFactor::One;
    const bool masked = !clips_.empty() && !clips_.back().mask.empty();
    for (int y = y0; y < y1; ++y) {
        const float wy = y + 0.5f;
        const float v = inv.d * wy + inv.ty;  // inv.b * wx is zero
        const float fy = (v - qy) / qh;
        if (fy < 0.f || fy >= 1.f) continue;
        const long rowOffset = column(fy, false);
        // One test drops the whole row when it falls outside the texture.
        if (rowOffset < 0) continue;
        uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_) * 4];
        for (int x = x0; x < x1; ++x) {
            const long colOffset = cols_[static_cast<size_t>(x - x0)];
            if (colOffset < 0) continue;
            if (masked && !maskAllows(x, y)) continue;
            const uint8_t* t = &texels[static_cast<size_t>(rowOffset + colOffset) * 4];
            if (t[3] == 0 && skipClear) continue;
            uint32_t r = t[0], g = t[1], b = t[2], a = t[3];
            if (!plainTint) {
                r = mul255(mul255(r, cr), ca);
                g = mul255(mul255(g, cg), ca);
                b = mul255(mul255(b, cb), ca);
                a = mul255(a, ca);
            }
            uint8_t* d = row + x * 4;
            // With alpha 255 the weight of the old pixel is 0, so the source is stored directly.
            // No clamp is needed, because r, g and b are texel bytes or results of mul255 on
            // values up to 255.
            if (premultiplied && a == 255) {
                // Opaque: what was there counts for nothing.
                d[0] = static_cast<uint8_t>(r);
                d[1] = static_cast<uint8_t>(g);
                d[2] = static_cast<uint8_t>(b);
                d[3] = 255;
            } else if (premultiplied) {
                // The same formula as the shortcut in blendPixel, written out here so that the
                // choice of blend is not tested again for each pixel. A change to one has to be
                // made in both.
                const uint32_t keep = 255 - a;
                d[0] = clamp255(r + mul255(d[0], keep));
                d[1] = clamp255(g + mul255(d[1], keep));
                d[2] = clamp255(b + mul255(d[2], keep));
                d[3] = clamp255(a + mul255(d[3], keep));
            } else {
                blendPixel(d, r, g, b, a, blend);
            }
        }
    }
}

// Tests pixel centres in the rectangle's own space, so rotation and skew need no special case. The
// colour goes to the blend as given, without premultiplying, so the blend function must suit the
// form of the colour.
void Canvas::fillRect(const AffineTransform& toWorld, const Rect& rect, const Color4B& color, const BlendFunc& blend,
                      const Node* node) {
    record(node, "rect");
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) return;
    int x0, y0, x1, y1;
    bounds(toWorld.applyToRect(rect), x0, y0, x1, y1);
    const AffineTransform inv = toWorld.inverse();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The integer pixel plus one half is its centre, the point that decides whether the
            // pixel is covered.
            Vec2 p = inv.apply(Vec2(x + 0.5f, y + 0.5f));
            if (p.x < rect.getMinX() || p.x >= rect.getMaxX() || p.y < rect.getMinY() || p.y >= rect.getMaxY())
                continue;
            if (!maskAllows(x, y)) continue;
            blendPixel(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], color.r, color.g, color.b, color.a,
                       blend);
        }
    }
}

void Canvas::fillPolygon(const AffineTransform& toWorld, const std::vector<Vec2>& points, const Color4F& color,
                         const BlendFunc& blend, const Node* node) {
    record(node, "polygon");
    if (points.size() < 3) return;
    std::vector<Vec2> w;
    w.reserve(points.size());
    // Starting values far outside any usual coordinate, so that the first point replaces all four.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& p : points) {
        Vec2 q = toWorld.apply(p);
        w.push_back(q);
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    int x0, y0, x1, y1;
    bounds(Rect(minX, minY, maxX - minX, maxY - minY), x0, y0, x1, y1);
    const Color4B c = color.toColor4B();
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f;
            // Even-odd rule: count the edges crossed by a ray going right from the pixel centre,
            // where an odd count means inside. For a square from 0 to 4, a centre at x = 1.5
            // crosses only the right edge and is inside; one at -0.5 crosses both sides and is
            // outside. Where a polygon overlaps itself twice, the overlap stays empty.
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge from last to
            // first is included.
            for (size_t i = 0, j = w.size() - 1; i < w.size(); j = i++) {
                // True only if the edge's ends lie on different sides of the ray. This also
                // excludes horizontal edges, so the division below cannot be by zero, and a vertex
                // shared by two edges that continue through the ray is counted once.
                if ((w[i].y > py) != (w[j].y > py) &&
                    px < (w[j].x - w[i].x) * (py - w[i].y) / (w[j].y - w[i].y) + w[i].x)
                    inside = !inside;
            }
            if (!inside || !maskAllows(x, y)) continue;
            blendPixel(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], c.r, c.g, c.b, c.a, blend);
        }
    }
}

void Canvas::drawSegment(const AffineTransform& toWorld, const Vec2& a, const Vec2& b, float radius,
                         const Color4F& color, const BlendFunc& blend, const Node* node) {
    record(node, "segment");
    const Vec2 wa = toWorld.apply(a), wb = toWorld.apply(b);
    // The radius scales with the transform's x axis.
    const float r = std::max(0.5f, radius * std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b));
    int x0, y0, x1, y1;
    bounds(Rect(std::min(wa.x, wb.x) - r, std::min(wa.y, wb.y) - r, std::fabs(wa.x - wb.x) + 2 * r,
                std::fabs(wa.y - wb.y) + 2 * r),
           x0, y0, x1, y1);
    const Vec2 ab = wb - wa;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const Color4B c = color.toColor4B();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p(x + 0.5f, y + 0.5f);
            // Position of the pixel's projection along the segment, 0 at wa and 1 at wb. If both
            // ends coincide, t stays 0 and a disc is drawn.
            float t = len2 > 0.f ? ((p.x - wa.x) * ab.x + (p.y - wa.y) * ab.y) / len2 : 0.f;
            // Clamping makes pixels beyond an end measure their distance to that end, which rounds
            // the caps. From (0,0) to (10,0), the centre (12.5, 0.5) has t = 1.25, clamped to 1,
            // and is about 2.55 from the end.
            t = std::max(0.f, std::min(1.f, t));
            Vec2 closest = wa + ab * t;
            if (p.distance(closest) > r || !maskAllows(x, y)) continue;
            blendPixel(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], c.r, c.g, c.b, c.a, blend);
        }
    }
}

void Canvas::drawPlaceholder(const AffineTransform& toWorld, const Rect& rect, uint8_t opacity, const Node* node,
                             const std::string& name) {
    record(node, "placeholder");
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) return;
    const BlendFunc blend = BlendFunc::alphaNonPremultiplied();
    fillRect(toWorld, rect, Color4B(150, 150, 150, opacity), blend, node);
    // fillRect has added its own entry; removing it leaves the placeholder logged as a single
    // draw. This relies on fillRect recording before any of its early returns.
    log_.pop_back();
    if (name.empty()) return;
    // The name on one line, shrunk to the box.
    const float units = Label::lineWidth(name, 1.f);
    float size = std::min(12.f, rect.size.height * 0.8f);
    // Leaves one unit free on each side. A name 10 units wide in a box 52 by 20 starts at 12 and
    // shrinks to (52 - 2) / 10 = 5, the smallest size that is still drawn.
    if (units > 0.f) size = std::min(size, (rect.size.width - 2.f) / units);
    if (size < 5.f) return;
    const int w = static_cast<int>(std::ceil(units * size));
    const int h = static_cast<int>(std::ceil(size));
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> text(static_cast<size_t>(w) * h * 4, 0);
    float pen = 0.f;
    for (uint32_t cp : utf8CodePoints(name)) {
        const float adv = Label::advanceOf(cp, size);
        // A space draws nothing but still moves the pen. Each glyph is drawn into the temporary
        // buffer at the pen's position.
        if (cp != ' ') GlyphFont::shared().drawGlyph(cp, size, pen, 0.f, adv, text.data(), w, h);
        pen += adv;
    }
    Texture2D* texture = new Texture2D();
    texture->initWithPremultipliedData(std::move(text), w, h, PixelFormat::RGBA8888);
    // Centres the text in the box at one texel per local unit, so it is scaled and turned together
    // with the box by toWorld.
    const Rect quad(rect.getMidX() - w / 2.f, rect.getMidY() - h / 2.f, static_cast<float>(w), static_cast<float>(h));
    drawTexture(*texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), false, toWorld, quad,
                Color4B(30, 30, 30, opacity), BlendFunc::alphaPremultiplied(), false, false, node);
    // Removes the entry added by drawTexture, for the same reason as after fillRect.
    log_.pop_back();
    // Gives back the reference from new. The texture is only needed during the draw, which reads
    // its pixels at once.
    texture->release();
}

// Takes a rectangle in canvas pixels, with no transform applied, and rounds it outward to whole
// pixels. Since the result is cut to the clip below it, a nested clip can only shrink the visible
// area. Each push needs one popClip.
void Canvas::pushClipRect(const Rect& rect) {
    Clip c;
    c.x0 = std::max(0, static_cast<int>(std::floor(rect.getMinX())));
    c.y0 = std::max(0, static_cast<int>(std::floor(rect.getMinY())));
    c.x1 = std::min(width_, static_cast<int>(std::ceil(rect.getMaxX())));
    c.y1 = std::min(height_, static_cast<int>(std::ceil(rect.getMaxY())));
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        c.x0 = std::max(c.x0, o.x0);
        c.y0 = std::max(c.y0, o.y0);
        c.x1 = std::min(c.x1, o.x1);
        c.y1 = std::min(c.y1, o.y1);
        // The mask is copied up because drawing looks at the top entry only; without this, a
        // rectangle pushed over a mask would switch the mask off.
        c.mask = o.mask;
    }
    clips_.push_back(std::move(c));
}

void Canvas::pushMask(const std::vector<uint8_t>& mask) {
    Clip c{0, 0, width_, height_, {}};
    const size_t n = static_cast<size_t>(width_) * height_;
    // Starts with everything blocked, so a mask of the wrong size hides all drawing instead of
    // being read out of bounds.
    c.mask.assign(n, 0);
    if (mask.size() == n)
        for (size_t i = 0; i < n; ++i) c.mask[i] = mask[i] ? 1 : 0;
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        c.x0 = o.x0; c.y0 = o.y0; c.x1 = o.x1; c.y1 = o.y1;
        // A pixel stays visible only if both masks allow it. A lower entry without a mask
        // restricts nothing and is passed over.
        if (!o.mask.empty())
            for (size_t i = 0; i < n; ++i) c.mask[i] = c.mask[i] && o.mask[i];
    }
    clips_.push_back(std::move(c));
}

void Canvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Compares pointers without following them, so a node that no longer exists is harmless here. Null
// counts the draws recorded without a node.
size_t Canvas::drawCountFor(const Node* node) const {
    size_t n = 0;
    for (const auto& r : log_) n += r.node == node ? 1 : 0;
    return n;
}

}  // namespace engine
