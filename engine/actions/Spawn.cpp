/*
 * Runs child actions side by side, each against its own duration. init takes the longest duration
 * as that of the whole. update gives each unfinished child its own fraction and stops it once that
 * reaches 1, with finished_ recording which are over so that update and stop leave them alone.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (auto* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::forgetTarget() {
    for (auto* a : actions_) a->forgetTarget();
    ActionInterval::forgetTarget();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const float d = actions_[i]->getDuration();
        // With durations 1 and 4, t = 0.5 gives now = 2: the first child is capped at 1, the
        // second gets 0.5.
        float local = (t >= 1.f || d <= 0.f) ? 1.f : std::min(1.f, now / d);
        actions_[i]->update(local);
        if (!target_) return;
        if (local >= 1.f) {
            // Set before the call, so a stop of the whole spawn from inside it does not stop this
            // child twice.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

}  // namespace engine
