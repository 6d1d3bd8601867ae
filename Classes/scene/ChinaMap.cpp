#include "scene/ChinaMap.h"

#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "zel/net/msg/CGMsgs.h"

ChinaMap* ChinaMap::create() { return engine::createObject<ChinaMap>(); }

void ChinaMap::ActiveStation(int stationId) { m_vActive.push_back(stationId); }

void ChinaMap::InitFocus() { ++m_iFocusCount; }

void ChinaMap::SetUsetage(int usage) {
    m_iUsetage = usage;
    m_log.Note("SetUsetage", {usage});
    if (usage == CHINA_MAP_USETAGE_NORMAL) m_iPlanTrainId = -1;
}

void ChinaMap::InitTrainData(TrainData& train) {
    m_iPlanTrainId = train.GetInBagID();
    m_log.Note("InitTrainData", {train.GetInBagID()});
    std::vector<int> route;
    if (train.GetTrainElement() != nullptr) route.push_back(static_cast<unsigned short>(train.GetTrainElement()->GetSrcStationID()));
    train.SetTransferStationArray(route);
}

void ChinaMap::SetTargetStation(int stationId) {
    m_log.Note("SetTargetStation", {stationId});
    TrainData* train = g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(m_iPlanTrainId) : nullptr;
    if (train == nullptr) return;
    std::vector<int> route = train->GetTransferStationArray();
    route.push_back(stationId);
    train->SetTransferStationArray(route);
}

void ChinaMap::FocusTo(float x, float y) { m_log.Note("FocusTo", {static_cast<int64_t>(x), static_cast<int64_t>(y)}); }
