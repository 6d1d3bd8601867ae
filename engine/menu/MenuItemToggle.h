#pragma once
// An item that cycles through sub-items; each activation shows the next
// one, then calls the callback. The shown sub-item is centred on the toggle,
// whose content size is that sub-item's.
#include <vector>

#include "menu/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // Null items are skipped.
    static MenuItemToggle* create(Ref* target, MenuHandler handler, const std::vector<MenuItem*>& items);
    template <class T>
    static MenuItemToggle* create(T* target, void (T::*m)(Ref*), const std::vector<MenuItem*>& items) {
        return create(static_cast<Ref*>(target), handler(m), items);
    }
    ~MenuItemToggle() override;
    using MenuItem::init;
    bool init(Ref* target, MenuHandler handler, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    // Out-of-range indexes are logged and ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> items_;  // retained
    unsigned index_ = 0;
    bool hasShown_ = false;
};

}  // namespace engine
