/*
 * Holds a polygon's points, fill and border, which SetPolygon sets together and draw paints from.
 */
#pragma once
// A filled and bordered polygon (the background box of a label).
#include <vector>

#include "scene/Node.h"

class BoxNode : public engine::Node {
public:
    static BoxNode* create();
    void SetPolygon(const std::vector<engine::Vec2>& points, const engine::Color4F& fill, float borderWidth,
                    const engine::Color4F& border);
    const std::vector<engine::Vec2>& GetPoints() const { return m_vPoints; }
    const engine::Color4F& GetFill() const { return m_cFill; }
    float GetBorderWidth() const { return m_fBorderWidth; }
    const engine::Color4F& GetBorder() const { return m_cBorder; }

    void draw(engine::Canvas& canvas, const engine::AffineTransform& nodeToWorld) override;

private:
    // Fewer than three points, as in a new node, draw nothing, border included.
    std::vector<engine::Vec2> m_vPoints;
    engine::Color4F m_cFill;
    // Zero or less leaves out the outline while the fill is still painted.
    float m_fBorderWidth = 0.f;
    engine::Color4F m_cBorder;
};
