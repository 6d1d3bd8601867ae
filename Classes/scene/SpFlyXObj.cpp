/*
 * Keeps whether an item belongs in its row apart from whether it shows, retesting the latter when
 * a flight ends.
 */
#include "scene/SpFlyXObj.h"

#include "util/ScreenGlobals.h"

bool SpFlyXObj::init() {
    if (!FlyXObj::init()) return false;
    // Membership starts as the visibility the base init left.
    m_bOVisible = isVisible();
    return true;
}

void SpFlyXObj::FlyEndHandler(engine::Node* /*node*/) { TestInViewVisible(); }

bool SpFlyXObj::IsInView() const {
    const engine::Vec2 p = convertToWorldSpace(engine::Vec2());
    return p.x >= 0.f && p.y >= 0.f && p.x <= SCR_W && p.y <= SCR_H;
}

void SpFlyXObj::TestInViewVisible() { setVisible(m_bOVisible && IsInView()); }
