/*
 * Binds an owned event notice to the static row found by its type id, and repeats the lookup
 * whenever the notice is replaced.
 */
#include "data/EventData.h"

#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

EventData::EventData(CGEventNotice* notice) { SetEn(notice); }

EventData::~EventData() { delete m_pEn; }

void EventData::SetEn(CGEventNotice* notice) {
    // Setting the held notice again must not delete it; only the row is looked up anew.
    if (notice != m_pEn) delete m_pEn;
    m_pEn = notice;
    m_pSe = notice != nullptr ? StaticMgr::GetEvent(static_cast<unsigned short>(notice->GetEventTypeID())) : nullptr;
}

int EventData::GetEventClass() const { return m_pSe != nullptr ? m_pSe->EventClass : 0; }

bool EventData::IsValid(int64_t t) const {
    return m_pEn != nullptr && static_cast<double>(t) < m_pEn->GetEndTime();
}
