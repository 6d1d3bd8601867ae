/*
 * Turns touches into presses on menu items. The dispatcher, with which the menu registers itself,
 * sends a touch through touchBegan, touchMoved and touchEnded or touchCancelled; itemForTouch
 * finds the item under it, and state_ and selectedItem_ carry the press between these calls.
 * selectedItem_ is a plain pointer that holds no reference, so removing that child clears it, and
 * leaving the scene ends the press.
 */
#include "menu/Menu.h"

#include "menu/MenuItem.h"
#include "render/ClippingNode.h"
#include "touch/Touch.h"
#include "touch/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() { return createObject<Menu>(); }
Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return createObject<Menu>(items); }

Menu::Menu() {
    touchEnabled_ = true;
    touchMode_ = TouchMode::OneByOne;
    touchPriority_ = kHandlerPriority;
    swallowsTouches_ = true;
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    Layer::init();
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local) &&
            ClippingNode::isPointShown(item, touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (state_ != State::Waiting || !visible_ || !enabled_ || hasHiddenAncestor()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TrackingTouch;
    selectedItem_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    // A slide off the items leaves selectedItem_ null, so lifting there activates nothing; sliding
    // back onto one presses it again.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch* touch) {
    (void)touch;
    if (state_ != State::TrackingTouch) return;
    // Back to Waiting before the callback, which may remove this menu or its items; the steps
    // after it use only the local item.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    if (item) {
        // The item is held across both calls, since activate may drop the last other reference to
        // it.
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
}

void Menu::touchCancelled(Touch* touch) {
    (void)touch;
    if (state_ != State::TrackingTouch) return;
    if (selectedItem_) selectedItem_->unselected();
    state_ = State::Waiting;
}

void Menu::onExit() {
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        state_ = State::Waiting;
        selectedItem_ = nullptr;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Cleared first, as the removal may free the child; the later touch calls cope with null.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one added after the last item. Two items 20
    // high with padding 5 give 45, so y starts at 22.5 and they land at 12.5 and -12.5.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 30 and 10 with padding 5 give 45: x starts at -22.5 and the items land at -7.5 and
    // 17.5.
    float x = -width / 2.f;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

}  // namespace engine
