#pragma once
// Runs the current scene and the frame step.
//
// step(dt), in this fixed order:
//   1. a scene given to replaceScene / pushScene / popScene takes over
//      (the old one exits, is cleaned up and released; the new one enters);
//   2. scheduled per-frame updates (Node::update), then timed selectors;
//   3. actions;
//   4. work posted to MainThreadQueue before this step (HTTP answers,
//      asynchronous texture loads) — tasks posted now wait for a later step;
//   5. the autorelease pool drains (unless paused).
// The host calls mainLoop() once per frame interval; it steps only while the
// frame loop is running (startAnimation / stopAnimation) and not ended.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/GLView.h"

namespace engine {

class Scene;

class Director {
public:
    static Director& shared();

    // Starts the first scene at once (it enters immediately).
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next step; with no
    // running scene this is runWithScene.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }

    void step(float dt);
    void mainLoop();
    void mainLoop(float dt);

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the game: the running scene exits, no more steps.
    void end();
    bool isEnded() const { return ended_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    GLView& getOpenGLView() { return view_; }
    bool hasOpenGLView() const { return viewSet_; }
    // Marks the view as set up by the host (first start vs. GL re-creation).
    void setOpenGLView() { viewSet_ = true; }
    // The design size.
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }

    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }
    double getElapsedTime() const { return elapsed_; }

    // Tears everything down (tests, shutdown): scenes exit and are released,
    // actions, schedules, touch handlers, queued main-thread work and the
    // view settings are cleared, the pool is drained.
    void reset();

private:
    void switchScene();

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Scene*> stack_;
    bool sendCleanupToOld_ = true;
    GLView view_;
    bool viewSet_ = false;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
    uint64_t frames_ = 0;
    float lastDt_ = 0.f;
    double elapsed_ = 0.0;
};

}  // namespace engine
