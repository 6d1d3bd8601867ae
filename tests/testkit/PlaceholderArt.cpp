#include "PlaceholderArt.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Image.h"
#include "sprites/PixelBuffer.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"

namespace testkit {
namespace {

// What the start-up loads: the sheet the splash keeps and those it loads
// one after another, then the animations.
const char* const kSheets[] = {
    "ui/loading_03",   "ui/rgb555a1_001", "ui/rgb555a1_002", "ui/rgba4444_000", "ui/rgba4444_001", "ui/rgba4444_002",
    "ui/rgba4444_003", "ui/rgba4444_004", "ui/rgba8888_001", "ui/rgba8888_002", "ui/rgba8888_003", "ui/rgba8888_004",
};
const char* const kAnimations = "ui/ani.plist";

// ---- the sheets' pixels, decoded once for all programs ------------------------
//
// Decoding the sheets costs a quarter of a second, more than most tests:
// the first program to need a sheet keeps its premultiplied pixels beside
// the art (<art>.pixels/<sheet>.rgba, headed by the picture's size and
// time), and the others read them back whole. A header that does not match
// the picture (the art was made again) means decoding it again.

struct PixelsHeader {
    char magic[8];
    int64_t pictureSize;
    int64_t pictureTime;
    int32_t width;
    int32_t height;
};
const char kMagic[8] = {'a', 'r', 't', 'p', 'i', 'x', '1', '\0'};

std::string PixelsPath(const std::string& sheet) {
    std::string name = sheet;
    for (char& c : name)
        if (c == '/') c = '_';
    return PlaceholderArt::Dir() + ".pixels/" + name + ".rgba";
}

PixelsHeader HeaderOf(const struct stat& picture, int width, int height) {
    PixelsHeader h;
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.pictureSize = static_cast<int64_t>(picture.st_size);
    h.pictureTime = static_cast<int64_t>(picture.st_mtim.tv_sec) * 1000000000 + picture.st_mtim.tv_nsec;
    h.width = width;
    h.height = height;
    return h;
}

engine::Texture2D* ReadKept(const std::string& path, const struct stat& picture) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return nullptr;
    PixelsHeader h;
    engine::Texture2D* texture = nullptr;
    if (std::fread(&h, sizeof h, 1, in) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
        h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384) {
        const PixelsHeader want = HeaderOf(picture, h.width, h.height);
        const size_t size = static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4;
        if (h.pictureSize == want.pictureSize && h.pictureTime == want.pictureTime) {
            auto* bytes = static_cast<uint8_t*>(engine::PixelBuffer::allocate(size));
            engine::PixelBuffer pixels = engine::PixelBuffer::adopt(bytes, bytes != nullptr ? size : 0);
            if (bytes != nullptr && std::fread(bytes, 1, size, in) == size) {
                texture = new engine::Texture2D();
                if (!texture->initWithPremultipliedData(std::move(pixels), h.width, h.height,
                                                        engine::PixelFormat::RGBA8888)) {
                    texture->release();
                    texture = nullptr;
                }
            }
        }
    }
    std::fclose(in);
    return texture;
}

void Keep(const std::string& path, const struct stat& picture, const engine::Texture2D& texture) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written aside and renamed: programs starting together never read half a file.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) return;
    const PixelsHeader h = HeaderOf(picture, texture.getPixelsWide(), texture.getPixelsHigh());
    const bool ok = std::fwrite(&h, sizeof h, 1, out) == 1 &&
                    std::fwrite(texture.getData(), 1, texture.dataSize(), out) == texture.dataSize();
    if (std::fclose(out) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0) return;
    std::remove(temp.c_str());
}

// The picture of a sheet, from the kept pixels or decoded; null when the
// art has no such picture.
engine::Texture2D* SheetTexture(const std::string& sheet) {
    const std::string picture = PlaceholderArt::Dir() + "/" + sheet + ".png";
    struct stat st;
    if (::stat(picture.c_str(), &st) != 0) return nullptr;
    const std::string kept = PixelsPath(sheet);
    if (engine::Texture2D* texture = ReadKept(kept, st)) return texture;
    int width = 0, height = 0;
    engine::PixelBuffer pixels = engine::Image::decodeFile(picture, width, height);
    if (pixels.empty()) return nullptr;
    auto* texture = new engine::Texture2D();
    if (!texture->initWithStraightPixels(std::move(pixels), width, height, engine::PixelFormat::RGBA8888)) {
        texture->release();
        return nullptr;
    }
    Keep(kept, st, *texture);
    return texture;
}

// ---- the frames and animations, loaded once per program ---------------------

struct Loaded {
    std::map<std::string, engine::SpriteFrame*> frames;
    std::map<std::string, engine::Animation*> animations;
};

// Never destroyed: the caches still hold the frames when the program ends,
// and the leak checker finds them through it.
const Loaded& LoadOnce() {
    static const Loaded* const loaded = [] {
        auto* out = new Loaded;
        // Read from the art's own folder, whatever the test's root holds.
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::string root = files.getResourceRoot();
        files.setResourceRoot(PlaceholderArt::Dir());
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        engine::AnimationCache& animations = engine::AnimationCache::shared();
        frames.removeSpriteFrames();
        animations.removeAllAnimations();
        for (const char* sheet : kSheets) {
            const std::string plist = std::string(sheet) + ".plist";
            engine::Texture2D* texture = SheetTexture(sheet);
            if (texture == nullptr) {
                engine::log("PlaceholderArt: no picture of %s under %s", sheet, PlaceholderArt::Dir().c_str());
                continue;
            }
            texture->setPath(std::string(sheet) + ".png");
            frames.addSpriteFramesWithFile(plist, texture);
            texture->release();  // the frames hold it
            for (const std::string& name : frames.frameNamesOfFile(plist)) out->frames[name] = nullptr;
        }
        // A name in two sheets is the later sheet's frame, as in the game.
        for (auto& entry : out->frames) {
            entry.second = frames.spriteFrameByName(entry.first);
            if (entry.second != nullptr) entry.second->retain();
        }
        animations.addAnimationsWithFile(kAnimations);
        for (const std::string& name : animations.animationNamesOfFile(kAnimations)) {
            engine::Animation* animation = animations.animationByName(name);
            if (animation == nullptr) continue;
            animation->retain();
            out->animations[name] = animation;
        }
        files.setResourceRoot(root);
        return out;
    }();
    return *loaded;
}

}  // namespace

const std::string& PlaceholderArt::Dir() {
    static const std::string dir = TEST_ART_DIR;
    return dir;
}

void PlaceholderArt::Install() {
    engine::FileUtils::shared().setSearchPaths({Dir()});
    const Loaded& loaded = LoadOnce();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const auto& entry : loaded.frames)
        if (entry.second != nullptr) frames.addSpriteFrame(entry.second, entry.first);
    engine::AnimationCache& animations = engine::AnimationCache::shared();
    for (const auto& entry : loaded.animations) animations.addAnimation(entry.second, entry.first);
}

void PlaceholderArt::Remove() {
    engine::FileUtils::shared().setSearchPaths({});
    const Loaded& loaded = LoadOnce();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const auto& entry : loaded.frames) frames.removeSpriteFrameByName(entry.first);
    engine::AnimationCache& animations = engine::AnimationCache::shared();
    for (const auto& entry : loaded.animations) animations.removeAnimationByName(entry.first);
}

}  // namespace testkit
