#pragma once
// Draws its children only where its stencil node leaves pixels: a stencil
// pixel counts when its alpha is above the threshold (threshold 1 or more:
// any pixel the stencil draws). Inverted: only outside the stencil. The
// stencil is drawn in the clipping node's space and is not shown itself.
// Without a stencil the children draw normally.
#include "scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;
    bool init() override { return true; }
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { threshold_ = threshold; }
    float getAlphaThreshold() const { return threshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // Whether the children may show at the world point, by the same rule
    // the drawing follows (always, without a stencil).
    bool showsAt(const Vec2& worldPoint) const;
    // Whether every clipping node above `node` shows at the world point:
    // touches outside a clipped area reach nothing inside it.
    static bool isPointShown(const Node* node, const Vec2& worldPoint);

    void onEnter() override;
    void onExit() override;
    void visit(Canvas& canvas, const AffineTransform& parentToWorld) override;

private:
    Node* stencil_ = nullptr;
    float threshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace engine
