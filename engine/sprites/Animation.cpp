/*
 * Holds a list of frames with their lengths in delay units, and adds those up for the total from
 * which the duration is computed. Each frame object retains its sprite frame and the animation
 * retains its frame objects, so destruction releases them in turn.
 */
#include "sprites/Animation.h"

#include "sprites/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    return createObject<AnimationFrame>(frame, delayUnits);
}

AnimationFrame::~AnimationFrame() {
    if (frame_) frame_->release();
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    frame_ = frame;
    frame_->retain();
    // A negative length becomes 0, so start times summed from these never run backwards.
    delayUnits_ = delayUnits < 0.f ? 0.f : delayUnits;
    return true;
}

Animation* Animation::create() { return createObject<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    return createObject<Animation>(frames, delay, loops);
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    for (SpriteFrame* f : frames) addSpriteFrame(f, 1.f);
    setDelayPerUnit(delay);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    AnimationFrame* f = AnimationFrame::create(frame, delayUnits);
    // A null sprite frame yields no entry, so the list holds no nulls and its readers need no
    // check.
    if (!f) return;
    f->retain();
    frames_.push_back(f);
}

SpriteFrame* Animation::getSpriteFrameAt(size_t index) const {
    return index < frames_.size() ? frames_[index]->getSpriteFrame() : nullptr;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.f;
    for (auto* f : frames_) total += f->getDelayUnits();
    return total;
}

}  // namespace engine
