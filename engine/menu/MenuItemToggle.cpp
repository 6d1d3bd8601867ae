/*
 * Shows one of several sub-items at a time by making it the toggle's tagged child. addSubItem,
 * init and activate all go through setSelectedIndex, which swaps the child, resizes the toggle and
 * centres the item. The toggle holds its own reference to each sub-item, so hidden ones survive
 * outside the node tree until the destructor releases them.
 */
#include "menu/MenuItemToggle.h"

#include "base/Log.h"

namespace engine {

namespace {
const int kCurrentItemTag = 0x7a1e;
}

MenuItemToggle* MenuItemToggle::create(Ref* target, MenuHandler handler, const std::vector<MenuItem*>& items) {
    return createObject<MenuItemToggle>(target, handler, items);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

bool MenuItemToggle::init(Ref* target, MenuHandler handler, const std::vector<MenuItem*>& items) {
    MenuItem::init(target, handler);
    for (MenuItem* item : items) addSubItem(item);
    if (!items_.empty()) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
    if (items_.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) {
        log("MenuItemToggle: index %u out of range (%zu items)", index, items_.size());
        return;
    }
    // index_ starts at 0, so equality alone does not prove that item 0 was ever shown.
    if (hasShown_ && index == index_ && getChildByTag(kCurrentItemTag)) return;
    index_ = index;
    if (Node* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    MenuItem* item = items_[index_];
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item, 0, kCurrentItemTag);
    Size s = item->getContentSize();
    setContentSize(s);
    item->setPosition(s.width / 2.f, s.height / 2.f);
    hasShown_ = true;
}

MenuItem* MenuItemToggle::selectedItem() const { return items_.empty() ? nullptr : items_[index_]; }

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Advances before the callback, which therefore reads the new index; with three items, index 2
    // wraps to (2 + 1) % 3 = 0.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are set too, so the next one shown is in the same state.
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace engine
