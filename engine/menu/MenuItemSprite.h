#pragma once
// A menu item of images: normal, selected (pressed) and disabled. The images
// are children placed at (0, 0) with anchor (0, 0); the item's content size
// is the normal image's. Shows the selected image while pressed (the normal
// one when there is none) and the disabled one while disabled (likewise).
#include "menu/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                  MenuHandler handler = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, MenuHandler handler) {
        return create(normal, selected, nullptr, target, handler);
    }
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target, void (T::*m)(Ref*)) {
        return create(normal, selected, disabled, static_cast<Ref*>(target), handler(m));
    }
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Ref* target, MenuHandler handler);

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
