#pragma once
// Animations by name, filled from animation plists:
//   "animations": { name: { "frames": [frame names], "delay": seconds } }
// or the richer form
//   "animations": { name: { "frames": [ { "spriteframe": name,
//        "delayUnits": n } ], "delayPerUnit": s, "loops": n,
//        "restoreOriginalFrame": bool } },
//   "properties": { "spritesheets": [sheet plists] }
// Frame names are looked up in the sprite-frame cache (sheets listed under
// "properties" are loaded first); unknown frames are skipped (logged).
#include <map>
#include <string>
#include <cstddef>
#include <vector>

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);
    // Returns the number of animations added.
    size_t addAnimationsWithFile(const std::string& plist);
    // Null when missing.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    // Removes the animations that plist added.
    void removeAnimationsFromFile(const std::string& plist);
    void removeAllAnimations();
    // The names of the animations that plist added (empty when not loaded).
    std::vector<std::string> animationNamesOfFile(const std::string& plist) const;
    size_t animationCount() const { return animations_.size(); }

private:
    std::map<std::string, Animation*> animations_;
    std::map<std::string, std::vector<std::string>> namesOfPlist_;
};

}  // namespace engine
