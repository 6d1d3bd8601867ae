#pragma once
// The part of a text input that takes the touches and follows the soft
// keyboard: a touch ending inside the tracked node's box (reaching 20
// points above it) opens the keyboard, one ending outside closes it, and a
// keyboard that would cover the field lifts the layer's children above it.
#include "scene/Layer.h"
#include "text/IMEDispatcher.h"

class KeyboardNotificationLayer : public engine::Layer, public engine::IMEDelegate {
public:
    KeyboardNotificationLayer();
    ~KeyboardNotificationLayer() override = default;

    virtual const char* subtitle() = 0;
    virtual void onClickTrackNode(bool inside) = 0;
    void keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) override;
    virtual bool IsActive() { return false; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

protected:
    engine::Node* m_pTrackNode = nullptr;
    engine::Vec2 m_beginPos;
};
