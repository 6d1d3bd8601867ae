#include "data/SystemAnnounceData.h"

SystemAnnounceData::SystemAnnounceData() = default;

SystemAnnounceData::~SystemAnnounceData() = default;

void SystemAnnounceData::CheckSan(int64_t now) {
    ++m_iChecks;
    m_lLastCheck = now;
}
