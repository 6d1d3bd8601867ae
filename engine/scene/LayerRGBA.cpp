/*
 * Switches on both cascade flags, which a plain Node leaves off.
 */
#include "scene/LayerRGBA.h"

namespace engine {

LayerRGBA* LayerRGBA::create() { return createObject<LayerRGBA>(); }

LayerRGBA::LayerRGBA() {
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

}  // namespace engine
