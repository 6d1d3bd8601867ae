/*
 * Does the whole work of each action in one update() call and ignores the progress value passed
 * in. The node actions change target_, the node they run on. The callback actions call a member of
 * callTarget_, a separate object they retain from init() until destruction, or else a stored
 * function. None of them keeps track of having fired, so each further update() repeats the effect.
 */
#include "actions/InstantActions.h"

#include "base/CalleeGuard.h"
#include "scene/Node.h"

namespace engine {

namespace {
// Null is accepted, so callback actions can be made without a receiver or an object.
void retainRef(Ref* r) {
    if (r) r->retain();
}
void releaseRef(Ref* r) {
    if (r) r->release();
}
}  // namespace

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() { return createObject<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
// Showing and hiding are each other's reverse; the visibility found before the action ran is not
// remembered.
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createObject<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
    // The removal can drop this very action from the manager, so nothing here touches members
    // after the call.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(Ref* target, CallHandler member) { return createObject<CallFunc>(target, member); }
CallFunc* CallFunc::create(std::function<void()> function) { return createObject<CallFunc>(std::move(function)); }
// The receiver stays alive as long as the action does, even after the action has finished, if
// someone else still holds it.
CallFunc::~CallFunc() { releaseRef(callTarget_); }
bool CallFunc::init(Ref* target, CallHandler member) {
    callTarget_ = target;
    member_ = member;
    retainRef(callTarget_);
    return true;
}
bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}
void CallFunc::update(float) {
    // The member call wins and needs both a receiver and a handler. Otherwise the function is
    // used, and if that is empty too, nothing happens.
    if (callTarget_ && member_) callGuarded(callTarget_, member_);
    else if (function_) function_();
}

CallFuncN* CallFuncN::create(Ref* target, NodeHandler member) { return createObject<CallFuncN>(target, member); }
CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createObject<CallFuncN>(std::move(function));
}
CallFuncN::~CallFuncN() { releaseRef(callTarget_); }
bool CallFuncN::init(Ref* target, NodeHandler member) {
    callTarget_ = target;
    member_ = member;
    retainRef(callTarget_);
    return true;
}
bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}
void CallFuncN::update(float) {
    Node* node = target_;
    if (callTarget_ && member_) callGuarded(callTarget_, member_, node);
    else if (function_) function_(node);
}

CallFuncNO* CallFuncNO::create(Ref* target, NodeObjectHandler member, Ref* object) {
    return createObject<CallFuncNO>(target, member, object);
}
CallFuncNO::~CallFuncNO() {
    releaseRef(callTarget_);
    releaseRef(object_);
}
bool CallFuncNO::init(Ref* target, NodeObjectHandler member, Ref* object) {
    callTarget_ = target;
    member_ = member;
    object_ = object;
    // Both are retained separately, so the same object may serve as receiver and argument; the
    // destructor releases each once.
    retainRef(callTarget_);
    retainRef(object_);
    return true;
}
void CallFuncNO::update(float) {
    if (callTarget_ && member_) callGuarded(callTarget_, member_, target_, object_);
}

}  // namespace engine
