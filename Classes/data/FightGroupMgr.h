#pragma once
// FightGroupMgr: the player's three-player fight team. Owned by GamePlayer; holds nothing yet.
class FightGroupMgr {
public:
    FightGroupMgr();
    virtual ~FightGroupMgr();
    FightGroupMgr(const FightGroupMgr&) = delete;
    FightGroupMgr& operator=(const FightGroupMgr&) = delete;
};
