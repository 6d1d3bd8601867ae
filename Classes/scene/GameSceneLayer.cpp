#include "scene/GameSceneLayer.h"

GameSceneLayer* GameSceneLayer::create() { return engine::createObject<GameSceneLayer>(); }
