#pragma once
// SystemAnnounceData: the system announcements (owned by GamePlayer) and the
// queues of texts due for the two tickers: the ordinary one and the system
// channel (type 200). CheckSan, at most once every 10,000 ms, queues every
// announcement that is due, in ascending id order.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "data/SystemAnnounceDataInfo.h"

class SystemAnnounceData {
public:
    static const int kSystemType = 200;
    static const int64_t kCheckSpace = 10000;

    SystemAnnounceData();
    virtual ~SystemAnnounceData();
    SystemAnnounceData(const SystemAnnounceData&) = delete;
    SystemAnnounceData& operator=(const SystemAnnounceData&) = delete;

    // Stores a new announcement or updates the one of that id (its showings
    // and next show time stay).
    void SetSan(const CGSystemAnnounceNotice& notice);
    // Queues the announcements due at the server time now.
    void CheckSan(int64_t now);
    // The oldest due text of a channel; empty when none.
    void ShiftInfo(std::string& text);
    void ShiftInfoSys(std::string& text);

    size_t QueuedCount() const { return m_qInfo.size(); }
    size_t QueuedSysCount() const { return m_qInfoSys.size(); }
    const SystemAnnounceDataInfo* Get(int annId, bool system) const;

private:
    using Channel = std::map<int, std::unique_ptr<SystemAnnounceDataInfo>>;
    static void Check(Channel& channel, std::deque<std::string>& queue, int64_t now);

    std::deque<std::string> m_qInfo;
    Channel m_mapInfo;
    std::deque<std::string> m_qInfoSys;
    Channel m_mapInfoSys;
    int64_t m_lNextCheck = 0;
};
