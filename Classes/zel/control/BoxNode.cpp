/*
 * Stores a polygon with its colours and paints it whenever draw runs, the fill first and the
 * outline over it. SetPolygon replaces all values together, and draw hands the same transform to
 * the canvas for both.
 */
#include "zel/control/BoxNode.h"

#include "render/Canvas.h"

BoxNode* BoxNode::create() { return engine::createObject<BoxNode>(); }

void BoxNode::SetPolygon(const std::vector<engine::Vec2>& points, const engine::Color4F& fill, float borderWidth,
                         const engine::Color4F& border) {
    m_vPoints = points;
    m_cFill = fill;
    m_fBorderWidth = borderWidth;
    m_cBorder = border;
}

void BoxNode::draw(engine::Canvas& canvas, const engine::AffineTransform& nodeToWorld) {
    if (m_vPoints.size() < 3) return;
    engine::BlendFunc blend = engine::BlendFunc::alphaNonPremultiplied();
    canvas.fillPolygon(nodeToWorld, m_vPoints, m_cFill, blend, this);
    if (m_fBorderWidth <= 0.f) return;
    for (size_t i = 0; i < m_vPoints.size(); ++i) {
        const engine::Vec2& a = m_vPoints[i];
        // The modulo closes the outline: with 4 points, i = 3 joins point 3 to point (3 + 1) % 4 =
        // 0.
        const engine::Vec2& b = m_vPoints[(i + 1) % m_vPoints.size()];
        canvas.drawSegment(nodeToWorld, a, b, m_fBorderWidth * 0.5f, m_cBorder, blend, this);
    }
}
