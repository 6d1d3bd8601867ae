#pragma once
// Runs the actions of all nodes (Director::step calls update once a frame).
// An action and its node are kept alive while the action steps, so a step
// that stops actions or removes (and frees) the node is safe.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& shared();

    // Starts the action on the node and retains it. Starting an action that
    // is already running is logged and ignored.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // Stops (stop() called) every action of the node.
    void removeAllActionsFromTarget(Node* target);
    // For a node being destroyed: drops its actions without calling stop().
    void forgetTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    size_t runningActionCount() const;

    // Marks the start of a frame: actions added from now on (during this
    // frame's updates or action callbacks) first advance in the next frame.
    void beginFrame() { ++frame_; }
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        uint64_t frame;
    };
    void dropEntry(size_t index, bool callStop);
    void compact();

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
