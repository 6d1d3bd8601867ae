/*
 * Shows one of up to three child nodes for the item's normal, selected and disabled states. The
 * image setters go through replaceImage, which swaps the child held in a slot. Changes of image or
 * state lead to updateImagesVisibility, which shows the fitting node and hides the others.
 */
#include "menu/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuHandler handler) {
    return createObject<MenuItemSprite>(normal, selected, disabled, target, handler);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Ref* target, MenuHandler handler) {
    MenuItem::init(target, handler);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (image == slot) return;
    if (image) {
        image->retain();  // its old parent may hold the only reference
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image, z);
        image->release();
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
    }
    // The old image may have been given to another parent since, so it is removed only if still a
    // child here.
    if (slot && slot->getParent() == this) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    // The normal image sets the size, which is the area Menu tests touches against; without one
    // the size stays as it was.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, 0); }

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // A state without its own image falls back to the normal one.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
