/*
 * Turns an action's progress from 0 to 1 into the sprite frame to show. Init works out once where
 * each frame starts within a loop, starting remembers the frame the sprite had, update picks a
 * frame and sets it when it changes, and stop can put the remembered one back. The animation and
 * the remembered frame are retained while held.
 */
#include "sprites/Animate.h"

#include <cmath>

#include "base/Log.h"
#include "sprites/Animation.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: null animation");
        return nullptr;
    }
    return createObject<Animate>(animation);
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (original_) original_->release();
}

bool Animate::init(Animation* animation) {
    animation_ = animation;
    animation_->retain();
    initWithDuration(animation->getDuration());
    const float total = animation->getTotalDelayUnits();
    float acc = 0.f;
    // Running sum over the total: units 1, 2, 1 start at 0, 0.25 and 0.75. With a total of zero
    // they all start at 0.
    for (auto* f : animation->getFrames()) {
        starts_.push_back(total > 0.f ? acc / total : 0.f);
        acc += f->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (original_) original_->release();
    original_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        original_ = sprite->getDisplayFrame();
        if (original_) original_->retain();
    } else {
        log("Animate: target is not a sprite; nothing shown");
    }
    current_ = -1;
    loopsDone_ = 0;
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || starts_.empty()) return;
    const unsigned loops = animation_->getLoops();
    float inLoop = t;
    if (loops > 1) {
        float scaled = t * loops;
        // With 3 loops, t = 0.5 gives 1.5: loop 1, halfway through. At t = 1 the result 3 is
        // clamped to loop 2.
        unsigned loop = static_cast<unsigned>(scaled);
        if (loop >= loops) loop = loops - 1;
        if (loop > loopsDone_) {
            loopsDone_ = loop;
            current_ = -1;  // a new round starts from the first frame
        }
        inLoop = t >= 1.f ? 1.f : scaled - static_cast<float>(loop);
    }
    int index = 0;
    // Starts never decrease, so the last match is the current frame; the small tolerance absorbs
    // float rounding at a boundary.
    for (size_t i = 0; i < starts_.size(); ++i)
        if (starts_[i] <= inLoop + 1e-6f) index = static_cast<int>(i);
    if (t >= 1.f) index = static_cast<int>(starts_.size()) - 1;
    if (index != current_) {
        current_ = index;
        sprite->setDisplayFrame(animation_->getSpriteFrameAt(static_cast<size_t>(index)));
    }
}

}  // namespace engine
