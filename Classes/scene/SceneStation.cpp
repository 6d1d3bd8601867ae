#include "scene/SceneStation.h"

#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"

SceneStation* SceneStation::create() { return engine::createObject<SceneStation>(); }

void SceneStation::ShowStation(StationData* station) {
    m_log.Note("ShowStation", {station != nullptr ? station->GetStationID() : -1});
}

void SceneStation::ShowTrain(TrainData* train) { m_log.Note("ShowTrain", {train != nullptr ? train->GetInBagID() : -1}); }

void SceneStation::OnLoadGoods(GoodsData* batch) {
    m_log.Note("OnLoadGoods", {batch != nullptr ? batch->GetGoodsID() : -1});
}

void SceneStation::OnUnLoadGoods(GoodsData* batch) {
    m_log.Note("OnUnLoadGoods", {batch != nullptr ? batch->GetGoodsID() : -1});
}
