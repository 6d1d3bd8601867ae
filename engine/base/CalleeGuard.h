#pragma once
// One rule for every call-out: the object called stays alive for the call.
//
// A handler often frees its own object (a list cell's button refreshes the
// list that holds the cell, a close button removes its panel). Every place
// that calls a target synchronously holds a CalleeGuard on it for the
// call, so the handler may drop the last reference without the rest of
// its own body running on freed memory:
//
//   engine::CalleeGuard keep(target);
//   (target->*handler)(sender);
//
// or in one line: engine::callGuarded(target, handler, sender).
//
// Stored callbacks (a button's pointer to its panel) never retain their
// target, so no cycle forms; asynchronous ones (boxes, HTTP answers,
// avatars) keep their target while pending and drop the call when it has
// left the scene.
#include <utility>

#include "base/Ref.h"

namespace engine {

class CalleeGuard {
public:
    explicit CalleeGuard(Ref* target) : target_(target) {
        if (target_ != nullptr) target_->retain();
    }
    ~CalleeGuard() {
        if (target_ != nullptr) target_->release();
    }
    CalleeGuard(const CalleeGuard&) = delete;
    CalleeGuard& operator=(const CalleeGuard&) = delete;

private:
    Ref* target_;
};

// Calls (target->*member)(args...) with the target kept alive; false (and
// no call) when either is null.
template <class T, class M, class... Args>
bool callGuarded(T* target, M member, Args&&... args) {
    if (target == nullptr || member == nullptr) return false;
    CalleeGuard keep(target);
    (target->*member)(std::forward<Args>(args)...);
    return true;
}

}  // namespace engine
