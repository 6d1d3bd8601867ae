/*
 * Models one batch of goods: a private copy of its list element, the static row looked up from its
 * type, and the state that changes as it is loaded and unloaded. Its value runs from the two
 * station ids through their distance to gold, and from gold to tokens, with the gold cached until
 * the element is replaced. The comparison at the end gives lists of batches a stable order.
 */
#include "data/GoodsData.h"

#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

GoodsData::GoodsData(const CGGoodsListElement* element)
    : m_pGle(element != nullptr ? new CGGoodsListElement(*element) : new CGGoodsListElement()) {
    m_pSgb = StaticMgr::GetGoods(m_pGle->GetGoodsTypeID());
}

GoodsData::~GoodsData() { delete m_pGle; }

void GoodsData::SetGle(CGGoodsListElement* element) {
    // Passing the element already held must do nothing, since the delete below would free the very
    // object being kept.
    if (element == m_pGle) return;
    delete m_pGle;
    m_pGle = element != nullptr ? element : new CGGoodsListElement();
    // The new element may name other stations, so INT_MIN marks the gold as not computed and the
    // next GetGold works it out afresh.
    m_iGold = INT_MIN;
}

int GoodsData::GetGoodsID() const { return m_pGle->GetGoodsID(); }
// Station ids are unsigned 16-bit on the wire.
int GoodsData::GetBeginStationID() const { return static_cast<unsigned short>(m_pGle->GetBeginStationID()); }
int GoodsData::GetEndStationID() const { return static_cast<unsigned short>(m_pGle->GetEndStationID()); }
int GoodsData::GetUseType() const { return m_pSgb != nullptr ? m_pSgb->UseType : -1; }
int GoodsData::GetSubType() const { return m_pSgb != nullptr ? m_pSgb->SubType : -1; }
int GoodsData::GetResultType() const { return m_pSgb != nullptr ? m_pSgb->ResultType : -1; }
bool GoodsData::IsPassenger() const { return GetSubType() == GOODS_SUB_TYPE_PASSENGERS; }

int GoodsData::GetGold() {
    if (m_iGold == INT_MIN) {
        m_iGold = static_cast<int>(Func::GetStationDistanceByID(GetBeginStationID(), GetEndStationID()) + 50);
    }
    return m_iGold;
}

int GoodsData::GetToken() {
    const int gold = GetGold();
    // A distance of 1150 makes 1200 gold and so 2 + 1 = 3 tokens, while exactly 1000 gold gives 2.
    return gold / 500 + (gold % 500 > 0 ? 1 : 0);
}

int GoodsData::DoLoad(TrainData* train) {
    if (m_bLoaded) return 0;
    m_pTrain = train;
    m_bLoaded = true;
    return 1;
}

bool GoodsData::DoUnload() {
    if (!m_bLoaded) return false;
    m_bLoaded = false;
    m_pTrain = nullptr;
    return true;
}

bool GoodsData::compare(const GoodsData* a, const GoodsData* b) {
    if (a->m_iSameCityNum != b->m_iSameCityNum) return a->m_iSameCityNum > b->m_iSameCityNum;
    if (a->GetEndStationID() != b->GetEndStationID()) return a->GetEndStationID() < b->GetEndStationID();
    const bool aCargo = a->GetSubType() == GOODS_SUB_TYPE_CARGO;
    const bool bCargo = b->GetSubType() == GOODS_SUB_TYPE_CARGO;
    if (aCargo != bCargo) return aCargo;
    // Batches equal so far keep one order, the smaller goods id first, so
    // that the platform shows them in the same places after each refresh.
    return a->GetGoodsID() < b->GetGoodsID();
}
