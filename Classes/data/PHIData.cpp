/*
 * Members defined here because deleting the element needs its complete type.
 */
#include "data/PHIData.h"

#include "zel/net/msg/CGMsgs.h"

PHIData::PHIData() = default;

PHIData::~PHIData() = default;

void PHIData::SetPhile(CGPlayerHeadInfoListElement* element) { m_pPhile.reset(element); }
