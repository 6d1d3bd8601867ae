/*
 * Runs per-frame updates and timers for nodes, both from tick. Entries point to nodes without
 * retaining them; a node's destructor unschedules it if schedulerEntries_ is not 0, so whoever
 * adds an entry or marks one dead must adjust that counter. Removal only marks entries, because
 * tick walks the lists by index, and compact erases them once no tick is running. Updates
 * scheduled during a tick wait in pendingUpdates_ and are merged at its end.
 */
#include "scene/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace engine {

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

// Equal priorities keep their scheduling order: a new 0 among -1, 0, 5 goes between the 0 and the
// 5.
void Scheduler::insertUpdate(const UpdateEntry& entry) {
    auto it = std::upper_bound(updates_.begin(), updates_.end(), entry,
                               [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    updates_.insert(it, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) return;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target && !e.dead) {
                // Same priority again: the entry keeps its place among its equals.
                if (e.priority == priority) return;
                // A new priority needs a new position, so the old entry dies and another is made.
                // The counter drops here and rises again below.
                e.dead = true;
                dirty_ = true;
                --target->schedulerEntries_;
            }
        }
    }
    ++target->schedulerEntries_;
    UpdateEntry entry{target, priority, false};
    // Inserting into updates_ during a tick would shift the entries under the loop, and one could
    // run twice.
    if (ticking_) pendingUpdates_.push_back(entry);
    else {
        compact();
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target && !e.dead) {
                e.dead = true;
                dirty_ = true;
                --target->schedulerEntries_;
            }
        }
    }
    if (!ticking_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target && !e.dead) return true;
    return false;
}

void Scheduler::schedule(Node* target, ScheduleHandler selector, float interval, unsigned repeat, float delay) {
    if (!target || !selector) return;
    // A live timer is changed in place: its elapsed time and its count of calls carry on.
    for (auto& t : timers_) {
        if (t.target == target && t.selector == selector && !t.dead) {
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            return;
        }
    }
    ++target->schedulerEntries_;
    // A negative interval counts as 0, which fires on every tick.
    timers_.push_back(TimerEntry{target, selector, interval < 0.f ? 0.f : interval, 0.f, delay, repeat, 0, false});
}

void Scheduler::unschedule(Node* target, ScheduleHandler selector) {
    for (auto& t : timers_) {
        if (t.target == target && t.selector == selector && !t.dead) {
            t.dead = true;
            dirty_ = true;
            --target->schedulerEntries_;
        }
    }
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(const Node* target, ScheduleHandler selector) const {
    for (auto& t : timers_)
        if (t.target == target && t.selector == selector && !t.dead) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target || target->schedulerEntries_ == 0) return;
    // May compact the lists, which is fine here because the timer loop has not started yet.
    unscheduleUpdate(target);
    for (auto& t : timers_) {
        if (t.target == target && !t.dead) {
            t.dead = true;
            dirty_ = true;
            --target->schedulerEntries_;
        }
    }
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (!e.dead) { e.dead = true; --e.target->schedulerEntries_; }
    for (auto& t : timers_)
        if (!t.dead) { t.dead = true; --t.target->schedulerEntries_; }
    dirty_ = true;
    if (!ticking_) compact();
}

// Erasing moves entries, so this must not run inside the loops of tick; the other methods test
// ticking_ before calling it.
void Scheduler::compact() {
    if (!dirty_) return;
    auto deadU = [](const UpdateEntry& e) { return e.dead; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), deadU), updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), deadU),
                          pendingUpdates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& t) { return t.dead; }),
                  timers_.end());
    dirty_ = false;
}

void Scheduler::tick(float dt) {
    dt *= timeScale_;
    ticking_ = true;
    // Per-frame updates. The target is kept alive for the call; if it dies
    // afterwards its destructor marks its entries dead.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead) continue;
        Node* target = updates_[i].target;
        // A node outside the running scene is passed over but keeps its entry.
        if (!target->isRunning()) continue;
        target->retain();
        target->update(dt);
        target->release();
    }
    // Timers: new timers added during the loop wait for the next tick.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].dead) continue;
        Node* target = timers_[i].target;
        // No time is added while the node is stopped, so its timer resumes where it paused.
        if (!target->isRunning()) continue;
        TimerEntry& t = timers_[i];
        t.elapsed += dt;
        bool fire = false;
        float passed = 0.f;
        // Before the first call a positive delay takes the place of the interval. With delay 2 and
        // elapsed 2.25 the timer fires with 2.25 and carries 0.25 towards the next call.
        if (t.executed == 0 && t.delay > 0.f) {
            if (t.elapsed >= t.delay) {
                fire = true;
                passed = t.elapsed;
                t.elapsed -= t.delay;
            }
        } else if (t.elapsed >= t.interval) {
            fire = true;
            passed = t.elapsed;
            // The remainder carries over to keep the average rate. With interval 1, elapsed 1.25
            // leaves 0.25; elapsed 2.5 leaves 1.5, more than a whole interval, so the next line
            // drops it to 0.
            t.elapsed = t.interval > 0.f ? t.elapsed - t.interval : 0.f;
            if (t.interval > 0.f && t.elapsed > t.interval) t.elapsed = 0.f;  // no catch-up bursts
        }
        if (!fire) continue;
        ScheduleHandler selector = t.selector;
        ++t.executed;
        // repeat counts the calls after the first: with 2, the third call makes executed 3, and 3
        // > 2 ends the timer.
        bool last = t.repeat != Node::kRepeatForever && t.executed > t.repeat;
        if (last) {
            // Marked before the call, so a handler that schedules itself again gets a fresh entry
            // instead of changing this finished one.
            t.dead = true;
            dirty_ = true;
            --target->schedulerEntries_;
        }
        // The handler may drop the last other reference to the node.
        target->retain();
        (target->*selector)(passed);  // may grow timers_: do not hold `t`
        target->release();
    }
    ticking_ = false;
    if (!pendingUpdates_.empty()) {
        std::vector<UpdateEntry> pending;
        pending.swap(pendingUpdates_);
        compact();
        // Entries cancelled during the tick are left out; their counters were lowered when they
        // were marked.
        for (auto& e : pending)
            if (!e.dead) insertUpdate(e);
    }
    compact();
}

// Counts live entries, including those still waiting for the current tick to end.
size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list) n += e.dead ? 0 : 1;
    return n;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : timers_) n += t.dead ? 0 : 1;
    return n;
}

}  // namespace engine
