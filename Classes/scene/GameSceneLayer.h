#pragma once
// GameSceneLayer: the layer holding the three game views (the map of China,
// the station platform and the running train).
#include "scene/Layer.h"

class GameSceneLayer : public engine::Layer {
public:
    static GameSceneLayer* create();

    // The station view; null while it does not exist.
    engine::Node* GetStationScene() const { return m_pStationScene; }
    engine::Node* GetRunScene() const { return m_pRunScene; }
    engine::Node* GetMapLayer() const { return m_pMapLayer; }

    // Exactly one view shows: each Show hides the other two first.
    void HideAll();
    // The map, with its station markers refreshed.
    void ShowMap();
    void ShowStation();
    // The running view, with the running ambience.
    void ShowRunScene();

    // The views are children of this layer; these keep plain pointers.
    void SetStationScene(engine::Node* view) { m_pStationScene = view; }
    void SetRunScene(engine::Node* view) { m_pRunScene = view; }
    void SetMapLayer(engine::Node* view) { m_pMapLayer = view; }

private:
    engine::Node* m_pStationScene = nullptr;
    engine::Node* m_pRunScene = nullptr;
    engine::Node* m_pMapLayer = nullptr;
};
