#include "scene/GameSceneLayer.h"

#include "scene/ChinaMap.h"
#include "util/SoundFactory.h"

GameSceneLayer* GameSceneLayer::create() { return engine::createObject<GameSceneLayer>(); }

void GameSceneLayer::HideAll() {
    for (engine::Node* view : {m_pMapLayer, m_pStationScene, m_pRunScene}) {
        if (view != nullptr) view->setVisible(false);
    }
}

void GameSceneLayer::ShowMap() {
    HideAll();
    if (m_pMapLayer == nullptr) return;
    m_pMapLayer->setVisible(true);
    if (ChinaMap* map = dynamic_cast<ChinaMap*>(m_pMapLayer)) map->UpdateStationState();
}

void GameSceneLayer::ShowStation() {
    HideAll();
    if (m_pStationScene != nullptr) m_pStationScene->setVisible(true);
}

void GameSceneLayer::ShowRunScene() {
    HideAll();
    if (m_pRunScene != nullptr) m_pRunScene->setVisible(true);
    SoundFactory::OnRunning();
}
