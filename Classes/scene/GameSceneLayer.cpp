/*
 * Switches between three child views by hiding them all and then showing one. Until onEnter has
 * made them the pointers are null and the show methods change nothing. Hiding does more than stop
 * the drawing: the station and running views drop their train pictures in update while invisible,
 * so after a switch the train has to be handed to the view again.
 */
#include "scene/GameSceneLayer.h"

#include "scene/ChinaMap.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "util/SoundFactory.h"

GameSceneLayer* GameSceneLayer::create() { return engine::createObject<GameSceneLayer>(); }

void GameSceneLayer::onEnter() {
    engine::Layer::onEnter();
    // A later entry keeps the existing views instead of adding a second set.
    if (m_pMapLayer != nullptr || m_pStationScene != nullptr || m_pRunScene != nullptr) return;
    // A view that failed to initialise stays null (create gives null).
    m_pMapLayer = ChinaMap::create();
    if (m_pMapLayer != nullptr) addChild(m_pMapLayer);
    m_pStationScene = SceneStation::create();
    if (m_pStationScene != nullptr) addChild(m_pStationScene);
    m_pRunScene = RunScene::create();
    if (m_pRunScene != nullptr) addChild(m_pRunScene);
    ShowMap();
}

void GameSceneLayer::HideAll() {
    if (m_pMapLayer != nullptr) m_pMapLayer->setVisible(false);
    if (m_pStationScene != nullptr) m_pStationScene->setVisible(false);
    if (m_pRunScene != nullptr) m_pRunScene->setVisible(false);
}

void GameSceneLayer::ShowMap() {
    HideAll();
    if (m_pMapLayer == nullptr) return;
    m_pMapLayer->setVisible(true);
    m_pMapLayer->UpdateStationState();
}

void GameSceneLayer::ShowStation() {
    HideAll();
    if (m_pStationScene != nullptr) m_pStationScene->setVisible(true);
}

void GameSceneLayer::ShowRunScene() {
    HideAll();
    // Without the view no ambience starts.
    if (m_pRunScene == nullptr) return;
    m_pRunScene->setVisible(true);
    SoundFactory::OnRunning();
}

void GameSceneLayer::freshSceneCaptain() {
    if (m_pRunScene != nullptr) m_pRunScene->loadCaptain();
    if (m_pStationScene != nullptr) m_pStationScene->loadCaptain();
}
