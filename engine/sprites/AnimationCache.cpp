/*
 * Keeps animations by name, holding a reference to each, and fills the table from plist files.
 * Loading a file first brings in the sprite sheets it lists, then builds each animation from
 * cached frames and stores it through the same path as a manual add. The names each file added are
 * kept separately, so its animations can be removed together later. Lookups hand out the stored
 * pointer without adding a reference.
 */
#include "sprites/AnimationCache.h"

#include "base/Log.h"
#include "platform/PlistValue.h"
#include "sprites/Animation.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released, so adding the same animation under its own name
    // again can't destroy it in between.
    animation->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        it->second->release();
        it->second = animation;
    } else {
        animations_[name] = animation;
    }
}

size_t AnimationCache::addAnimationsWithFile(const std::string& plist) {
    PlistValue* root = PlistValue::dictionaryWithContentsOfFile(plist);
    const PlistValue* animations = root->objectForKey("animations");
    if (!animations || !animations->isDictionary()) {
        log("AnimationCache: '%s' has no animations dictionary", plist.c_str());
        return 0;
    }
    if (const PlistValue* props = root->objectForKey("properties")) {
        if (const PlistValue* sheets = props->objectForKey("spritesheets")) {
            // Sheets come before the animations because frames are looked up by name below; a
            // sheet already loaded isn't read again.
            for (const PlistValue* sheet : sheets->elements()) {
                std::string name = sheet->asString();
                if (!name.empty() && !SpriteFrameCache::shared().isPlistLoaded(name))
                    SpriteFrameCache::shared().addSpriteFramesWithFile(name);
            }
        }
    }
    size_t added = 0;
    // Made once the file has proved to have an animations dictionary. The reference stays valid
    // during the loop, since addAnimation changes the other map.
    auto& names = namesOfPlist_[plist];
    for (const auto& entry : animations->entries()) {
        const PlistValue* def = entry.second;
        const PlistValue* frames = def ? def->objectForKey("frames") : nullptr;
        if (!frames || !frames->isArray()) {
            log("AnimationCache: animation '%s' in '%s' has no frames", entry.first.c_str(), plist.c_str());
            continue;
        }
        Animation* animation = Animation::create();
        const bool rich = def->objectForKey("delayPerUnit") != nullptr;
        for (const PlistValue* f : frames->elements()) {
            std::string frameName = f->isDictionary() ? f->stringForKey("spriteframe") : f->asString();
            // A plain string lasts one unit; a dictionary may give its own length, such as 2 for
            // twice as long, and defaults to 1 as well.
            float units = f->isDictionary() ? static_cast<float>(f->doubleForKey("delayUnits", 1.0)) : 1.f;
            SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
            if (!frame) {
                logOnce("frame " + frameName, "AnimationCache: animation '%s' refers to missing frame '%s'",
                        entry.first.c_str(), frameName.c_str());
                continue;
            }
            animation->addSpriteFrame(frame, units);
        }
        if (animation->getFrameCount() == 0) {
            log("AnimationCache: animation '%s' has no usable frames; skipped", entry.first.c_str());
            // Nothing is stored, so an animation already cached under this name stays.
            continue;
        }
        animation->setDelayPerUnit(static_cast<float>(rich ? def->doubleForKey("delayPerUnit")
                                                           : def->doubleForKey("delay")));
        // Clamped before the cast: -1 as a 32-bit unsigned would become 4294967295 loops.
        animation->setLoops(static_cast<unsigned>(def->intForKey("loops", 1) < 1 ? 1 : def->intForKey("loops", 1)));
        if (const PlistValue* restore = def->objectForKey("restoreOriginalFrame"))
            animation->setRestoreOriginalFrame(restore->asBool());
        addAnimation(animation, entry.first);
        names.push_back(entry.first);
        ++added;
    }
    return added;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAnimationsFromFile(const std::string& plist) {
    auto it = namesOfPlist_.find(plist);
    if (it == namesOfPlist_.end()) return;
    // A name already removed on its own is still listed here; removing it again does nothing.
    for (const auto& n : it->second) removeAnimationByName(n);
    namesOfPlist_.erase(it);
}

std::vector<std::string> AnimationCache::animationNamesOfFile(const std::string& plist) const {
    auto it = namesOfPlist_.find(plist);
    return it == namesOfPlist_.end() ? std::vector<std::string>() : it->second;
}

void AnimationCache::removeAllAnimations() {
    for (auto& kv : animations_) kv.second->release();
    animations_.clear();
    // Cleared too, so that no file still lists names that are gone.
    namesOfPlist_.clear();
}

}  // namespace engine
