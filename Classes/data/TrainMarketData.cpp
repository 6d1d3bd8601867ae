/*
 * Finds a market entry's static train row from its element, a train type or a part; the setter
 * called last decides the row.
 */
#include "data/TrainMarketData.h"

#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

TrainMarketData::~TrainMarketData() {
    if (m_bAutoRelease) delete m_pMtle;
}

void TrainMarketData::SetMtle(CGMarketTrainListElement* element) {
    m_pMtle = element;
    m_pStb = element != nullptr ? StaticMgr::GetTrain(static_cast<unsigned short>(element->GetTrainTypeID())) : nullptr;
}

void TrainMarketData::SetTrainTypeID(int type) { m_pStb = StaticMgr::GetTrain(type); }

void TrainMarketData::SetPartID(int partId) {
    m_iPartId = partId;
    StaticPartBean* part = StaticMgr::GetPart(partId);
    // An unknown part clears the row set by an earlier call.
    m_pStb = part != nullptr ? StaticMgr::GetTrain(part->TrainTypeID) : nullptr;
}
