#pragma once
// Textures by key (the path they were loaded from, or a name given by the
// caller). Main thread only, except that asynchronous loads read and decode
// the file on a worker thread and then hand the texture to the main thread:
// the callback runs in the MainThreadQueue phase of a later frame step, never
// inside addImageAsync. A callback may start further asynchronous loads.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "scene/Callbacks.h"
#include "sprites/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
public:
    static TextureCache& shared();
    ~TextureCache();

    // Loads (or returns the cached) texture of a file; null when the file is
    // missing or cannot be decoded (logged).
    Texture2D* addImage(const std::string& path);
    // The callback gets the texture, or null when loading failed.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Calls target->handler(texture) (target retained until then).
    void addImageAsync(const std::string& path, Ref* target, MenuHandler handler);
    // Makes a texture of an image and caches it under `key` (an existing
    // texture under that key is returned as it is).
    Texture2D* addUIImage(Image* image, const std::string& key);
    // Caches a texture made elsewhere (retained).
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    // The key a texture is cached under, or empty.
    std::string keyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    // Reloads file-backed textures from their files (GL context re-created).
    void reloadAllTextures();
    size_t textureCount() const { return textures_.size(); }

    // The pixel format recorded by new textures.
    void setDefaultPixelFormat(PixelFormat format) { Texture2D::setDefaultAlphaPixelFormat(format); }
    PixelFormat getDefaultPixelFormat() const { return Texture2D::defaultAlphaPixelFormat(); }

    // Blocks until the worker has decoded every queued file and posted its
    // result (tests; the callbacks still wait for a frame step).
    void waitForAsyncLoads();
    size_t pendingAsyncLoads() const;

private:
    struct Job {
        std::string key;
        std::string path;
        PixelFormat format;
        std::function<void(Texture2D*)> callback;
    };
    void workerLoop();
    void ensureWorker();

    std::map<std::string, Texture2D*> textures_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    size_t busy_ = 0;
    bool stopping_ = false;
    bool workerRunning_ = false;
    std::thread worker_;
};

}  // namespace engine
