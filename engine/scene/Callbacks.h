#pragma once
// Member-function callbacks: a target object and a pointer to one of its
// member functions. The call goes through the target (virtual functions
// dispatch virtually). A null target or a null member means "no callback".
//
//   struct Panel : engine::Layer { void onClose(engine::Ref* sender); };
//   item->setCallback(engine::MenuCallback(panel, &Panel::onClose));
//   // or, with separate fields:
//   engine::MenuHandler h = engine::handler(&Panel::onClose);
//   (target->*h)(sender);
#include "base/CalleeGuard.h"
#include "base/Ref.h"

namespace engine {

class Node;

using MenuHandler = void (Ref::*)(Ref* sender);             // one object pointer
using CallHandler = void (Ref::*)();                        // no argument
using NodeHandler = void (Ref::*)(Node* node);              // call-with-node
using NodeObjectHandler = void (Ref::*)(Node* node, Ref* object);  // (node, object)
using ScheduleHandler = void (Ref::*)(float dt);            // timed selectors

// Turns a member of a class derived from Ref into the handler type above.
template <class T, class... Args>
auto handler(void (T::*member)(Args...)) -> void (Ref::*)(Args...) {
    return static_cast<void (Ref::*)(Args...)>(member);
}

template <class... Args>
struct MemberCallback {
    using Handler = void (Ref::*)(Args...);
    Ref* target = nullptr;
    Handler member = nullptr;

    MemberCallback() = default;
    MemberCallback(Ref* t, Handler m) : target(t), member(m) {}
    template <class T>
    MemberCallback(T* t, void (T::*m)(Args...)) : target(t), member(t ? handler(m) : nullptr) {}

    explicit operator bool() const { return target != nullptr && member != nullptr; }
    // Calls the target when both halves are set, keeping it alive for the
    // call (the callback object itself may go with it); returns whether it did.
    bool operator()(Args... args) const {
        if (!target || !member) return false;
        Ref* t = target;
        Handler m = member;
        CalleeGuard keep(t);
        (t->*m)(args...);
        return true;
    }
    bool operator==(const MemberCallback& o) const { return target == o.target && member == o.member; }
};

using MenuCallback = MemberCallback<Ref*>;
using VoidCallback = MemberCallback<>;
using NodeCallback = MemberCallback<Node*>;
using NodeObjectCallback = MemberCallback<Node*, Ref*>;
using ScheduleCallback = MemberCallback<float>;

}  // namespace engine
