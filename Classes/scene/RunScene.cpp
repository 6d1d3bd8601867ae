#include "scene/RunScene.h"

#include "data/TrainData.h"

void RunScene::ShowTrain(TrainData* train) {
    Called("ShowTrain", static_cast<long long>(train != nullptr ? train->GetInBagID() : -1));
}
