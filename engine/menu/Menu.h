#pragma once
// A layer of menu items that tracks one pressed item. It registers a
// swallowing targeted touch handler at Menu::kHandlerPriority (-128, so it
// goes before the default priority 0 of layers and text fields).
//
// Touch began: taken only while waiting, visible, enabled and with no
// hidden ancestor, and when itemForTouch finds an item: that item becomes
// the pressed item, gets selected() and the state becomes tracking.
// Moved: the item under the touch becomes the pressed item (the old one
// unselected, the new one selected). Ended: unselected(), activate(),
// waiting. Cancelled: unselected(), waiting.
//
// Default position (0, 0), content size = the design size.
#include <initializer_list>
#include <vector>

#include "scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    static const int kHandlerPriority = -128;
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    // Null entries are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... More>
    static Menu* create(MenuItem* first, More... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    Menu();
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The first visible, enabled item (in child order) whose rectangle
    // contains the touch where no clipping node above it hides it; null
    // when none.
    virtual MenuItem* itemForTouch(Touch* touch);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);

protected:
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
