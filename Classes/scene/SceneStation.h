#pragma once
// SceneStation: the station platform view.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls (a station, train or batch by its id, -1 for none).
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class GoodsData;
class StationData;
class TrainData;

class SceneStation : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(SceneStation)
    // Dresses the view for the station.
    void ShowStation(StationData* station);
    // Puts the train on the platform.
    void ShowTrain(TrainData* train);
    void RefreshData() { Called("RefreshData"); }
    // Reloads the captain picture of the train shown.
    void loadCaptain() { Called("loadCaptain"); }
    void OnLoadGoods(GoodsData* batch);
    void OnUnLoadGoods(GoodsData* batch);
};
