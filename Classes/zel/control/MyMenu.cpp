/*
 * Routes touches on a menu to its items, with hooks that can veto a hit or watch a press.
 * touchBegan selects an item and stamps the press time, touchMoved shifts the selection while the
 * finger slides, and touchEnded hands the release to the engine menu. MyItemForTouch answers the
 * hit test for the first two, and update turns a held MyButton into a long press from the same
 * time stamp. A zero stamp means that no press is being timed.
 */
#include "zel/control/MyMenu.h"

#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "menu/MenuItem.h"
#include "render/ClippingNode.h"
#include "touch/Touch.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenuTouchInfo.h"

MyMenu* MyMenu::create() { return engine::createObject<MyMenu>(); }

MyMenu* MyMenu::create(std::initializer_list<engine::MenuItem*> items) {
    return createWithArray(std::vector<engine::MenuItem*>(items));
}

MyMenu* MyMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    auto* menu = new MyMenu();
    if (!menu->init(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void MyMenu::SetTouchOtherSelector(engine::Ref* target, engine::MenuHandler hook) {
    m_pTouchOtherTarget = target;
    m_pTouchOther = hook;
}

void MyMenu::SetTouchMenuSelector(engine::Ref* target, engine::MenuHandler hook) {
    m_pTouchMenuTarget = target;
    m_pTouchMenu = hook;
}

void MyMenu::SetTouchItemSelector(engine::Ref* target, engine::MenuHandler hook) {
    m_pTouchItemTarget = target;
    m_pTouchItem = hook;
}

void MyMenu::UnSelect() {
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
}

void MyMenu::setEnabled(bool enabled) {
    engine::Menu::setEnabled(enabled);
    // The flag is pushed down to each item too, so enabling the menu also enables items that were
    // disabled one by one.
    for (engine::Node* child : children_) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item != nullptr) item->setEnabled(enabled);
    }
}

engine::MenuItem* MyMenu::MyItemForTouch(engine::Touch* touch) {
    if (touch == nullptr) return nullptr;
    engine::Vec2 location = touch->getLocation();
    // A menu inside a clipped area (a scrolled list) takes no touch where
    // the clip hides it.
    if (!engine::ClippingNode::isPointShown(this, location)) return nullptr;
    // Children are walked from the end of the list, so of two overlapping items the later one
    // wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (*it == nullptr) break;
        auto* item = dynamic_cast<engine::MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        engine::Vec2 p = item->convertToNodeSpace(location);
        engine::Size s = item->getContentSize();
        if (engine::Rect(0.f, 0.f, s.width, s.height).containsPoint(p)) {
            if (m_pTouchItemTarget == nullptr || m_pTouchItem == nullptr) return item;
            auto* info = new MyMenuTouchInfo();
            info->item = item;
            info->x = p.x;
            info->y = p.y;
            // The hook decides through info->take, which starts false: a hook that leaves it alone
            // refuses the hit, and the search goes on with the item's extra children and then the
            // earlier items. The flag is read before the release, which may free info.
            engine::callGuarded(m_pTouchItemTarget, m_pTouchItem, info);
            bool take = info->take;
            info->release();
            if (take) return item;
        }
        // User data equal to the class id marks the item as a MyButton, which is what makes the
        // static_cast valid.
        if (item->getUserData() == MyButton::GetClassID() && static_cast<MyButton*>(item)->ChildForTouch(p))
            return item;
    }
    return nullptr;
}

bool MyMenu::IsMaskedAt(engine::Touch* touch) {
    if (g_pMain == nullptr) return false;
    engine::Vec2 location = touch->getLocation();
    return g_pMain->IsMasked(this, &location);
}

void MyMenu::CallTouchOther() {
    engine::callGuarded(m_pTouchOtherTarget, m_pTouchOther, this);
}

bool MyMenu::touchBegan(engine::Touch* touch) {
    // A masked touch is dropped without a word to the touch-other hook; a menu that is busy,
    // hidden or disabled does call it.
    if (touch == nullptr || IsMaskedAt(touch)) return false;
    if (state_ != State::Waiting || !isVisible() || !enabled_ || hasHiddenAncestor()) {
        CallTouchOther();
        return false;
    }
    engine::MenuItem* item = MyItemForTouch(touch);
    selectedItem_ = item;
    if (item != nullptr) {
        state_ = State::TrackingTouch;
        // A new press: a long press of the last one swallows no click now.
        if (item->getUserData() == MyButton::GetClassID()) static_cast<MyButton*>(item)->ResetLongPush();
        item->selected();
    }
    engine::callGuarded(m_pTouchMenuTarget, m_pTouchMenu, this);
    // The hook may have called UnSelect or otherwise changed the selection, so the item is
    // compared again before the press is timed.
    if (item != nullptr && selectedItem_ == item) {
        m_iPressStart = Func::MillisecondNow();
        return true;
    }
    if (item != nullptr) {
        // The hook removed the pressed item: nothing is tracked.
        state_ = State::Waiting;
        return false;
    }
    CallTouchOther();
    return false;
}

void MyMenu::touchMoved(engine::Touch* touch) {
    if (touch == nullptr || IsMaskedAt(touch) || hasHiddenAncestor()) return;
    if (state_ != State::TrackingTouch) return;
    engine::MenuItem* item = MyItemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_ != nullptr) selectedItem_->selected();
}

void MyMenu::touchEnded(engine::Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    // A click often closes the box or panel holding this menu: keep the
    // menu alive until its release handling is over.
    engine::CalleeGuard keep(this);
    engine::Menu::touchEnded(touch);
    m_iPressStart = 0;
}

void MyMenu::touchCancelled(engine::Touch* touch) {
    engine::Menu::touchCancelled(touch);
    m_iPressStart = 0;
}

void MyMenu::onEnter() {
    engine::Menu::onEnter();
    scheduleUpdate();
}

void MyMenu::update(float /*dt*/) {
    if (m_iPressStart <= 0 || selectedItem_ == nullptr || !selectedItem_->isSelected()) return;
    if (selectedItem_->getUserData() != MyButton::GetClassID()) return;
    auto* button = static_cast<MyButton*>(selectedItem_);
    // LongPushActivate gets the milliseconds held so far. Once it returns true the stamp is
    // cleared, so one press activates at most once.
    if (button->LongPushActivate(Func::MillisecondNow() - m_iPressStart)) m_iPressStart = 0;
}
