/*
 * Runs an inner action several times in a row as one longer action. update() turns overall
 * progress into a count of rounds, finishes the rounds that are due, then passes the remainder to
 * the current one. Every finished round is stopped and the next one started afresh.
 */
#include "actions/Repeat.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) {
        log("Repeat: null inner action");
        return nullptr;
    }
    return createObject<Repeat>(inner, times);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
    inner_ = inner;
    inner_->retain();
    times_ = times == 0 ? 1 : times;
    // Uses the adjusted times_, so 0 still yields one full round.
    initWithDuration(inner->getDuration() * times_);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::forgetTarget() {
    inner_->forgetTarget();
    ActionInterval::forgetTarget();
}

void Repeat::update(float t) {
    const float rounds = t >= 1.f ? static_cast<float>(times_) : t * times_;
    // A long frame can finish several rounds. With 3 times, a jump to t = 0.9 gives 2.7 rounds:
    // two are completed here and the third gets 0.7.
    while (target_ && completed_ < times_ && (static_cast<float>(completed_) + 1.f <= rounds)) {
        inner_->update(1.f);
        // The inner update may run a callback that stops this action, so target_ is checked again
        // before going on.
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (target_ && completed_ < times_ && innerRunning_) inner_->update(rounds - std::floor(rounds));
}

}  // namespace engine
