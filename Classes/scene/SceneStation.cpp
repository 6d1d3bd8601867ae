#include "scene/SceneStation.h"

#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"

void SceneStation::ShowStation(StationData* station) {
    Called("ShowStation", static_cast<long long>(station != nullptr ? station->GetStationID() : -1));
}

void SceneStation::ShowTrain(TrainData* train) {
    Called("ShowTrain", static_cast<long long>(train != nullptr ? train->GetInBagID() : -1));
}

void SceneStation::OnLoadGoods(GoodsData* batch) {
    Called("OnLoadGoods", static_cast<long long>(batch != nullptr ? batch->GetGoodsID() : -1));
}

void SceneStation::OnUnLoadGoods(GoodsData* batch) {
    Called("OnUnLoadGoods", static_cast<long long>(batch != nullptr ? batch->GetGoodsID() : -1));
}
