/*
 * Drives the inner interval action round after round: step advances it and, when it reports done,
 * stops and restarts it on the same target. The inner action is retained in init and released in
 * the destructor.
 */
#include "actions/RepeatForever.h"

#include "base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) {
        log("RepeatForever: null inner action");
        return nullptr;
    }
    return createObject<RepeatForever>(inner);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* inner) {
    inner_ = inner;
    inner_->retain();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::forgetTarget() {
    inner_->forgetTarget();
    Action::forgetTarget();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, so the target is checked again.
    if (!target_ || !inner_->isDone()) return;
    // An elapsed time of 1.25 against a duration of 1 leaves 0.25 for the new round.
    float left = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // The new round shows its start at once (a frame animation wraps to its first frame).
    if (inner_->getDuration() > 0.f) inner_->step(left > 0.f ? left : 0.f);
}

}  // namespace engine
