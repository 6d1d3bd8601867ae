// Func: layout in the design size.
#include "scene/Node.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"

void Func::AdjustPosChild(engine::Node* node) {
    if (node == nullptr) return;
    engine::Vec2 p = node->getPosition();
    p.x += (SCR_W - 960.0f) * 0.5f;
    p.y += (SCR_H - 640.0f) * 0.5f;
    node->setPosition(p);
}

void Func::AdjustPos(engine::Node* node, bool scale) {
    if (node == nullptr) return;
    if (scale && SCR_SCALE != 1.0f) {
        node->setScaleX(SCR_SCALE);
        node->setScaleY(SCR_SCALE);
    }
    // A copy: moving a child may not reorder the list, but stay safe.
    const std::vector<engine::Node*> children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == nullptr) break;
        AdjustPosChild(*it);
    }
}
