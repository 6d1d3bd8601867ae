/*
 * Wraps one alliance element, borrowed through the constructor or copied by NewPle.
 */
#include "data/AllianceData.h"

#include "zel/net/msg/CGMsgs.h"

AllianceData::AllianceData(CGAlliedListElement* element, int applyState)
    : m_pPle(element), m_iApplyState(applyState) {}

AllianceData::~AllianceData() = default;

void AllianceData::NewPle(const CGAlliedListElement* element) {
    // The copy is made before reset frees the old one, so element may be the record's own.
    m_pOwned.reset(element != nullptr ? new CGAlliedListElement(*element) : nullptr);
    m_pPle = m_pOwned.get();
}

int AllianceData::GetAlliedID() const { return m_pPle != nullptr ? m_pPle->GetAlliedID() : 0; }
