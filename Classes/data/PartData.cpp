/*
 * Links a part to its static row and guards access to its bag item. Both element setters write the
 * same row pointer, so the last one called decides it, and a null element clears it.
 */
#include "data/PartData.h"

#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

PartData::PartData() = default;

PartData::~PartData() {
    if (!m_bAutoRelease) return;
    delete m_pMple;
    delete m_pItem;
    delete m_pIlep;
}

void PartData::SetMple(CGMarketPartListElement* element) {
    m_pMple = element;
    m_pSpb = element != nullptr ? StaticMgr::GetPart(static_cast<unsigned short>(element->GetPartTypeID())) : nullptr;
}

void PartData::SetIlep(CGItemListElementPart* element) {
    m_pIlep = element;
    m_pSpb = element != nullptr ? StaticMgr::GetPart(static_cast<unsigned short>(element->GetPartTypeID())) : nullptr;
}

int PartData::GetInBagID() const { return m_pItem != nullptr ? static_cast<unsigned short>(m_pItem->GetInBagID()) : -1; }

int PartData::GetNumber() const { return m_pItem != nullptr ? static_cast<unsigned short>(m_pItem->GetNumber()) : 0; }

void PartData::SetNumber(int number) {
    // Negative counts become 0. GetNumber reads the value back as unsigned, so 40000, cast here to
    // -25536, returns as 40000.
    if (m_pItem != nullptr) m_pItem->SetNumber(static_cast<short>(number < 0 ? 0 : number));
}
