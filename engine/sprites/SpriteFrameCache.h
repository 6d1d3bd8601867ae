#pragma once
// Sprite frames by name, filled from sprite-sheet plists: a "frames"
// dictionary of frame name -> { "frame" / "textureRect": "{{x,y},{w,h}}",
// "offset" / "spriteOffset": "{x,y}", "rotated" / "textureRotated": bool,
// "sourceSize" / "spriteSourceSize": "{w,h}" } (the older x / y / width /
// height / offsetX / offsetY / originalWidth / originalHeight keys too), and
// "metadata" / "textureFileName" naming the picture (else the plist's name
// with ".png"), resolved next to the plist. A missing picture leaves the
// frames as missing art (placeholders of their size).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/Geometry.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Returns the number of frames added (0 when the plist is missing or
    // malformed, logged).
    size_t addSpriteFramesWithFile(const std::string& plist);
    size_t addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    size_t addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when missing.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The name a frame is cached under, or empty.
    std::string nameOfFrame(const SpriteFrame* frame) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that plist added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    size_t frameCount() const { return frames_.size(); }
    bool isPlistLoaded(const std::string& plist) const { return loadedPlists_.count(plist) != 0; }
    // The names of the frames that plist added (empty when not loaded).
    std::vector<std::string> frameNamesOfFile(const std::string& plist) const;

    // Size of the placeholder sprites made for missing frame names.
    static Size missingFrameSize() { return Size(40.f, 40.f); }

private:
    size_t addFrames(const std::string& plist, Texture2D* texture, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::vector<std::string>> framesOfPlist_;
    std::set<std::string> loadedPlists_;
};

}  // namespace engine
