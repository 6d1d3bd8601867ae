#pragma once
// GameSceneLayer: the layer holding the three game views, the map of China,
// the station platform and the running train, exactly one visible at a
// time. The views are made when the layer first enters the scene (map,
// station, running view, in that order) and live as long as it; the map is
// shown first.
#include "scene/Layer.h"

class ChinaMap;
class RunScene;
class SceneStation;

class GameSceneLayer : public engine::Layer {
public:
    static GameSceneLayer* create();

    void onEnter() override;

    // Null while the view does not exist.
    ChinaMap* GetMapLayer() const { return m_pMapLayer; }
    SceneStation* GetStationScene() const { return m_pStationScene; }
    RunScene* GetRunScene() const { return m_pRunScene; }

    void HideAll();
    // Shows the map and refreshes every station marker.
    void ShowMap();
    void ShowStation();
    // Shows the running view and starts the running ambience.
    void ShowRunScene();
    // The running and station views reload their captain pictures.
    void freshSceneCaptain();

private:
    ChinaMap* m_pMapLayer = nullptr;
    SceneStation* m_pStationScene = nullptr;
    RunScene* m_pRunScene = nullptr;
};
