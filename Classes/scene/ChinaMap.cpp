#include "scene/ChinaMap.h"

#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "zel/net/msg/CGMsgs.h"

ChinaMap* ChinaMap::create() { return engine::createObject<ChinaMap>(); }

void ChinaMap::ActiveStation(int stationId) { m_vActive.push_back(stationId); }

void ChinaMap::InitFocus() { ++m_iFocusCount; }

void ChinaMap::SetUsetage(int usage) {
    m_iUsetage = usage;
    Note(Format("SetUsetage", static_cast<long long>(usage)));
    if (usage == CHINA_MAP_USETAGE_NORMAL) m_iPlanTrainId = -1;
}

void ChinaMap::InitTrainData(TrainData& train) {
    m_iPlanTrainId = train.GetInBagID();
    Note(Format("InitTrainData", static_cast<long long>(train.GetInBagID())));
    std::vector<int> route;
    if (train.GetTrainElement() != nullptr) route.push_back(static_cast<unsigned short>(train.GetTrainElement()->GetSrcStationID()));
    train.SetTransferStationArray(route);
}

void ChinaMap::SetTargetStation(int stationId) {
    Note(Format("SetTargetStation", static_cast<long long>(stationId)));
    TrainData* train = g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(m_iPlanTrainId) : nullptr;
    if (train == nullptr) return;
    std::vector<int> route = train->GetTransferStationArray();
    route.push_back(stationId);
    train->SetTransferStationArray(route);
}

void ChinaMap::FocusTo(float x, float y) {
    Note(Format("FocusTo", static_cast<long long>(x), static_cast<long long>(y)));
}
