/*
 * Limits drawing and hit tests to the area a stencil node covers or, when inverted, leaves bare.
 * visit() renders the stencil to a canvas of its own, turns its alpha into a mask and draws the
 * children under it. showsAt() repeats that test for a single pixel, and isPointShown() walks up
 * the clipping ancestors until one refuses. The stencil is a retained pointer, not a child, so
 * enter, exit and visit are passed on to it here.
 */
#include "render/ClippingNode.h"

#include <cmath>

#include "render/Canvas.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return createObject<ClippingNode>(stencil); }

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old one is released, so a new stencil that only the old one keeps alive
    // survives the swap.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (running_) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

// The stencil runs its actions (a moving light) while the clipping node is shown.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

bool ClippingNode::showsAt(const Vec2& worldPoint) const {
    if (!stencil_) return true;
    // The stencil drawn on one pixel: the one under the point.
    const AffineTransform shift =
        AffineTransform::make(1.f, 0.f, 0.f, 1.f, -std::floor(worldPoint.x), -std::floor(worldPoint.y));
    // Point (10.7, 3.2) shifts the world by (-10, -3), so pixel (10, 3) lands on the probe's only
    // pixel.
    Canvas probe(1, 1);
    stencil_->visit(probe, nodeToWorldTransform().then(shift));
    const float cut = threshold_ >= 1.f ? 0.f : threshold_ * 255.f;
    const bool in = probe.pixels()[3] > cut;
    return in != inverted_;
}

bool ClippingNode::isPointShown(const Node* node, const Vec2& worldPoint) {
    // Starts at the parent: a clipping node is not tested against its own stencil.
    for (const Node* n = node ? node->getParent() : nullptr; n != nullptr; n = n->getParent()) {
        auto* clip = dynamic_cast<const ClippingNode*>(n);
        if (clip && !clip->showsAt(worldPoint)) return false;
    }
    return true;
}

void ClippingNode::visit(Canvas& canvas, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    if (!stencil_) {
        Node::visit(canvas, parentToWorld);
        return;
    }
    const AffineTransform world = nodeToParentTransform().then(parentToWorld);
    Canvas stencilCanvas(canvas.width(), canvas.height());
    stencil_->visit(stencilCanvas, world);
    const auto& px = stencilCanvas.pixels();
    const size_t n = static_cast<size_t>(canvas.width()) * canvas.height();
    std::vector<uint8_t> mask(n);
    // Threshold 0.5 gives a cut of 127.5: alpha 128 counts, 127 does not.
    const float cut = threshold_ >= 1.f ? 0.f : threshold_ * 255.f;
    for (size_t i = 0; i < n; ++i) {
        bool in = px[i * 4 + 3] > cut;
        mask[i] = (in != inverted_) ? 1 : 0;
    }
    canvas.pushMask(mask);
    Node::visit(canvas, parentToWorld);
    canvas.popClip();
}

}  // namespace engine
