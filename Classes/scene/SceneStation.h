#pragma once
// SceneStation: the station platform view. This form records what the game
// state asks it to show (a station or train by its id, -1 for none).
#include "scene/Layer.h"
#include "util/CallLog.h"

class GoodsData;
class StationData;
class TrainData;

class SceneStation : public engine::Layer {
public:
    static SceneStation* create();

    // Dresses the view for the station.
    void ShowStation(StationData* station);
    // Puts the train on the platform.
    void ShowTrain(TrainData* train);
    void RefreshData() { m_log.Note("RefreshData"); }
    void OnLoadGoods(GoodsData* batch);
    void OnUnLoadGoods(GoodsData* batch);

    const CallLog& GetCalls() const { return m_log; }

private:
    CallLog m_log;
};
