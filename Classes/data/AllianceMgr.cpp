#include "data/AllianceMgr.h"

AllianceMgr::AllianceMgr() = default;

AllianceMgr::~AllianceMgr() = default;
