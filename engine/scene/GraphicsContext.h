#pragma once
// The hooks the host calls when the GL context was lost and re-created.
// There is no GPU here: each hook only counts its calls (reloading textures
// also asks the texture cache to reload what it can from files).
namespace engine {

class GraphicsContext {
public:
    static GraphicsContext& shared();

    void invalidateStateCache() { ++stateCacheInvalidations_; }
    void reloadDefaultShaders() { ++shaderReloads_; }
    void reinitPrimitives() { ++primitiveReinits_; }
    void reloadAllTextures();
    void restoreDefaultValues() { ++defaultRestores_; }

    int stateCacheInvalidations() const { return stateCacheInvalidations_; }
    int shaderReloads() const { return shaderReloads_; }
    int primitiveReinits() const { return primitiveReinits_; }
    int textureReloads() const { return textureReloads_; }
    int defaultRestores() const { return defaultRestores_; }
    void reset() { *this = GraphicsContext(); }

private:
    int stateCacheInvalidations_ = 0;
    int shaderReloads_ = 0;
    int primitiveReinits_ = 0;
    int textureReloads_ = 0;
    int defaultRestores_ = 0;
};

}  // namespace engine
