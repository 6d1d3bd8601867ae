#pragma once
// A clickable item of a Menu. Anchor (0.5, 0.5). activate() calls the
// callback (target, handler taking the item) only while enabled.
#include "scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(Ref* target, MenuHandler handler);
    MenuItem();
    bool init() override { return true; }
    bool init(Ref* target, MenuHandler handler);

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setTarget(Ref* target, MenuHandler handler) { callback_ = MenuCallback(target, handler); }
    template <class T>
    void setTarget(T* target, void (T::*member)(Ref*)) { callback_ = MenuCallback(target, member); }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    const MenuCallback& getCallback() const { return callback_; }
    // The item's rectangle in its parent's space (scale not applied).
    Rect rect() const;

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
