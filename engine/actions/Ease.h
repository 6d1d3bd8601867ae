/*
 * Declares the curve function, the action that applies it and a set of small factories. Each
 * factory struct only picks an EaseCurve and forwards to EaseAction::create(), so what comes back
 * is a plain EaseAction and not an object of the struct's type. The curve and its parameter are
 * fixed at creation and read again on each update.
 */
#pragma once
// Easing: wraps an interval action and reshapes its progress curve.
#include "actions/Action.h"

namespace engine {

// The parameter is a rate for In, Out and InOut, a period for the elastic curves, and ignored by
// the exponential and sine ones. Zero or less selects the curve's built-in default, which is 2 for
// the rates.
enum class EaseCurve {
    In,                 // t^rate
    Out,                // t^(1/rate)
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,       // parameter: period (0.3 by default)
};

// The eased progress for t in [0, 1] (0 and 1 map to themselves).
float easeProgress(EaseCurve curve, float t, float parameter);

// Owns one reference to the inner action, taken in init() and given up in the destructor. The
// inner action should not also be added to the manager, since both would then drive its progress.
class EaseAction : public ActionInterval {
public:
    // Null inner action: logged, null.
    static EaseAction* create(ActionInterval* inner, EaseCurve curve, float parameter = 0.f);
    ~EaseAction() override;
    bool init(ActionInterval* inner, EaseCurve curve, float parameter);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void forgetTarget() override;
    ActionInterval* getInnerAction() const { return inner_; }
    EaseCurve getCurve() const { return curve_; }

private:
    // Non-null once init() has run; the start, stop, forget and update overrides use it unchecked.
    ActionInterval* inner_ = nullptr;
    EaseCurve curve_ = EaseCurve::In;
    // 0 means the curve's default, so the exponential and sine factories can leave it out.
    float parameter_ = 0.f;
};

// The usual names, one line each.
struct EaseIn { static EaseAction* create(ActionInterval* a, float rate) { return EaseAction::create(a, EaseCurve::In, rate); } };
struct EaseOut { static EaseAction* create(ActionInterval* a, float rate) { return EaseAction::create(a, EaseCurve::Out, rate); } };
struct EaseInOut { static EaseAction* create(ActionInterval* a, float rate) { return EaseAction::create(a, EaseCurve::InOut, rate); } };
struct EaseExponentialIn { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::ExponentialIn); } };
struct EaseExponentialOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::ExponentialOut); } };
struct EaseExponentialInOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::ExponentialInOut); } };
struct EaseSineIn { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::SineIn); } };
struct EaseSineOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::SineOut); } };
struct EaseSineInOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(a, EaseCurve::SineInOut); } };
struct EaseElasticIn { static EaseAction* create(ActionInterval* a, float period = 0.3f) { return EaseAction::create(a, EaseCurve::ElasticIn, period); } };
struct EaseElasticOut { static EaseAction* create(ActionInterval* a, float period = 0.3f) { return EaseAction::create(a, EaseCurve::ElasticOut, period); } };
struct EaseElasticInOut { static EaseAction* create(ActionInterval* a, float period = 0.3f) { return EaseAction::create(a, EaseCurve::ElasticInOut, period); } };

}  // namespace engine
