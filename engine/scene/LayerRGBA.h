#pragma once
// A layer whose opacity and colour cascade to its children; setOpacity,
// getOpacity and setColor are virtual (Node's) so subclasses can pass them
// on to the nodes they wrap.
#include "scene/Layer.h"

namespace engine {

class LayerRGBA : public Layer {
public:
    static LayerRGBA* create();
    LayerRGBA();
};

}  // namespace engine
