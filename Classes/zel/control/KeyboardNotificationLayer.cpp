/*
 * Turns touches and keyboard notices into onClickTrackNode calls and offsets of the child nodes.
 * touchBegan turns down touches on hidden or masked layers, and touchEnded judges by where the
 * touch is lifted. Without m_pTrackNode, touch ends and keyboard notices do nothing.
 */
#include "zel/control/KeyboardNotificationLayer.h"

#include "app/Main.h"
#include "touch/Touch.h"
#include "touch/TouchDispatcher.h"

KeyboardNotificationLayer::KeyboardNotificationLayer() {
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchPriority(0);
    setTouchEnabled(true);
}

void KeyboardNotificationLayer::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, 0, false);
}

bool KeyboardNotificationLayer::touchBegan(engine::Touch* touch) {
    if (touch == nullptr || hasHiddenAncestor()) return false;
    engine::Vec2 location = touch->getLocation();
    if (g_pMain != nullptr && g_pMain->IsMasked(this, &location)) return false;
    m_beginPos = location;
    return true;
}

void KeyboardNotificationLayer::touchEnded(engine::Touch* touch) {
    if (m_pTrackNode == nullptr || touch == nullptr) return;
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    engine::Size s = getContentSize();
    // The box is centred on the node's origin: a 200 x 40 field covers x from -100 to 100 and y
    // from -20 to 40.
    engine::Rect box(-s.width / 2.f, -s.height / 2.f, s.width, s.height + 20.f);
    onClickTrackNode(box.containsPoint(p));
}

void KeyboardNotificationLayer::keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) {
    engine::Rect keyboard = info.end;
    if (m_pTrackNode == nullptr || !IsActive()) return;
    engine::Size s = getContentSize();
    engine::Vec2 centre = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    engine::Rect field(centre.x - s.width / 2.f, centre.y - s.height / 2.f, s.width, s.height);
    if (!field.intersectsRect(keyboard)) return;
    // A keyboard top at 300 and a field bottom at 250 lift the children by 50. The field is
    // measured from this layer, which does not move, so a repeated notice does not add to the
    // lift.
    float dy = keyboard.getMaxY() - field.getMinY();
    for (engine::Node* child : getChildren()) child->setPosition(0.f, dy);
}

void KeyboardNotificationLayer::keyboardWillHide(engine::IMEKeyboardNotificationInfo& /*info*/) {
    if (m_pTrackNode == nullptr) return;
    for (engine::Node* child : getChildren()) child->setPosition(0.f, 0.f);
    // Reported like a touch outside, so the subclass also learns of a keyboard that closed without
    // a touch.
    onClickTrackNode(false);
}
