/*
 * Gives a scene the window's size and lets its position place the lower-left corner.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace engine {

Scene* Scene::create() { return createObject<Scene>(); }

Scene::Scene() { ignoreAnchor_ = true; }

bool Scene::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
