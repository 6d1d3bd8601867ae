#pragma once
// Small helpers of the shop, chat and page tests.
#include "scene/Node.h"

namespace shopstest {

// The first node of type T under node (itself included), depth first.
template <class T>
T* FindUnder(engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (engine::Node* child : node->getChildren())
        if (T* t = FindUnder<T>(child)) return t;
    return nullptr;
}

}  // namespace shopstest
