#pragma once
// The input method: one delegate at a time is attached to the (soft)
// keyboard and receives typed text; keyboard show / hide notifications go
// to every delegate. The host, or a test, drives it:
//
//   IMEDispatcher& ime = IMEDispatcher::shared();
//   field->attachWithIME();                       // asks for the keyboard
//   ime.showKeyboard(Rect(0, 0, 960, 300));       // will-show, did-show
//   ime.typeText("abc");  ime.deleteBackward();
//   ime.hideKeyboard();                           // will-hide, did-hide
#include <cstddef>
#include <string>
#include <vector>

#include "scene/Geometry.h"

namespace engine {

struct IMEKeyboardNotificationInfo {
    Rect begin;     // keyboard rectangle before the change (design points)
    Rect end;       // and after it
    float duration = 0.f;
};

class IMEDelegate {
public:
    virtual ~IMEDelegate();
    // Attaching asks the attached delegate whether it may detach and this one
    // whether it may attach; true when this delegate is attached afterwards.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* text, size_t length) { (void)text; (void)length; }
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) { (void)info; }

protected:
    // Registers with the dispatcher.
    IMEDelegate();
};

class IMEDispatcher {
public:
    static IMEDispatcher& shared();

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    IMEDelegate* attachedDelegate() const { return attached_; }
    bool isAttached(const IMEDelegate* delegate) const { return delegate && attached_ == delegate; }

    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

    // ---- driving it (host, tests) -------------------------------------------
    // True while some delegate is attached (the keyboard would be up).
    bool isKeyboardRequested() const { return attached_ != nullptr; }
    void showKeyboard(const Rect& keyboard, float duration = 0.25f);
    void hideKeyboard(float duration = 0.25f);
    bool isKeyboardShown() const { return shown_; }
    void typeText(const std::string& text) { dispatchInsertText(text.data(), text.size()); }
    void deleteBackward() { dispatchDeleteBackward(); }
    void reset();

private:
    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* attached_ = nullptr;
    bool shown_ = false;
    Rect keyboard_;
};

}  // namespace engine
