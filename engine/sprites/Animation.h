#pragma once
// A frame animation: sprite frames, each shown for a number of delay units
// (delayPerUnit seconds each), played `loops` times.
#include <cstddef>
#include <vector>

#include "base/Ref.h"

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    bool init(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }

private:
    SpriteFrame* frame_ = nullptr;
    float delayUnits_ = 1.f;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped; each frame lasts one unit of `delay` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops = 1);
    ~Animation() override;
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }
    // Null out of range.
    SpriteFrame* getSpriteFrameAt(size_t index) const;
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d < 0.f ? 0.f : d; }
    float getTotalDelayUnits() const;
    // One loop's length × loops.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_ * loops_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }

private:
    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
