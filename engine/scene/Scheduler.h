#pragma once
// Per-frame updates and timed selectors of nodes. Entries of a node that is
// not in the running scene are kept but skipped. Safe against nodes that
// schedule, unschedule or are destroyed during a tick: removed entries are
// skipped at once, new ones take part from the next tick.
#include <cstddef>
#include <vector>

#include "scene/Callbacks.h"

namespace engine {

class Node;

class Scheduler {
public:
    static Scheduler& shared();

    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void schedule(Node* target, ScheduleHandler selector, float interval, unsigned repeat, float delay);
    void unschedule(Node* target, ScheduleHandler selector);
    bool isScheduled(const Node* target, ScheduleHandler selector) const;
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    // Runs the per-frame updates (by priority, then in order of scheduling),
    // then the timed selectors.
    void tick(float dt);

    // Multiplies every dt (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    size_t updateCount() const;
    size_t timerCount() const;

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool dead;
    };
    struct TimerEntry {
        Node* target;
        ScheduleHandler selector;
        float interval;
        float elapsed;
        float delay;
        unsigned repeat;
        unsigned executed;
        bool dead;
    };
    void insertUpdate(const UpdateEntry& entry);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> timers_;
    bool ticking_ = false;
    bool dirty_ = false;
    float timeScale_ = 1.f;
};

}  // namespace engine
