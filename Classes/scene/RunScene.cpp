#include "scene/RunScene.h"

#include "data/TrainData.h"

RunScene* RunScene::create() { return engine::createObject<RunScene>(); }

void RunScene::ShowTrain(TrainData* train) {
    m_log.Note("ShowTrain", {train != nullptr ? train->GetInBagID() : -1});
}
