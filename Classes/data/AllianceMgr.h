#pragma once
// AllianceMgr: the player's alliance and its members. Owned by GamePlayer; holds nothing yet.
class AllianceMgr {
public:
    AllianceMgr();
    virtual ~AllianceMgr();
    AllianceMgr(const AllianceMgr&) = delete;
    AllianceMgr& operator=(const AllianceMgr&) = delete;
};
