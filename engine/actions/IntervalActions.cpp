/*
 * Sets one node property from a progress value t, usually 0 to 1. Each action stores its settings
 * in init(), reads the node's current value in startWithTarget() and computes an absolute value
 * from those in update(). No step builds on the step before it, so uneven frame times add no
 * drift, but changes others make to the same property while it runs are overwritten. Since the
 * start value is read at every start, an action can be run again, and the relative ones then
 * continue from where the node is.
 */
#include "actions/IntervalActions.h"

#include <cmath>

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Clamped before the cast, because converting an out-of-range float to uint8_t is undefined and
// elastic easing can push values past both ends. Adding 0.5 rounds to nearest: 127.5 becomes 128.
uint8_t toByte(float v) { return v <= 0.f ? 0 : v >= 255.f ? 255 : static_cast<uint8_t>(v + 0.5f); }
}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createObject<MoveTo>(duration, position); }
bool MoveTo::init(float duration, const Vec2& position) {
    initWithDuration(duration);
    end_ = position;
    return true;
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // Computed at each start, so when repeated, a second round begins at end_ with a zero delta
    // and the node stays there.
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // Uses end_ itself at the end, since start_ + delta_ can miss it by a rounding error. Progress
    // above 1 from elastic easing also lands on end_, whereas MoveBy carries on past it.
    if (target_) target_->setPosition(t >= 1.f ? end_ : start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createObject<MoveBy>(duration, delta); }
bool MoveBy::init(float duration, const Vec2& delta) {
    initWithDuration(duration);
    delta_ = delta;
    return true;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the start is read here and delta_ is kept, so repeating a move by (10, 0) three times
    // moves the node 30 in all.
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}
FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned jumps) {
    initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return true;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    float hop = 0.f;
    if (jumps_ > 0) {
        // The fraction of the current hop. With 2 jumps, t = 0.25 gives 0.5 and the full height,
        // since 4 * 0.5 * 0.5 is 1; t = 0.5 gives 0, back on the line. With no jumps this is a
        // plain move.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
        if (t >= 1.f) frac = 0.f;  // the last hop lands exactly
        hop = height_ * 4.f * frac * (1.f - frac);
    }
    target_->setPosition(start_ + delta_ * t + Vec2(0.f, hop));
}
FiniteTimeAction* JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
    return true;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(lerp(from_, to_, t)));
}

FadeIn* FadeIn::create(float duration) { return createObject<FadeIn>(duration); }
void FadeIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Skips FadeTo's start and ignores the node's current opacity. The node itself changes at the
    // first update(), not here.
    from_ = 0.f;
}
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createObject<FadeOut>(duration); }
void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = 255.f;
}
FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

RotateBy* RotateBy::create(float duration, float degrees) { return createObject<RotateBy>(duration, degrees); }
bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    delta_ = degrees;
    return true;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}
FiniteTimeAction* RotateBy::reverse() const { return RotateBy::create(duration_, -delta_); }

RotateTo* RotateTo::create(float duration, float degrees) { return createObject<RotateTo>(duration, degrees); }
bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    end_ = degrees;
    return true;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod drops whole turns but keeps the sign. From 350 to 10 the delta is -340, corrected to
    // +20, so the node ends at 370, the same angle as 10. For an end_ from -180 to 180 the delta
    // stays within 540 either way, so one correction is enough.
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = end_ - start_;
    // The short way round.
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return createObject<ScaleTo>(duration, sx, sy); }
bool ScaleTo::init(float duration, float sx, float sy) {
    initWithDuration(duration);
    endX_ = sx;
    endY_ = sy;
    return true;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    ScaleBy* a = createObject<ScaleBy>(duration, sx, sy);
    // The factors are kept apart from endX_ and endY_, which startWithTarget() overwrites with the
    // resulting scale.
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow ScaleTo's start, which reads startX_ and startY_. A factor of 3 takes scale 2 to
    // 6, and a second run takes it to 18.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}
FiniteTimeAction* ScaleBy::reverse() const {
    // Undoes the factor with its reciprocal, 2 becoming 0.5. A factor of 0 has none, so 0 is used
    // instead of dividing by zero.
    return ScaleBy::create(duration_, byX_ != 0.f ? 1.f / byX_ : 0.f, byY_ != 0.f ? 1.f / byY_ : 0.f);
}

Blink* Blink::create(float duration, unsigned times) { return createObject<Blink>(duration, times); }
bool Blink::init(float duration, unsigned times) {
    initWithDuration(duration);
    // At least one blink, as update() divides by times_.
    times_ = times == 0 ? 1 : times;
    return true;
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.f / times_;
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.3 shows it, whatever its visibility was at the
    // start.
    target_->setVisible(m > slice / 2.f);
}
void Blink::stop() {
    // Covers an action stopped midway, when the node may be in a hidden half; it reads target_
    // before the base stop() runs.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, Color3B(r, g, b));
}
bool TintTo::init(float duration, const Color3B& color) {
    initWithDuration(duration);
    to_ = color;
    return true;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    // Each channel is interpolated and rounded on its own.
    target_->setColor(Color3B(toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)),
                              toByte(lerp(from_.b, to_.b, t))));
}

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }

}  // namespace engine
