#include "data/NewbieGuideMgr.h"

NewbieGuideMgr::NewbieGuideMgr() = default;

NewbieGuideMgr::~NewbieGuideMgr() = default;

void NewbieGuideMgr::CSGFirstEnterGame() { ++m_iFirstEnter; }
