/*
 * Reads sprite-sheet plists and keeps their frames by name for the sprite classes to look up.
 * addFrames finds the sheet's picture, readFrame decodes the entries, and addSpriteFrame stores
 * each result with one reference held by the cache. A second map remembers which names came from
 * which plist, so that a whole sheet can be removed again. Frames and textures are reference
 * counted, so a sprite that retained a frame keeps it after the cache lets go.
 */
#include "sprites/SpriteFrameCache.h"

#include "base/Log.h"
#include "platform/GeometryText.h"
#include "platform/PlistValue.h"
#include "sprites/SpriteFrame.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

namespace {
std::string directoryOf(const std::string& path) {
    // The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and a path without a slash gives an empty string.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string replaceExtension(const std::string& path, const std::string& ext) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "v1.2/menu" becomes "v1.2/menu.png" and
    // is not cut at "v1".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

bool boolOf(const PlistValue* v) { return v && v->asBool(); }

// One frame entry of any of the common sheet formats.
bool readFrame(const PlistValue* d, Rect& rect, bool& rotated, Vec2& offset, Size& source) {
    // Returns false for an entry that cannot be used, and the caller then skips it. The outputs
    // may be partly filled by that time. The keys present decide the format, and the text form is
    // tried before the one with separate numbers.
    if (!d || !d->isDictionary()) return false;
    if (d->objectForKey("frame") || d->objectForKey("textureRect")) {
        const std::string frameText =
            d->objectForKey("frame") ? d->stringForKey("frame") : d->stringForKey("textureRect");
        if (!parseRect(frameText, rect)) return false;
        rotated = boolOf(d->objectForKey("rotated")) || boolOf(d->objectForKey("textureRotated"));
        offset = pointFromString(d->objectForKey("offset") ? d->stringForKey("offset")
                                                           : d->stringForKey("spriteOffset"));
        std::string sourceText =
            d->objectForKey("sourceSize") ? d->stringForKey("sourceSize") : d->stringForKey("spriteSourceSize");
        // A sheet that gives no source size is taken as untrimmed.
        source = sourceText.empty() ? rect.size : sizeFromString(sourceText);
    } else if (d->objectForKey("width")) {
        rect = Rect(static_cast<float>(d->doubleForKey("x")), static_cast<float>(d->doubleForKey("y")),
                    static_cast<float>(d->doubleForKey("width")), static_cast<float>(d->doubleForKey("height")));
        rotated = false;
        offset = Vec2(static_cast<float>(d->doubleForKey("offsetX")), static_cast<float>(d->doubleForKey("offsetY")));
        float ow = static_cast<float>(d->doubleForKey("originalWidth", rect.size.width));
        float oh = static_cast<float>(d->doubleForKey("originalHeight", rect.size.height));
        // Negative original sizes are accepted by dropping the sign, so -64 counts as 64.
        source = Size(ow < 0 ? -ow : ow, oh < 0 ? -oh : oh);
    } else {
        return false;
    }
    if (rect.size.width < 0.f || rect.size.height < 0.f) return false;
    // Covers both formats: a source size with an empty or negative side would give sprites no
    // usable content size, so the rectangle's size stands in.
    if (source.width <= 0.f || source.height <= 0.f) source = rect.size;
    return true;
}
}  // namespace

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addFrames(plist, nullptr, {}); }

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addFrames(plist, nullptr, textureFile);
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    return addFrames(plist, texture, {});
}

size_t SpriteFrameCache::addFrames(const std::string& plist, Texture2D* texture, const std::string& textureFile) {
    PlistValue* root = PlistValue::dictionaryWithContentsOfFile(plist);
    const PlistValue* frames = root->objectForKey("frames");
    // Leaving here keeps the plist out of loadedPlists_, so isPlistLoaded does not report it on
    // account of this call.
    if (!frames || !frames->isDictionary()) {
        log("SpriteFrameCache: '%s' has no frames dictionary", plist.c_str());
        return 0;
    }
    // The picture is chosen in order: the texture passed in, the file passed in, the name in the
    // metadata, then the plist's own name with ".png". A given texture skips the search
    // altogether.
    if (!texture) {
        std::string file = textureFile;
        if (file.empty()) {
            std::string named;
            if (const PlistValue* meta = root->objectForKey("metadata")) {
                named = meta->stringForKey("textureFileName");
                if (named.empty()) named = meta->stringForKey("realTextureFileName");
            }
            // Only a plain file name next to the plist: names from data never
            // climb out of the sheet's folder.
            if (!named.empty() && named.find("..") == std::string::npos && named[0] != '/')
                file = directoryOf(plist) + named;
            else
                file = replaceExtension(plist, ".png");
        }
        // A null result does not stop the load. The frames below are still made with their real
        // sizes, so sprites using them keep their layout.
        texture = TextureCache::shared().addImage(file);
        if (!texture)
            logOnce("picture " + file, "SpriteFrameCache: picture '%s' of '%s' missing; frames are placeholders",
                    file.c_str(), plist.c_str());
    }
    size_t added = 0;
    auto& names = framesOfPlist_[plist];
    for (const auto& entry : frames->entries()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
        if (!readFrame(entry.second, rect, rotated, offset, source)) {
            log("SpriteFrameCache: bad frame '%s' in '%s'", entry.first.c_str(), plist.c_str());
            // One bad entry costs only itself; it is neither counted nor listed under the plist.
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, source);
        addSpriteFrame(frame, entry.first);
        names.push_back(entry.first);
        ++added;
    }
    loadedPlists_.insert(plist);
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame that already has a name keeps it, even when it is cached under a different one.
    if (frame->getName().empty()) frame->setName(name);
    // Retained before the old entry is released, so adding the same frame again under its name
    // does not destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed: no reference is added, so a caller that keeps the frame must retain
    // it.
    return it == frames_.end() ? nullptr : it->second;
}

std::string SpriteFrameCache::nameOfFrame(const SpriteFrame* frame) const {
    // Searches the whole map by pointer. A frame cached under several names gives the first in
    // sorted order.
    for (const auto& kv : frames_)
        if (kv.second == frame) return kv.first;
    return {};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesOfPlist_.find(plist);
    if (it == framesOfPlist_.end()) return;
    // The call changes frames_ but not framesOfPlist_, so this list stays valid during the loop.
    // Names that are already gone are ignored.
    for (const auto& name : it->second) removeSpriteFrameByName(name);
    framesOfPlist_.erase(it);
    loadedPlists_.erase(plist);
}

std::vector<std::string> SpriteFrameCache::frameNamesOfFile(const std::string& plist) const {
    auto it = framesOfPlist_.find(plist);
    return it == framesOfPlist_.end() ? std::vector<std::string>() : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& kv : frames_) kv.second->release();
    frames_.clear();
    framesOfPlist_.clear();
    loadedPlists_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only the cache's own reference is left, so no sprite is holding
        // the frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase returns the next entry, since the erased iterator can no longer be advanced.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
