#pragma once
// Actions that happen at once: placing, showing, hiding, removing the node
// and calling back. Callbacks may stop actions or remove (even free) the
// node: the action manager keeps both alive until the step returns.
#include <functional>

#include "actions/Action.h"
#include "scene/Callbacks.h"
#include "scene/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) { position_ = position; return true; }
    void update(float t) override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

// Removes the node from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) { cleanup_ = cleanup; return true; }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

// target->member() ; the target is retained while the action lives.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, CallHandler member);
    template <class T>
    static CallFunc* create(T* target, void (T::*member)()) { return create(static_cast<Ref*>(target), handler(member)); }
    // A plain function (lambdas: capture what you use by value or retain it).
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;
    bool init(Ref* target, CallHandler member);
    bool init(std::function<void()> function);
    void update(float t) override;

protected:
    Ref* callTarget_ = nullptr;
    CallHandler member_ = nullptr;
    std::function<void()> function_;
};

// target->member(node): call-with-node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, NodeHandler member);
    template <class T>
    static CallFuncN* create(T* target, void (T::*member)(Node*)) {
        return create(static_cast<Ref*>(target), handler(member));
    }
    static CallFuncN* create(std::function<void(Node*)> function);
    ~CallFuncN() override;
    bool init(Ref* target, NodeHandler member);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;

protected:
    Ref* callTarget_ = nullptr;
    NodeHandler member_ = nullptr;
    std::function<void(Node*)> function_;
};

// target->member(node, object); the object is retained while the action lives.
class CallFuncNO : public ActionInstant {
public:
    static CallFuncNO* create(Ref* target, NodeObjectHandler member, Ref* object);
    template <class T>
    static CallFuncNO* create(T* target, void (T::*member)(Node*, Ref*), Ref* object) {
        return create(static_cast<Ref*>(target), handler(member), object);
    }
    ~CallFuncNO() override;
    bool init(Ref* target, NodeObjectHandler member, Ref* object);
    void update(float t) override;

protected:
    Ref* callTarget_ = nullptr;
    NodeObjectHandler member_ = nullptr;
    Ref* object_ = nullptr;
};

}  // namespace engine
