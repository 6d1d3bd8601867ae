#pragma once
// The software renderer's target: an RGBA buffer (premultiplied alpha, row 0
// at the bottom, one pixel per design point) and the drawing operations the
// nodes use. Blending follows the node's blend function applied to the
// premultiplied source, as a GPU would with premultiplied textures.
//
// Every draw call is counted and logged (node, kind) so tests can check how
// often something was drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Color.h"
#include "scene/Geometry.h"

namespace engine {

class Node;
class Texture2D;

struct DrawRecord {
    const Node* node;
    const char* kind;  // "texture", "rect", "polygon", "segment", "placeholder"
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA, row 0 = bottom row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // (x, y) from the lower-left corner; transparent outside.
    Color4B pixelAt(int x, int y) const;
    void clear(const Color4B& color);

    // Draws `source` (pixels of the texture, origin top-left; for a rotated
    // frame the unrotated size, stored turned 90° clockwise) onto `quad`, a
    // rectangle in node space. `color` is the tint, its alpha the opacity.
    void drawTexture(const Texture2D& texture, const Rect& source, bool rotated, const AffineTransform& nodeToWorld,
                     const Rect& quad, const Color4B& color, const BlendFunc& blend, bool flipX, bool flipY,
                     const Node* node);
    // A solid rectangle; `color` is not premultiplied.
    void fillRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color, const BlendFunc& blend,
                  const Node* node);
    // A filled polygon (even-odd rule); colours are not premultiplied.
    void fillPolygon(const AffineTransform& nodeToWorld, const std::vector<Vec2>& points, const Color4F& color,
                     const BlendFunc& blend, const Node* node);
    // A line with round caps, `radius` = half its width.
    void drawSegment(const AffineTransform& nodeToWorld, const Vec2& a, const Vec2& b, float radius,
                     const Color4F& color, const BlendFunc& blend, const Node* node);
    // Missing art: a flat grey box with the missing frame's name written in
    // it (as large as fits, up to 12 points; no text when none fits).
    void drawPlaceholder(const AffineTransform& nodeToWorld, const Rect& rect, uint8_t opacity, const Node* node,
                         const std::string& name = std::string());

    // Clipping. Rectangles are in canvas pixels; masks are width × height
    // bytes (non-zero = may draw). Nested clips intersect.
    void pushClipRect(const Rect& rect);
    void pushMask(const std::vector<uint8_t>& mask);
    void popClip();
    size_t clipDepth() const { return clips_.size(); }

    size_t drawCount() const { return log_.size(); }
    const std::vector<DrawRecord>& drawLog() const { return log_; }
    // How many draws were logged for one node.
    size_t drawCountFor(const Node* node) const;
    void resetDrawLog() { log_.clear(); }

private:
    struct Clip {
        int x0, y0, x1, y1;                // pixel bounds, x1/y1 exclusive
        std::vector<uint8_t> mask;         // empty = rectangle only
    };
    void bounds(const Rect& worldBox, int& x0, int& y0, int& x1, int& y1) const;
    bool maskAllows(int x, int y) const;
    // drawTexture for a transform without rotation or skew, on the pixel
    // bounds already clipped.
    void drawAxisAligned(const Texture2D& texture, const Rect& source, bool rotated, const AffineTransform& inverse,
                         const Rect& quad, const Color4B& color, const BlendFunc& blend, bool flipX, bool flipY,
                         int x0, int y0, int x1, int y1);
    void blendPixel(uint8_t* dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, const BlendFunc& blend);
    void record(const Node* node, const char* kind) { log_.push_back(DrawRecord{node, kind}); }

    int width_, height_;
    std::vector<uint8_t> pixels_;
    std::vector<Clip> clips_;
    std::vector<DrawRecord> log_;
    std::vector<long> cols_;  // drawAxisAligned's per-column texel offsets
};

}  // namespace engine
