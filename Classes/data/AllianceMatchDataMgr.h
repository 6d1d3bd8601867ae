#pragma once
// AllianceMatchDataMgr: the alliance knock-out matches. Owned by GamePlayer; holds nothing yet.
class AllianceMatchDataMgr {
public:
    AllianceMatchDataMgr();
    virtual ~AllianceMatchDataMgr();
    AllianceMatchDataMgr(const AllianceMatchDataMgr&) = delete;
    AllianceMatchDataMgr& operator=(const AllianceMatchDataMgr&) = delete;
};
