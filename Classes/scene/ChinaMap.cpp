#include "scene/ChinaMap.h"

ChinaMap* ChinaMap::create() { return engine::createObject<ChinaMap>(); }

void ChinaMap::ActiveStation(int stationId) { m_vActive.push_back(stationId); }

void ChinaMap::InitFocus() { ++m_iFocusCount; }
