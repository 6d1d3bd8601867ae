#pragma once
// SystemAnnounceData: the system announcements waiting to be shown. Owned by GamePlayer; holds nothing yet.
class SystemAnnounceData {
public:
    SystemAnnounceData();
    virtual ~SystemAnnounceData();
    SystemAnnounceData(const SystemAnnounceData&) = delete;
    SystemAnnounceData& operator=(const SystemAnnounceData&) = delete;
};
