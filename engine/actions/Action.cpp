/*
 * Turns frame times into update() calls: intervals pass their share of the duration, while
 * instants and the base step() pass 1 at once.
 */
#include "actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void Action::step(float dt) {
    (void)dt;
    update(1.f);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float t = 1.f;
    if (duration_ > 0.f) {
        // With a duration of 0.5, steps of 0.3 give 0.6 and then 1.2, which is cut to 1, so the
        // last update lands exactly on the end.
        t = elapsed_ / duration_;
        // Frame times rarely sum up exactly; a hair short counts as the end.
        if (t >= 1.f - 1e-5f) t = 1.f;
    }
    if (t >= 1.f) done_ = true;
    update(t < 0.f ? 0.f : t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (done_) return;
    done_ = true;
    update(1.f);
}

}  // namespace engine
