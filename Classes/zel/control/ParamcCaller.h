#pragma once
// Binds a parameter object and a target with two member functions into an
// object whose two methods can serve as button callbacks (the accept and
// refuse buttons of a question box, say). The caller is kept alive by its
// owner; it retains neither the parameter nor the target.
#include "base/Ref.h"
#include "scene/Callbacks.h"

class ParamcCaller : public engine::Ref {
public:
    ParamcCaller() = default;
    ~ParamcCaller() override = default;

    // Calls target->first function (null node, parameter). The sender is
    // ignored. Nothing when the target or the function is missing.
    void CallFunc0(engine::Ref* sender);
    // Calls target->second function (null node, parameter).
    void CallFunc1(engine::Ref* sender);

    engine::Ref* m_pParam = nullptr;
    engine::Ref* m_pTarget = nullptr;
    engine::NodeObjectHandler m_pFunc0 = nullptr;
    engine::NodeObjectHandler m_pFunc1 = nullptr;
};
