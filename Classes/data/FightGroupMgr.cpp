#include "data/FightGroupMgr.h"

FightGroupMgr::FightGroupMgr() = default;

FightGroupMgr::~FightGroupMgr() = default;
