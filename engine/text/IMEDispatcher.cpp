/*
 * Routes typed text to the one attached delegate and keyboard notifications to all registered
 * ones. Delegates register in their constructor and leave in their destructor; the dispatcher
 * holds plain pointers and owns none of them. Attaching and detaching first ask the delegates
 * concerned, then change attached_, then tell them, so callbacks already see the new state.
 * showKeyboard and hideKeyboard send a will and a did notification around the change of shown_.
 */
#include "text/IMEDispatcher.h"

#include <algorithm>

namespace engine {

IMEDelegate::IMEDelegate() { IMEDispatcher::shared().addDelegate(this); }
IMEDelegate::~IMEDelegate() { IMEDispatcher::shared().removeDelegate(this); }
bool IMEDelegate::attachWithIME() { return IMEDispatcher::shared().attachDelegateWithIME(this); }
bool IMEDelegate::detachWithIME() { return IMEDispatcher::shared().detachDelegateWithIME(this); }
const std::string& IMEDelegate::getContentText() {
    // Static because a reference is returned and must outlive the call.
    static const std::string empty;
    return empty;
}

IMEDispatcher& IMEDispatcher::shared() {
    static IMEDispatcher dispatcher;
    return dispatcher;
}

void IMEDispatcher::addDelegate(IMEDelegate* d) {
    // A delegate is listed once at most, so it gets each notification once.
    if (d && std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) delegates_.push_back(d);
}

void IMEDispatcher::removeDelegate(IMEDelegate* d) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), d), delegates_.end());
    // Cleared without didDetachWithIME: this is called from the base destructor, when the derived
    // part of the delegate is already gone.
    if (attached_ == d) attached_ = nullptr;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* d) {
    if (!d || std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) return false;
    if (attached_ == d) return true;
    if (attached_) {
        // Both are asked before anything changes, so a refusal by either leaves the old delegate
        // attached.
        if (!attached_->canDetachWithIME() || !d->canAttachWithIME()) return false;
        IMEDelegate* old = attached_;
        // Cleared before the callback, so the old delegate finds nobody attached while it is being
        // told.
        attached_ = nullptr;
        old->didDetachWithIME();
    } else if (!d->canAttachWithIME()) {
        return false;
    }
    attached_ = d;
    d->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* d) {
    // Only the attached delegate can be detached; for any other the call changes nothing.
    if (!d || attached_ != d) return false;
    if (!d->canDetachWithIME()) return false;
    attached_ = nullptr;
    d->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length) {
    if (attached_ && text && length) attached_->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (attached_) attached_->deleteBackward();
}


void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info) {
    // A callback may add or remove delegates, so the loop runs over a copy and looks each pointer
    // up again before using it; those removed meanwhile are skipped, and those added wait for the
    // next notification. The same holds for the three methods below.
    std::vector<IMEDelegate*> snapshot(delegates_);
    for (IMEDelegate* d : snapshot)
        if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->keyboardWillShow(info);
}
void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info) {
    std::vector<IMEDelegate*> snapshot(delegates_);
    for (IMEDelegate* d : snapshot)
        if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->keyboardDidShow(info);
}
void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info) {
    std::vector<IMEDelegate*> snapshot(delegates_);
    for (IMEDelegate* d : snapshot)
        if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->keyboardWillHide(info);
}
void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info) {
    std::vector<IMEDelegate*> snapshot(delegates_);
    for (IMEDelegate* d : snapshot)
        if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) d->keyboardDidHide(info);
}

void IMEDispatcher::showKeyboard(const Rect& keyboard, float duration) {
    IMEKeyboardNotificationInfo info;
    // A hidden keyboard starts one height below its place: for Rect(0, 0, 960, 300) that is y =
    // -300. One already shown starts from its present rectangle.
    info.begin = shown_ ? keyboard_ : Rect(keyboard.origin.x, keyboard.origin.y - keyboard.size.height,
                                          keyboard.size.width, keyboard.size.height);
    info.end = keyboard;
    info.duration = duration;
    dispatchKeyboardWillShow(info);
    // Changed between the two notifications, so isKeyboardShown still gives the old state during
    // will-show.
    shown_ = true;
    keyboard_ = keyboard;
    dispatchKeyboardDidShow(info);
}

void IMEDispatcher::hideKeyboard(float duration) {
    IMEKeyboardNotificationInfo info;
    info.begin = keyboard_;
    // The reverse of showing: it ends one height below where it stood.
    info.end = Rect(keyboard_.origin.x, keyboard_.origin.y - keyboard_.size.height, keyboard_.size.width,
                    keyboard_.size.height);
    info.duration = duration;
    dispatchKeyboardWillHide(info);
    shown_ = false;
    dispatchKeyboardDidHide(info);
}

void IMEDispatcher::reset() {
    // No callbacks are made, and registered delegates stay registered.
    attached_ = nullptr;
    shown_ = false;
    keyboard_ = Rect();
}

}  // namespace engine
