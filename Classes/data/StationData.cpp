#include "data/StationData.h"

#include "zel/net/msg/CGMsgs.h"

StationData::~StationData() { delete m_pSle; }
