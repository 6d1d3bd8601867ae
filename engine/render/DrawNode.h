#pragma once
// A node of simple shapes (dots, segments, filled and bordered polygons,
// dashed circles), kept until clear() and drawn every frame.
#include <vector>

#include "scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override { return true; }

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // `radius` is half the line width.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A border width of 0 or less: no border.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const Vec2* points, unsigned count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    // A circle of `segments` pieces, every other piece drawn.
    void drawDashedCircle(const Vec2& center, float radius, unsigned segments, float lineWidth,
                          const Color4F& color);
    void clear() { shapes_.clear(); }
    size_t shapeCount() const { return shapes_.size(); }

    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

private:
    struct Shape {
        enum Kind { Dot, Segment, Polygon } kind;
        std::vector<Vec2> points;
        float radius;
        Color4F fill;
        float border;
        Color4F borderColor;
    };
    std::vector<Shape> shapes_;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
