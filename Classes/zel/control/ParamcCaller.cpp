#include "zel/control/ParamcCaller.h"

void ParamcCaller::CallFunc0(engine::Ref* /*sender*/) {
    if (m_pTarget != nullptr && m_pFunc0 != nullptr) (m_pTarget->*m_pFunc0)(nullptr, m_pParam);
}

void ParamcCaller::CallFunc1(engine::Ref* /*sender*/) {
    if (m_pTarget != nullptr && m_pFunc1 != nullptr) (m_pTarget->*m_pFunc1)(nullptr, m_pParam);
}
