/*
 * Lays a colour layer over the screen and decides, for a touch point, whether another node lies
 * under it. Construction registers the mask with g_pMain and destruction takes it off again,
 * guarded by a flag. IsMaskedNode builds both ancestor chains with GetNodePathVec, compares draw
 * order where they part, and then lets the round hole overrule a hit.
 */
#include "zel/control/MyMaskLayer.h"

#include <cmath>

#include "app/Main.h"

MyMaskLayer* MyMaskLayer::create(const engine::Color4B& color, float width, float height) {
    auto* mask = new MyMaskLayer();
    if (!mask->init(color, width, height)) {
        delete mask;
        return nullptr;
    }
    mask->autorelease();
    return mask;
}

MyMaskLayer::MyMaskLayer() {
    // A mask made before the root layer exists is simply not registered.
    if (g_pMain != nullptr) {
        g_pMain->RegisterMaskLayer(this);
        m_bRegistered = true;
    }
}

MyMaskLayer::~MyMaskLayer() {
    if (m_bRegistered && g_pMain != nullptr) g_pMain->UnRegisterMaskLayer(this);
}

void MyMaskLayer::SetHole(float x, float y, float width, float height) {
    m_rHole = engine::Rect(x, y, width, height);
}

bool MyMaskLayer::GetNodePathVec(std::vector<engine::Node*>& out, engine::Node* node) {
    engine::Node* root = g_pMain;
    for (engine::Node* n = node;; n = n->getParent()) {
        if (n == nullptr) return false;
        if (n == root) return true;
        if (!n->isVisible()) {
            out.clear();
            return false;
        }
        out.push_back(n);
    }
}

bool MyMaskLayer::IsMaskedNode(engine::Node* node, const engine::Vec2* point) {
    std::vector<engine::Node*> mine;
    if (!GetNodePathVec(mine, this)) return false;
    std::vector<engine::Node*> theirs;
    if (node != nullptr) GetNodePathVec(theirs, node);

    // Compare both chains from their root ends.
    bool covered = false;
    bool differs = false;
    size_t common = std::min(mine.size(), theirs.size());
    for (size_t i = 0; i < common; ++i) {
        engine::Node* a = mine[mine.size() - 1 - i];
        engine::Node* b = theirs[theirs.size() - 1 - i];
        if (a != b) {
            differs = true;
            covered = b->getZOrder() < a->getZOrder() ||
                      (b->getZOrder() == a->getZOrder() && b->getOrderOfArrival() < a->getOrderOfArrival());
            break;
        }
    }
    // Without a fork one chain contains the other. An ancestor of the mask has the shorter chain
    // and is covered; the mask itself and its descendants are not. A hidden or null node has an
    // empty chain and counts as covered.
    if (!differs) covered = theirs.size() < mine.size();

    if (covered && m_rHole.size.width > 0.f && point != nullptr && m_rHole.containsPoint(*point)) {
        float dist = point->distance(m_rHole.center());
        // A hole 100 wide has a radius of 45: a point 44 from the centre passes, one at 45 stays
        // masked.
        if (dist < m_rHole.size.width / 2.f - 5.f) covered = false;
    }
    return covered;
}
