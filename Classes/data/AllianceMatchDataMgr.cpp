#include "data/AllianceMatchDataMgr.h"

AllianceMatchDataMgr::AllianceMatchDataMgr() = default;

AllianceMatchDataMgr::~AllianceMatchDataMgr() = default;
