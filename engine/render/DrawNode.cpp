/*
 * Records simple shapes in node space and replays them on the canvas whenever the node is drawn.
 * The draw* calls only append to one list, so they can be made at any time before a frame, and
 * shapes added later cover earlier ones. draw() walks that list in order and maps each kind to
 * canvas segments or polygon fills, using the node's current opacity and blend function.
 */
#include "render/DrawNode.h"

#include <cmath>

#include "render/Canvas.h"

namespace engine {

DrawNode* DrawNode::create() { return createObject<DrawNode>(); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    shapes_.push_back(Shape{Shape::Dot, {position}, radius, color, 0.f, {}});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    shapes_.push_back(Shape{Shape::Segment, {from, to}, radius, color, 0.f, {}});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (points.empty()) return;
    shapes_.push_back(Shape{Shape::Polygon, points, 0.f, fill, borderWidth, border});
}

void DrawNode::drawPolygon(const Vec2* points, unsigned count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!points || count == 0) return;
    drawPolygon(std::vector<Vec2>(points, points + count), fill, borderWidth, border);
}

void DrawNode::drawDashedCircle(const Vec2& center, float radius, unsigned segments, float lineWidth,
                                const Color4F& color) {
    // At least two pieces, which also keeps the division below from meeting zero. With two, the
    // single dash is a straight line across the circle.
    if (segments < 2) segments = 2;
    const float step = 2.f * 3.14159265358979f / static_cast<float>(segments);
    // Dashes are straight chords: 8 segments give steps of 45° and four dashes, starting at 0°,
    // 90°, 180° and 270°.
    for (unsigned i = 0; i < segments; i += 2) {
        Vec2 a(center.x + radius * std::cos(step * i), center.y + radius * std::sin(step * i));
        Vec2 b(center.x + radius * std::cos(step * (i + 1)), center.y + radius * std::sin(step * (i + 1)));
        drawSegment(a, b, lineWidth / 2.f, color);
    }
}

void DrawNode::draw(Canvas& canvas, const AffineTransform& toWorld) {
    const float o = getDisplayedOpacity() / 255.f;
    // Takes the colour by value, so the stored shape keeps its own alpha and fading never adds up
    // over frames. Only alpha is scaled because the canvas expects colours that are not
    // premultiplied here.
    auto fade = [o](Color4F c) {
        c.a *= o;
        return c;
    };
    for (const Shape& s : shapes_) {
        switch (s.kind) {
            case Shape::Dot:
                // Both ends are the same point, so the round caps alone form the disc.
                canvas.drawSegment(toWorld, s.points[0], s.points[0], s.radius, fade(s.fill), blend_, this);
                break;
            case Shape::Segment:
                canvas.drawSegment(toWorld, s.points[0], s.points[1], s.radius, fade(s.fill), blend_, this);
                break;
            case Shape::Polygon:
                canvas.fillPolygon(toWorld, s.points, fade(s.fill), blend_, this);
                // Drawn after the fill so that it lies on top. The modulo closes the outline: a
                // triangle gets edges 0-1, 1-2 and 2-0.
                if (s.border > 0.f)
                    for (size_t i = 0; i < s.points.size(); ++i)
                        canvas.drawSegment(toWorld, s.points[i], s.points[(i + 1) % s.points.size()], s.border,
                                           fade(s.borderColor), blend_, this);
                break;
        }
    }
}

}  // namespace engine
