#pragma once
// Plays an Animation on a sprite: frame i shows from the moment the delay
// units of the frames before it have passed; the last frame stays at the
// end (or the original frame comes back when the animation asks for it).
#include <vector>

#include "actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null animation: logged, null.
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return current_; }

private:
    Animation* animation_ = nullptr;
    std::vector<float> starts_;  // fraction of one loop at which each frame starts
    SpriteFrame* original_ = nullptr;
    int current_ = -1;
    unsigned loopsDone_ = 0;
};

}  // namespace engine
