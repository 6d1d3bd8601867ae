/*
 * Keeps a station's goods list, transit count, trains and events consistent as server lists come
 * in and trains arrive and leave. Whether a batch has a current train decides who deletes it, so
 * that test recurs wherever batches are dropped. The transit count follows the list: it is rebuilt
 * with a new goods list and adjusted when single batches are added or removed. Adding goods also
 * re-sorts the list, while load states are worked out against the platform train when the goods
 * are shown.
 */
#include "data/StationData.h"

#include <map>

#include "base/Log.h"
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

StationData::StationData(const CGStationListElement* element) : m_pSle(new CGStationListElement()) {
    // The record must be filled before the city row is looked up: the row is found by the station
    // id, and the transit room depends on the level.
    SetSle(element);
    SetSs(StaticMgr::GetStation(GetStationID()));
}

StationData::~StationData() {
    // Batches on a train are the train's.
    for (const auto& entry : m_goods.GetMap()) {
        if (entry.second != nullptr && entry.second->GetCurTrainData() == nullptr) delete entry.second;
    }
    m_goods.Clear();
    delete m_pSle;
}

void StationData::SetSle(const CGStationListElement* element) {
    if (element == nullptr || element == m_pSle) return;
    m_pSle->SetStationID(element->GetStationID());
    m_pSle->SetLevel(element->GetLevel());
    m_pSle->SetIsOpenCome(element->GetIsOpenCome());
    m_pSle->SetTransitNum(element->GetTransitNum());
    if (m_pSs != nullptr) SetSs(m_pSs);  // the level changes the transit room
}

// The cast makes the 16-bit id unsigned, so one stored as -25536 reads as 40000.
int StationData::GetStationID() const { return static_cast<unsigned short>(m_pSle->GetStationID()); }

// Transit room is SizeValue / 100 times the odd number 2 * level - 1, rounded down: size 250 at
// level 3 gives 2.5 * 5 = 12.5, so 12. A null row leaves the earlier maximum in place.
void StationData::SetSs(StaticStationBean* row) {
    m_pSs = row;
    if (row == nullptr) return;
    const float size = static_cast<float>(row->SizeValue);
    const float levels = static_cast<float>(2 * (m_pSle->GetLevel() - 1) + 1);
    m_iMaxTransit = static_cast<int>(size / 100.f * levels);
}

// ---- goods refresh timing -------------------------------------------------------------

void StationData::Refreshed(int64_t t) { m_lLastRefresh = t - t % FRESH_GOODS_TIME_SPACE; }

// The last refresh is stored rounded down to its half-hour boundary. A refresh at 4000000 is kept
// as 3600000, so the next is allowed from 5400001; at exactly 5400000 the answer is still no.
bool StationData::CanRefresh(int64_t t) const { return t - m_lLastRefresh > FRESH_GOODS_TIME_SPACE; }

// Counts to the next boundary whatever the last refresh was: 4000000 leaves 1400000. On a boundary
// it gives the whole period, not 0.
int64_t StationData::GetRefresRemainMs(int64_t t) const { return FRESH_GOODS_TIME_SPACE - t % FRESH_GOODS_TIME_SPACE; }

// ---- events ---------------------------------------------------------------------------------

EventData* StationData::GetCurEd() const {
    const int64_t now = g_pGamePlayer != nullptr ? g_pGamePlayer->GetSvrTm() : 0;
    // The order of this list is the priority. An expired event is passed over but stays filed.
    for (EventData* e : {m_pEdUpgrade, m_pEdAd, m_pEdTargetAd}) {
        if (e != nullptr && e->IsValid(now)) return e;
    }
    return nullptr;
}

// The two advertising kinds displace each other, so at most one of them is filed through here; the
// upgrade event has its own slot and is unaffected.
void StationData::SetCurEd(EventData* event) {
    if (event == nullptr) return;
    switch (event->GetEventClass()) {
        case EVENT_CLASS_AD:
            m_pEdAd = event;
            m_pEdTargetAd = nullptr;
            break;
        case EVENT_CLASS_TARGET_STATION_AD:
            m_pEdTargetAd = event;
            m_pEdAd = nullptr;
            break;
        case EVENT_CLASS_STATION_UPGRADE:
            m_pEdUpgrade = event;
            break;
        default:
            break;
    }
}

// ---- goods ------------------------------------------------------------------------------------

void StationData::GetShowGoodsVec(std::vector<GoodsData*>& out) {
    // Batches are appended without clearing out, and the load-state pass below covers whatever it
    // already held.
    for (GoodsData* batch : m_goods.GetVec()) {
        TrainData* on = batch->GetCurTrainData();
        if (on == nullptr || on == m_pCurTd) out.push_back(batch);
    }
    RefreshLoadStatus(out);
}

void StationData::RefreshLoadStatus(std::vector<GoodsData*>& batches) {
    TrainData* train = m_pCurTd;
    if (train == nullptr || train->IsFullLoad()) {
        for (GoodsData* batch : batches) batch->SetIsCanLoad(false);
        return;
    }
    // A train with a captain takes only batches that begin at its source station. Without a train
    // element the source is -1, which no unsigned 16-bit id equals.
    const bool captain =
        g_pGamePlayer != nullptr && g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID()) != nullptr;
    const int src = train->GetTrainElement() != nullptr
                        ? static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID())
                        : -1;
    for (GoodsData* batch : batches) {
        if (captain && batch->GetBeginStationID() != src) {
            batch->SetIsCanLoad(false);
            continue;
        }
        // Passenger and cargo room are judged separately, so a train with no seats left can still
        // take cargo.
        const bool full = batch->IsPassenger() ? train->IsPersionFullLoad() : train->IsCargoFullLoad();
        batch->SetIsCanLoad(!full);
    }
}

// Sorts the old batches into kept and deleted, then builds the list anew from the answer. With 7
// on a train and 8 waiting, an answer of 7 and 9 reuses object 7, deletes 8 and creates 9.
void StationData::SetGoodsDataList(CGGoodsListRes* res) {
    if (res == nullptr) return;
    // Batches on a train (or held here) keep their objects.
    std::map<int, GoodsData*> kept;
    for (const auto& entry : m_goods.GetMap()) {
        GoodsData* batch = entry.second;
        if (batch == nullptr) continue;
        if (batch->GetCurTrainData() != nullptr || batch->GetIsTransitLock()) {
            kept[batch->GetGoodsID()] = batch;
        } else {
            delete batch;
        }
    }
    m_goods.Clear();
    m_iCurTransit = 0;
    const int here = GetStationID();
    for (int i = 0; i < res->GetGoodsListLen(); ++i) {
        CGGoodsListElement* e = res->GetPGoodsList() != nullptr ? res->GetPGoodsList()[i] : nullptr;
        if (e == nullptr) continue;
        // Checked before anything is created: a kept batch leaves the kept map on first use, so a
        // second entry would otherwise make a second object for the same id.
        if (m_goods.Has(e->GetGoodsID())) {
            engine::log("StationData : goods %d listed twice at station %d, the second dropped", e->GetGoodsID(), here);
            continue;
        }
        GoodsData* batch = nullptr;
        auto it = kept.find(e->GetGoodsID());
        if (it != kept.end()) {
            batch = it->second;
            kept.erase(it);
        } else {
            batch = new GoodsData(e);
            // Goods that began at another station are in transit here. A reused batch keeps the
            // flag it had.
            if (batch->GetBeginStationID() != here) batch->SetIsTransit(true);
        }
        if (batch->GetIsTransit()) ++m_iCurTransit;
        m_goods.Add(batch->GetGoodsID(), batch);
    }
    // Held batches the answer no longer lists have no owner left.
    for (const auto& entry : kept) {
        // A batch still on a train is merely unlisted here and remains the train's.
        if (entry.second->GetCurTrainData() == nullptr) delete entry.second;
    }
    SortGoodsData();
}

// When the batch is null or its id is already listed, nothing is taken over and the caller still
// holds it.
void StationData::PutGoodsData(GoodsData* batch) {
    if (batch == nullptr || m_goods.Has(batch->GetGoodsID())) return;
    m_goods.Add(batch->GetGoodsID(), batch);
    if (batch->GetIsTransit()) ++m_iCurTransit;
    SortGoodsData();
}

GoodsData* StationData::RemoveGoodsDataByID(int goodsId) {
    GoodsData* batch = m_goods.Remove(goodsId);
    // The count can also be set from outside, so it is kept from going below zero.
    if (batch != nullptr && batch->GetIsTransit() && m_iCurTransit > 0) --m_iCurTransit;
    return batch;
}

// Sums a weight for each destination: 1 per batch, plus 100 for event use and 50 for an award. Two
// plain batches and one event batch to the same city total 103, and all three get that number. The
// sums need a full pass before they can be handed out.
void StationData::SortGoodsData() {
    std::map<int, int> weight;
    for (GoodsData* batch : m_goods.GetVec()) {
        int w = 1;
        if (batch->GetUseType() == GOODS_USE_TYPE_EVENT) w += 100;
        if (batch->GetResultType() == GOODS_RESULT_TYPE_AWARD) w += 50;
        weight[batch->GetEndStationID()] += w;
    }
    for (GoodsData* batch : m_goods.GetVec()) batch->SetSameCityNum(weight[batch->GetEndStationID()]);
    m_goods.Sort(&GoodsData::compare);
}

// ---- trains -------------------------------------------------------------------------------------

int StationData::TrainArrival(TrainData* train) {
    // A train already standing here is not listed twice, and an arrival does not displace the
    // train on the platform.
    if (train == nullptr) return 0;
    bool present = false;
    for (TrainData* t : m_vecTrain) present = present || t == train;
    if (!present) m_vecTrain.push_back(train);
    if (m_pCurTd == nullptr) m_pCurTd = train;
    return train->Arrived(this);
}

void StationData::TrainStart(TrainData* train, bool departing) {
    if (train == nullptr) train = m_pCurTd;
    if (train == nullptr) return;
    std::vector<CGLoadedGoodsListElement*> ids;
    train->GetVecLoadGoods(ids);
    std::vector<int> goodsIds;
    // The ids are copied first, so the loop below does not depend on the train's load records
    // while it unloads that same train.
    for (CGLoadedGoodsListElement* id : ids) goodsIds.push_back(id->GetGoodsID());
    for (int goodsId : goodsIds) {
        GoodsData* batch = m_goods.Get(goodsId);
        if (batch == nullptr) continue;
        if (departing) {
            RemoveGoodsDataByID(goodsId);
            // A listed batch of that id that is not aboard has no owner left.
            if (batch->GetCurTrainData() == nullptr) delete batch;
        } else if (batch->GetCurTrainData() == train) {
            // The batch stays in the station's list, so once off the train it waits here again.
            train->UnloadGoods(batch);
        }
    }
    const int bagId = train->GetInBagID();
    for (auto it = m_vecTrain.begin(); it != m_vecTrain.end();) {
        // Matched by bag id rather than by pointer, so another object for the same train is
        // removed too.
        it = (*it)->GetInBagID() == bagId ? m_vecTrain.erase(it) : it + 1;
    }
    if (m_pCurTd != nullptr && m_pCurTd->GetInBagID() == bagId) {
        // The platform passes to the first remaining train with place 0, or stays empty if there
        // is none.
        m_pCurTd = nullptr;
        for (TrainData* t : m_vecTrain) {
            if (t->GetTrainElement() != nullptr && t->GetTrainElement()->GetTrainPlace() == 0) {
                m_pCurTd = t;
                break;
            }
        }
    }
}
