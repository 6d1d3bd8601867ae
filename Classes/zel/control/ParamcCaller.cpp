#include "zel/control/ParamcCaller.h"

#include "base/CalleeGuard.h"

// The caller itself often goes with the box whose button called it: it is
// kept for the call, and so are the target and the parameter.
void ParamcCaller::CallFunc0(engine::Ref* /*sender*/) {
    engine::CalleeGuard keep(this);
    engine::CalleeGuard keepParam(m_pParam);
    engine::callGuarded(m_pTarget, m_pFunc0, nullptr, m_pParam);
}

void ParamcCaller::CallFunc1(engine::Ref* /*sender*/) {
    engine::CalleeGuard keep(this);
    engine::CalleeGuard keepParam(m_pParam);
    engine::callGuarded(m_pTarget, m_pFunc1, nullptr, m_pParam);
}
