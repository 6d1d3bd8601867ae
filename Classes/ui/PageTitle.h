#pragma once
// The two-layer title of the general pages: two FN_HAIBAO labels (48, or 40
// on small pop-ups), the
// lower in (23, 208, 243) with an outline of that colour (width 6), the
// upper with an outline (0, 96, 156) (width 3).
#include <string>

#include "scene/Geometry.h"

namespace engine {
class Node;
}
class MyLabelTTF;

class PageTitle {
public:
    // Adds both labels to the parent at pos, z; the upper one is returned.
    static MyLabelTTF* Add(engine::Node* parent, const std::string& text, const engine::Vec2& pos, int z,
                           MyLabelTTF** lower = nullptr, float size = 48.f);
    // The customer-service contact shown after "客服QQ：" and in the purchase
    // failure texts: a setting of the deployment (RAILWAY_SERVICE_CONTACT),
    // empty when unset.
    static const std::string& ServiceContact();
};
