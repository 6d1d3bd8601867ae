/*
 * Keeps one list of running actions and steps them from update(). addAction() retains an action
 * and appends an entry; every removal goes through dropEntry(), which empties the entry instead of
 * erasing it. Empty entries are erased by compact(), called once updating_ is back to 0, so the
 * loops that raise updating_ can run callbacks that add or remove actions without their indices
 * shifting. Each node's actionEntries_ mirrors its number of live entries. Entries do not retain
 * their node, so a node has to go through forgetTarget() before it is freed.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    // Never destroyed: actions still running when the process ends stay
    // owned by it rather than being dropped with a destroyed list.
    static ActionManager* manager = new ActionManager();
    return *manager;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager: null action or target ignored");
        return;
    }
    for (const Entry& e : entries_) {
        if (e.action == action) {
            log("ActionManager: action already running, ignored");
            return;
        }
    }
    action->retain();
    ++target->actionEntries_;
    // With frame_ at 5 the entry is stamped 5, and update() skips it until beginFrame() moves
    // frame_ to 6. The entry is in the list before startWithTarget() runs, so a removal made from
    // there finds it.
    entries_.push_back(Entry{action, target, frame_});
    action->startWithTarget(target);
}

void ActionManager::dropEntry(size_t index, bool callStop) {
    Entry& e = entries_[index];
    Action* action = e.action;
    if (!action) return;
    // Emptied and uncounted before stop() runs, because stop() may re-enter the manager: a second
    // drop of this index then returns early. The reference e is not used after the callback, which
    // may have reallocated the list.
    e.action = nullptr;
    --e.target->actionEntries_;
    dirty_ = true;
    if (callStop) action->stop();
    else action->forgetTarget();
    action->release();
    if (!updating_) compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.action; }),
                   entries_.end());
    dirty_ = false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action) {
            dropEntry(i, true);
            // Return at once: dropEntry() may have compacted the list, which makes i stale.
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action && entries_[i].target == target && entries_[i].action->getTag() == tag) {
            dropEntry(i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionEntries_ == 0) return;
    ++updating_;  // keep indices stable while stop() callbacks run
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action && entries_[i].target == target) dropEntry(i, true);
    --updating_;
    if (!updating_) compact();
}

void ActionManager::forgetTarget(Node* target) {
    if (!target || target->actionEntries_ == 0) return;
    ++updating_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action && entries_[i].target == target) dropEntry(i, false);
    --updating_;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    ++updating_;
    // Goes through forgetTarget() on each action, so overrides of stop(), such as Blink restoring
    // visibility, are not called from here.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action) dropEntry(i, false);
    --updating_;
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->actionEntries_ == 0) return nullptr;
    for (const Entry& e : entries_)
        if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->actionEntries_ : 0;
}

size_t ActionManager::runningActionCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.action ? 1 : 0;
    return n;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Entries appended during the steps lie past count and are not visited in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Action* action = entries_[i].action;
        if (!action || entries_[i].frame == frame_) continue;
        Node* target = entries_[i].target;
        // An action whose node is not running keeps its entry but gets no time.
        if (!target->isRunning()) continue;
        target->retain();
        action->retain();
        action->step(dt);
        // step() may have emptied this entry or reallocated the list, so the entry is looked up
        // again by index and dropped only if it still holds this action.
        if (entries_[i].action == action && action->isDone()) dropEntry(i, true);
        action->release();
        target->release();
    }
    --updating_;
    if (!updating_) compact();
}

}  // namespace engine
