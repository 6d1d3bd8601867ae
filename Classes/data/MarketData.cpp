/*
 * Builds and holds the lists of trains and parts on sale. Static rows that pass the level test
 * become level-market entries on the first list read after the rebuild flag is set, while the gem
 * entries are made in the constructor. Server replies go through the same entry builders and
 * replace the untimed lists. Entries are reference counted, and the lists give their references
 * back through the two release helpers.
 */
#include "data/MarketData.h"

#include <algorithm>

#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "data/TrainMarketData.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int kGemPartKind = 11;  // commodity kind of the gem market's parts

// Gives back the market's one reference per entry; an entry that a screen has retained lives on
// after the list is emptied.
template <class T>
void ReleaseAll(std::vector<T*>& entries) {
    for (T* e : entries) e->release();
    entries.clear();
}

template <class T>
void RemoveOne(std::vector<T*>& entries, T* entry) {
    auto at = std::find(entries.begin(), entries.end(), entry);
    // An entry that is not in this list is left alone, because releasing it would give back a
    // reference the list does not hold.
    if (entry == nullptr || at == entries.end()) return;
    entries.erase(at);
    entry->release();
}

TrainMarketData* TrainEntry(int trainType) {
    auto* element = new CGMarketTrainListElement();
    // The element stores the id as a signed 16-bit value: 40000 becomes -25536, and a cast to
    // unsigned short, as in SetMtlr, gives 40000 again.
    element->SetTrainTypeID(static_cast<short>(trainType));
    auto* entry = new TrainMarketData();
    entry->SetAutoRelease(true);
    entry->SetMtle(element);
    entry->m_flag = TrainMarketData::KIND_TRAIN;
    return entry;
}

}  // namespace

MarketData::MarketData(const GamePlayer* owner) : m_pOwner(owner) { InitRmbMarket(); }

MarketData::~MarketData() {
    ClearTokenMarketData();
    ReleaseAll(m_vRmb);
}

int MarketData::Level() const {
    const CGPlayerInfoNotice* info = m_pOwner != nullptr ? m_pOwner->GetPlayerInfo() : nullptr;
    return info != nullptr ? static_cast<unsigned short>(info->GetLevel()) : 0;
}

bool MarketData::GetCanLevelShow(int level, const StaticTrainBean* train) {
    if (train == nullptr) return false;
    // Bands of ten levels from column 17; everything above 110 in column 28.
    int band = level <= 10 ? 0 : (level - 1) / 10;
    // Level 10 falls in band 0, 11 and 20 in band 1, 110 in band 10; level 150 would give 14 and
    // is held at 11, the last index used.
    band = std::min(band, 11);
    return train->LevelShow[band] == 1000;
}

void MarketData::InitMarketData() {
    if (!m_bNeedReInit) return;
    // Later reads return at once until SetNeedReInit, so entries stay the same objects between
    // rebuilds.
    m_bNeedReInit = false;
    ClearTokenMarketData();
    const KeyVector<StaticTrainBean>* trains = StaticMgr::GetTrainVec();
    if (trains == nullptr) return;
    const int level = Level();
    for (StaticTrainBean* row : *trains) {
        if (!GetCanLevelShow(level, row)) continue;
        const bool timed = row->IsTimeMarket == 1;
        (timed ? m_vTrainsTime : m_vTrains).push_back(TrainEntry(row->TrainTypeID));
        std::vector<PartData*>& parts = timed ? m_vPartsTime : m_vParts;
        // In a freshly built list the parts of the train at position k take positions 4k to 4k +
        // 3, in this order.
        for (int partId : {row->BodyPartID, row->EnginePartID, row->HeadPartID, row->BlueprintPartID}) {
            parts.push_back(OnePartData(partId));
        }
    }
}

void MarketData::InitRmbMarket() {
    if (const KeyVector<StaticTrainBean>* trains = StaticMgr::GetTrainVec()) {
        for (StaticTrainBean* row : *trains) {
            if (row->GemPrice > 0) m_vRmb.push_back(TrainEntry(row->TrainTypeID));
        }
    }
    const KeyVector<StaticCommodityBean>* table = StaticMgr::GetCommodityKv();
    if (table == nullptr) return;
    const KeyVector<StaticCommodityBean> commodities(*table);
    for (StaticCommodityBean* row : commodities) {
        if (row->Kind != kGemPartKind || row->GemMarketFlag <= 0) continue;
        StaticCommodityIdsBean* ids = StaticMgr::GetCommodityIds(row->Coid);
        // Both ids of the entry come from this row, so a commodity without one cannot be offered.
        if (ids == nullptr) {
            engine::log("MarketData : gem market commodity %d has no item row, not offered", row->Coid);
            continue;
        }
        auto* entry = new TrainMarketData();
        entry->m_flag = TrainMarketData::KIND_GEM_PART;
        entry->SetPartCoid(ids->Coid);
        entry->SetPartID(ids->ItemID);
        m_vRmb.push_back(entry);
    }
}

PartData* MarketData::OnePartData(int partType) {
    auto* element = new CGMarketPartListElement();
    element->SetPartTypeID(static_cast<short>(partType));
    auto* entry = new PartData();
    entry->SetAutoRelease(true);
    entry->SetMple(element);
    entry->m_flag = PartData::KIND_MARKET;
    return entry;
}

// The reference is to the live member list. A read after SetNeedReInit rebuilds it, so an entry
// kept from an earlier read needs its own retain.
const std::vector<PartData*>& MarketData::GetPartDataVec() {
    InitMarketData();
    return m_vParts;
}

const std::vector<PartData*>& MarketData::GetPartDataTimeVec() {
    InitMarketData();
    return m_vPartsTime;
}

const std::vector<TrainMarketData*>& MarketData::GetTrainMarketDataVec() {
    InitMarketData();
    return m_vTrains;
}

const std::vector<TrainMarketData*>& MarketData::GetTrainMarketDataTimeVec() {
    InitMarketData();
    return m_vTrainsTime;
}

void MarketData::SetMplr(CGMarketPartListRes* response) {
    if (response == nullptr) return;
    // The unique_ptr owns the reply from here on, so the dispatcher must not delete it as well.
    response->deleteAfterDispatch = false;
    m_lNextResListDate = SafeNum::ToTime(response->GetNextRefreshTm());
    ReleaseAll(m_vParts);
    // Resetting to the pointer already held would delete the reply that the loop below reads.
    if (m_pMplr.get() != response) m_pMplr.reset(response);
    for (int i = 0; i < response->GetPartListLen(); ++i) {
        CGMarketPartListElement* e = response->GetPPartList() != nullptr ? response->GetPPartList()[i] : nullptr;
        if (e == nullptr) continue;
        // Own copies: an entry a screen still holds outlives the reply.
        PartData* entry = OnePartData(static_cast<unsigned short>(e->GetPartTypeID()));
        m_vParts.push_back(entry);
    }
}

// Works like SetMplr for trains, but leaves the next refresh date as it is.
void MarketData::SetMtlr(CGMarketTrainListRes* response) {
    if (response == nullptr) return;
    response->deleteAfterDispatch = false;
    ReleaseAll(m_vTrains);
    if (m_pMtlr.get() != response) m_pMtlr.reset(response);
    for (int i = 0; i < response->GetPartTrainListLen(); ++i) {
        CGMarketTrainListElement* e =
            response->GetPPartTrainList() != nullptr ? response->GetPPartTrainList()[i] : nullptr;
        if (e != nullptr) m_vTrains.push_back(TrainEntry(static_cast<unsigned short>(e->GetTrainTypeID())));
    }
}

// Searches the untimed list alone; an entry of the time-limited list is not removed by this call.
void MarketData::RemovePartData(PartData* entry) { RemoveOne(m_vParts, entry); }

void MarketData::RemoveTrainData(TrainMarketData* entry) { RemoveOne(m_vTrains, entry); }

// The gem list is not touched here, which is why the destructor releases it separately.
void MarketData::ClearTokenMarketData() {
    ReleaseAll(m_vParts);
    ReleaseAll(m_vPartsTime);
    ReleaseAll(m_vTrains);
    ReleaseAll(m_vTrainsTime);
}

int64_t MarketData::GetRefresRemainMs() {
    // A negative date, such as the initial -1, means that no refresh time is known yet.
    if (m_lNextResListDate < 0) {
        m_lRefreshRemainMs = 0;
        return 0;
    }
    const int64_t now = m_pOwner != nullptr ? m_pOwner->GetSvrTm() : Func::MillisecondNow();
    // A date of 1005000 read at 1000000 leaves 5000 ms; once the date has passed the result stays
    // at 0.
    m_lRefreshRemainMs = std::max<int64_t>(0, m_lNextResListDate - now);
    return m_lRefreshRemainMs;
}
