#include "render/ClippingNode.h"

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
