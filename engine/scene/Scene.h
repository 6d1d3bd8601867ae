#pragma once
// The root of a screen: Director runs one scene at a time.
#include "scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace engine
