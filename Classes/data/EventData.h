#pragma once
// EventData: one station event (advertising, station upgrade) with its
// static row and whether it has ended.
#include <cstdint>

class CGEventNotice;
struct StaticEventBean;

// Event classes (static event column 1).
const int EVENT_CLASS_UNKNOWN = 0;
const int EVENT_CLASS_AD = 1;
const int EVENT_CLASS_STATION_UPGRADE = 2;
const int EVENT_CLASS_ACTIVITY_ALLIANCE = 3;
const int EVENT_CLASS_FRIEND = 4;
const int EVENT_CLASS_TARGET_STATION_AD = 5;

class EventData {
public:
    // Takes ownership of the notice (may be null) and looks its row up.
    explicit EventData(CGEventNotice* notice = nullptr);
    virtual ~EventData();
    EventData(const EventData&) = delete;
    EventData& operator=(const EventData&) = delete;

    CGEventNotice* GetEn() const { return m_pEn; }
    // Replaces the notice (the old one is deleted) and looks its row up.
    void SetEn(CGEventNotice* notice);
    StaticEventBean* GetSe() const { return m_pSe; }
    void SetSe(StaticEventBean* row) { m_pSe = row; }
    bool GetIsEnd() const { return m_bEnd; }
    void SetIsEnd(bool value) { m_bEnd = value; }
    // The event class of its row; 0 without a row.
    int GetEventClass() const;
    // True while the notice exists and t is before its end time.
    bool IsValid(int64_t t) const;

private:
    CGEventNotice* m_pEn = nullptr;
    StaticEventBean* m_pSe = nullptr;
    bool m_bEnd = false;
};
