/*
 * Maps linear progress to eased progress and feeds the result to a wrapped action. EaseAction
 * takes its duration from the inner action and passes start, stop and forget on to it. The inner
 * action is never stepped from here: it advances only through update(), with the value
 * easeProgress() returns.
 */
#include "actions/Ease.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
const float kPi = 3.14159265358979f;
}

float easeProgress(EaseCurve curve, float t, float p) {
    // Both ends are pinned because some formulas miss them: ExponentialIn at t = 0 would give
    // 2^-10, about 0.001, and leave the node slightly off its start.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (curve) {
        case EaseCurve::In:
            return std::pow(t, p > 0.f ? p : 2.f);
        case EaseCurve::Out:
            return std::pow(t, 1.f / (p > 0.f ? p : 2.f));
        case EaseCurve::InOut: {
            float rate = p > 0.f ? p : 2.f;
            float u = t * 2.f;
            // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 =
            // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
            return u < 1.f ? 0.5f * std::pow(u, rate) : 1.f - 0.5f * std::pow(2.f - u, rate);
        }
        case EaseCurve::ExponentialIn:
            return std::pow(2.f, 10.f * (t - 1.f));
        case EaseCurve::ExponentialOut:
            return 1.f - std::pow(2.f, -10.f * t);
        case EaseCurve::ExponentialInOut: {
            float u = t * 2.f;
            return u < 1.f ? 0.5f * std::pow(2.f, 10.f * (u - 1.f)) : 0.5f * (2.f - std::pow(2.f, -10.f * (u - 1.f)));
        }
        case EaseCurve::SineIn:
            return 1.f - std::cos(t * kPi / 2.f);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2.f);
        case EaseCurve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case EaseCurve::ElasticIn: {
            float period = p > 0.f ? p : 0.3f;
            // A quarter period of phase shift puts the sine at -1 when u is 0, so the curve
            // arrives at exactly 1.
            float s = period / 4.f;
            float u = t - 1.f;
            return -std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / period);
        }
        case EaseCurve::ElasticOut: {
            float period = p > 0.f ? p : 0.3f;
            float s = period / 4.f;
            // Overshoots 1 before settling: with period 0.3, t = 0.15 gives 2^-1.5 * 1 + 1, about
            // 1.35. Inner actions must therefore accept progress outside 0 to 1.
            return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
        }
        case EaseCurve::ElasticInOut: {
            // A parameter of 0 gives a period of 0.45 here, while EaseElasticInOut passes 0.3
            // unless told otherwise.
            float period = p > 0.f ? p : 0.3f * 1.5f;
            float s = period / 4.f;
            float u = t * 2.f - 1.f;
            if (u < 0.f) return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / period);
            return std::pow(2.f, -10.f * u) * std::sin((u - s) * 2.f * kPi / period) * 0.5f + 1.f;
        }
    }
    return t;
}

EaseAction* EaseAction::create(ActionInterval* inner, EaseCurve curve, float parameter) {
    if (!inner) {
        log("EaseAction: null inner action");
        return nullptr;
    }
    return createObject<EaseAction>(inner, curve, parameter);
}

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

bool EaseAction::init(ActionInterval* inner, EaseCurve curve, float parameter) {
    inner_ = inner;
    inner_->retain();
    curve_ = curve;
    parameter_ = parameter;
    // The duration is read once, here; a later change to the inner action's duration is not picked
    // up.
    initWithDuration(inner->getDuration());
    return true;
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::forgetTarget() {
    inner_->forgetTarget();
    ActionInterval::forgetTarget();
}

void EaseAction::update(float t) { inner_->update(easeProgress(curve_, t, parameter_)); }

}  // namespace engine
