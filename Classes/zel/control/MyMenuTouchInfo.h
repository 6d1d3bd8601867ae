#pragma once
// One hit-test question handed to a menu's touch-item hook: the item under
// the touch, the point in the item's own coordinates, and the take flag
// the hook sets to have the item taken. Made for one call; not to be kept.
#include "base/Ref.h"
#include "scene/Geometry.h"

namespace engine {
class MenuItem;
}

class MyMenuTouchInfo : public engine::Ref {
public:
    engine::MenuItem* item = nullptr;
    float x = 0.f;
    float y = 0.f;
    bool take = false;
};
