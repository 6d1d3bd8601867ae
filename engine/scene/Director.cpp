/*
 * Scene changes are only recorded when requested and take effect at the start of the next step, so
 * a scene can ask for its own replacement from inside an update. The running scene, the pending
 * scene and each stack entry hold separate references, and the top of the stack is the scene that
 * runs or is about to. The first scene is the exception and enters at once.
 */
#include "scene/Director.h"

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "scene/NotificationCenter.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "text/IMEDispatcher.h"
#include "touch/TouchDispatcher.h"
#include "touch/TouchInjector.h"

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

namespace {
void enter(Scene* s) {
    s->onEnter();
    s->onEnterTransitionDidFinish();
}
// Cleanup is optional so that a scene covered by a push can resume later; it runs last, after the
// scene has exited.
void leave(Scene* s, bool cleanup) {
    s->onExitTransitionDidStart();
    s->onExit();
    if (cleanup) s->cleanup();
}
}  // namespace

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    // Two retains, one for running_ and one for the stack entry, since each is released on its
    // own.
    scene->retain();
    running_ = scene;
    stack_.push_back(scene);
    scene->retain();
    enter(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the earlier pending scene is released, so asking twice for the same scene
    // cannot destroy it. With two requests before a step, the later one wins.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    sendCleanupToOld_ = true;
    // The top of the stack is replaced.
    if (!stack_.empty()) {
        // The outgoing scene stays alive through running_ until the switch.
        stack_.back()->release();
        stack_.back() = scene;
        scene->retain();
    }
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    // The covered scene keeps its stack reference and skips cleanup.
    sendCleanupToOld_ = false;
    scene->retain();
    stack_.push_back(scene);
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        log("Director::popScene: no scene below; ignored");
        return;
    }
    stack_.back()->release();
    stack_.pop_back();
    Scene* below = stack_.back();
    below->retain();
    if (next_) next_->release();
    next_ = below;
    sendCleanupToOld_ = true;
}

void Director::switchScene() {
    if (!next_) return;
    Scene* old = running_;
    Scene* incoming = next_;
    // Cleared before any callback runs, so a change requested while scenes leave or enter stays
    // pending for the next step.
    next_ = nullptr;
    running_ = incoming;  // keeps the reference next_ held
    if (old) {
        leave(old, sendCleanupToOld_);
        old->release();
    }
    if (!incoming->isRunning()) enter(incoming);
}

void Director::step(float dt) {
    if (dt < 0.f) dt = 0.f;
    switchScene();
    // Comes before the scheduler tick, so actions started by this step's updates can be told apart
    // from older ones.
    ActionManager::shared().beginFrame();
    Scheduler::shared().tick(dt);
    ActionManager::shared().update(dt);
    MainThreadQueue::shared().runPending();
    AutoreleasePool::shared().drain();
    lastDt_ = dt;
    elapsed_ += dt;
    ++frames_;
}

void Director::mainLoop() { mainLoop(static_cast<float>(interval_)); }

void Director::mainLoop(float dt) {
    // Only this entry checks the flags; calling step() directly advances time regardless.
    if (ended_ || !animating_) return;
    step(dt);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log("Director: invalid frame interval %g ignored", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::end() {
    ended_ = true;
    if (running_) {
        Scene* s = running_;
        // Cleared first, so exit callbacks already see no running scene.
        running_ = nullptr;
        leave(s, true);
        s->release();
    }
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    for (Scene* s : stack_) s->release();
    stack_.clear();
}

void Director::reset() {
    TouchInjector::shared().cancelAll();
    end();
    ActionManager::shared().removeAllActions();
    Scheduler::shared().unscheduleAll();
    TouchDispatcher::shared().removeAllDelegates();
    MainThreadQueue::shared().clear();
    NotificationCenter::shared().reset();
    IMEDispatcher::shared().reset();
    AutoreleasePool::shared().setPaused(false);
    AutoreleasePool::shared().drain();
    view_.reset();
    viewSet_ = false;
    interval_ = 1.0 / 60.0;
    animating_ = true;
    // Restored after end(), which sets it.
    ended_ = false;
    displayStats_ = false;
    frames_ = 0;
    lastDt_ = 0.f;
    elapsed_ = 0.0;
}

}  // namespace engine
