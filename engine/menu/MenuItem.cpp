/*
 * Holds a target and handler and calls them when the item is activated while enabled.
 */
#include "menu/MenuItem.h"

#include "base/CalleeGuard.h"

namespace engine {

MenuItem* MenuItem::create() { return createObject<MenuItem>(); }
MenuItem* MenuItem::create(Ref* target, MenuHandler handler) { return createObject<MenuItem>(target, handler); }

MenuItem::MenuItem() {
    anchorPoint_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

bool MenuItem::init(Ref* target, MenuHandler handler) {
    callback_ = MenuCallback(target, handler);
    return true;
}

void MenuItem::activate() {
    if (!enabled_) return;
    CalleeGuard keepItem(this);  // the callback may remove this item
    // A local copy, so a handler that sets a new callback does not overwrite the one running.
    MenuCallback callback = callback_;
    callback(this);  // keeps the target alive for the call
}

Rect MenuItem::rect() const {
    Size s = getContentSize();
    // Size 100 by 40 at (200, 100) with anchor 0.5 gives the corner (150, 80).
    return Rect(position_.x - s.width * anchorPoint_.x, position_.y - s.height * anchorPoint_.y, s.width, s.height);
}

}  // namespace engine
