#pragma once
// SystemAnnounceData: the system announcements waiting to be shown. Owned by
// GamePlayer. This form only records the checks it is asked for.
#include <cstdint>

class SystemAnnounceData {
public:
    SystemAnnounceData();
    virtual ~SystemAnnounceData();
    SystemAnnounceData(const SystemAnnounceData&) = delete;
    SystemAnnounceData& operator=(const SystemAnnounceData&) = delete;

    // Queues the announcements due at the server time now.
    void CheckSan(int64_t now);
    int GetCheckCount() const { return m_iChecks; }
    int64_t GetLastCheck() const { return m_lLastCheck; }

private:
    int m_iChecks = 0;
    int64_t m_lLastCheck = 0;
};
