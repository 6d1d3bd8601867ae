/*
 * A reload request is counted first, then passed on to the shared texture cache.
 */
#include "scene/GraphicsContext.h"

#include "sprites/TextureCache.h"

namespace engine {

GraphicsContext& GraphicsContext::shared() {
    static GraphicsContext context;
    return context;
}

void GraphicsContext::reloadAllTextures() {
    ++textureReloads_;
    TextureCache::shared().reloadAllTextures();
}

}  // namespace engine
