/*
 * Plays child actions back to back on one timeline. init retains the children and records when
 * each begins, update turns the overall fraction into a time and runs the current child, and
 * reverse builds a new sequence from the reversed children in opposite order. startWithTarget must
 * come first, since it rewinds to the first child and supplies the target.
 */
#include "actions/Sequence.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (auto* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    initWithDuration(total);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier children were stopped in update and later ones have not started, so only the current
    // one may need stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::forgetTarget() {
    for (auto* a : actions_) a->forgetTarget();
    ActionInterval::forgetTarget();
}

void Sequence::update(float t) {
    const float now = t * duration_;
    // With durations 1 and 2, t = 0.5 gives now = 1.5: the first child gets update(1) and stop,
    // then the second starts and gets (1.5 - 1) / 2 = 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_];
        const float start = starts_[current_];
        const float d = child->getDuration();
        if (!currentStarted_) {
            if (t < 1.f && now < start) return;
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At t = 1 each remaining child is run to its end, whatever rounding did to now.
        const bool ends = t >= 1.f || now >= start + d;
        if (!ends) {
            child->update(d > 0.f ? (now - start) / d : 1.f);
            return;
        }
        child->update(1.f);
        if (!target_) return;  // the callback stopped this sequence
        child->stop();
        ++current_;
        currentStarted_ = false;
    }
}

FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            log("Sequence: an action cannot be reversed");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return createWithVector(reversed);
}

}  // namespace engine
