#pragma once
// Actions change a node over time. Node::runAction() hands one to the
// action manager, which steps it every frame (dt in seconds) while the node
// is in the running scene, and drops it when it is done.
//
// Timing: an action started between two frames, or during the update phase
// of a frame, first advances in the action phase of the next frame, by that
// frame's full dt. An interval action of duration d therefore reaches its
// end in the frame whose accumulated dt reaches d. A duration of 0 finishes
// in its first step.
#include "base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static const int kInvalidTag = -1;

    // Called when the action starts on a node; resets the action's state so
    // the same object can be run again after it stopped.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; forgets the node.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    // Forgets the node without touching it (its destructor is running).
    virtual void forgetTarget() { target_ = nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d < 0.f ? 0.f : d; }
    // A new autoreleased action that undoes this one, or null.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0.f;
};

// An action that runs over its duration: step() accumulates time and calls
// update() with the progress.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration) {
        setDuration(duration);
        return true;
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0.f;
    bool done_ = false;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
