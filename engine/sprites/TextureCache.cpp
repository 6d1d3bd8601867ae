/*
 * Keeps one counted reference to every cached texture, and loads pictures either at once or
 * through a queue of jobs. A queued job is read and decoded on a worker thread, then its pixels go
 * through MainThreadQueue to a closure that makes the texture, caches it and runs the callback.
 * The texture map has no lock, so only the main thread may touch it; mutex_ guards just the job
 * queue and the worker's flags and counter. The worker ends when the queue runs dry and is started
 * again by the next job.
 */
#include "sprites/TextureCache.h"

#include <memory>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/FileUtils.h"
#include "sprites/Image.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock because the worker reads it between two jobs; clearing the queue as
        // well means that at most the file in progress is still finished.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // A std::thread that is still joinable when destroyed ends the process, so the join is needed
    // even if the loop has already returned.
    if (worker_.joinable()) worker_.join();
    // Textures are left to the process exit: other singletons may still
    // point at them while they are destroyed.
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* t = textureForKey(path)) return t;
    // The decoder's pixels become the texture's: one copy of the picture.
    int w = 0, h = 0;
    PixelBuffer pixels = Image::decodeFile(path, w, h);
    Texture2D* texture = nullptr;
    if (!pixels.empty()) {
        // The reference that comes with new becomes the cache's own, so success needs no retain
        // and failure must release it.
        texture = new Texture2D();
        if (texture->initWithStraightPixels(std::move(pixels), w, h, Texture2D::defaultAlphaPixelFormat())) {
            texture->setPath(path);
            textures_[path] = texture;  // the cache's reference
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    if (!texture) logOnce("picture " + path, "TextureCache: cannot load '%s'", path.c_str());
    return texture;
}

// Call with mutex_ held. The worker clears workerRunning_ under the same lock, so seeing false
// here means it has left its loop for good and the join cannot deadlock.
void TextureCache::ensureWorker() {
    if (workerRunning_) return;
    // Assigning to a std::thread that is still joinable would end the process, so the finished one
    // is joined first.
    if (worker_.joinable()) worker_.join();
    workerRunning_ = true;
    worker_ = std::thread(&TextureCache::workerLoop, this);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    if (Texture2D* cached = textureForKey(path)) {
        // The callback runs later, and the texture could be removed from the cache before then;
        // this reference keeps it alive until the closure is done.
        cached->retain();
        MainThreadQueue::shared().post([cached, callback]() {
            if (callback) callback(cached);
            cached->release();
        });
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The default format is read now, on the caller's thread, so changing it later does not affect
    // jobs already queued. The job goes in before the worker is ensured, since a worker that finds
    // the queue empty stops.
    jobs_.push_back(Job{path, path, Texture2D::defaultAlphaPixelFormat(), std::move(callback)});
    ensureWorker();
    wake_.notify_one();
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, MenuHandler handler) {
    // Balanced by the release in the closure, which runs whether the load succeeds or fails.
    if (target) target->retain();
    addImageAsync(path, [target, handler](Texture2D* texture) {
        if (target && handler) (target->*handler)(texture);
        if (target) target->release();
    });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_ || jobs_.empty()) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted before the lock is dropped, so a waiter never sees an empty queue and a zero
        // count while this job is still being decoded.
        ++busy_;
        lock.unlock();

        // Decode off the main thread; the texture is made and cached there
        // from the decoder's own buffer, handed over (the queue's lock
        // orders the worker's writes before the main thread's reads).
        std::shared_ptr<PixelBuffer> pixels;
        int w = 0, h = 0;
        {
            std::vector<unsigned char> bytes = FileUtils::shared().getData(job.path);
            if (!bytes.empty()) {
                PixelBuffer decoded = Image::decode(bytes.data(), bytes.size(), w, h);
                if (!decoded.empty()) pixels = std::make_shared<PixelBuffer>(std::move(decoded));
            }
        }
        // Job and pixels are held through shared pointers, so copying the closure copies neither
        // the callback nor the picture.
        auto shared = std::make_shared<Job>(std::move(job));
        MainThreadQueue::shared().post([this, shared, pixels, w, h]() {
            // Looked up again because the same path may have been queued twice or loaded by
            // addImage meanwhile; the extra pixels are then dropped and both callers get the same
            // texture.
            Texture2D* texture = textureForKey(shared->key);
            if (!texture && pixels && !pixels->empty()) {
                texture = new Texture2D();
                if (texture->initWithStraightPixels(std::move(*pixels), w, h, shared->format)) {
                    texture->setPath(shared->path);
                    textures_[shared->key] = texture;
                } else {
                    texture->release();
                    texture = nullptr;
                }
            }
            if (!texture) logOnce("picture " + shared->path, "TextureCache: cannot load '%s'", shared->path.c_str());
            if (shared->callback) shared->callback(texture);
        });

        lock.lock();
        // Lowered only after the result was posted, which is what lets waitForAsyncLoads promise
        // that nothing is left on the worker's side.
        --busy_;
        idle_.notify_all();
    }
    workerRunning_ = false;
    idle_.notify_all();
}

void TextureCache::waitForAsyncLoads() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // With two files queued and one being decoded this gives 3; a result that only waits for its
    // callback is no longer counted.
    return jobs_.size() + busy_;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (!key.empty()) {
        if (Texture2D* t = textureForKey(key)) return t;
    }
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(*image)) {
        texture->release();
        return nullptr;
    }
    if (key.empty()) {
        // Without a key nothing is cached, so the caller must retain the texture to keep it beyond
        // the autorelease.
        texture->autorelease();
        return texture;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    // Retained before the old entry is released, so adding a texture again under its own key
    // cannot drop its last reference.
    texture->retain();
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[key] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::keyForTexture(const Texture2D* texture) const {
    // A linear search; for a texture under several keys the first in key order is returned.
    for (const auto& kv : textures_)
        if (kv.second == texture) return kv.first;
    return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Goes through the whole map because a texture may sit under several keys, each entry with a
    // reference of its own.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. A texture cached under two keys counts 2 and
        // therefore stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& kv : textures_) {
        Texture2D* t = kv.second;
        // Pictures without a file cannot be read again and keep their pixels, as do those whose
        // file no longer decodes.
        if (t->getPath().empty()) continue;
        int w = 0, h = 0;
        PixelBuffer pixels = Image::decodeFile(t->getPath(), w, h);
        if (!pixels.empty()) {
            TextureFilter filter = t->getFilter();
            // Refilled in place, so pointers held elsewhere stay valid; the filter was read
            // beforehand and Nearest is set again afterwards.
            t->initWithStraightPixels(std::move(pixels), w, h, t->getPixelFormat());
            if (filter == TextureFilter::Nearest) t->setAliasTexParameters();
        }
    }
}

}  // namespace engine
