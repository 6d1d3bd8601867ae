/*
 * Plays a short fixture animation through the manager's factory calls and checks the sprite's
 * frame, parent and running actions as time passes. The fixture loads one animation into the
 * shared caches and puts a scene on the director. Each test then creates sprites and advances the
 * director by hand, so no real time is involved. Since the director and caches are shared by the
 * whole process, teardown empties them and restores the resource root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Engine.h"
#include "util/AniMgr.h"

namespace {

class Listener : public engine::Ref {
public:
    void OnDone(engine::Node* node) { done.push_back(node); }
    std::vector<engine::Node*> done;
};

class AniMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is remembered before it is replaced, because later tests in the same process
        // use the same file utilities.
        savedRoot_ = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(TEST_FIXTURES_DIR);
        engine::Director::shared().reset();
        scene_ = engine::Scene::create();
        engine::Director::shared().runWithScene(scene_);
        // Loading must yield exactly one animation. Its frames are looked up afterwards, since
        // this call is what fills the frame cache.
        ASSERT_EQ(engine::AnimationCache::shared().addAnimationsWithFile("ui/ani.plist"), 1u);
        blink1_ = engine::SpriteFrameCache::shared().spriteFrameByName("blink_1.png");
        blink2_ = engine::SpriteFrameCache::shared().spriteFrameByName("blink_2.png");
        ASSERT_NE(blink2_, nullptr);
    }
    void TearDown() override {
        // The director lets go of the scene before the caches are emptied, and the autorelease
        // pool is drained last so that objects waiting there go too.
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::AnimationCache::shared().removeAllAnimations();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
        engine::FileUtils::shared().setResourceRoot(savedRoot_);
    }
    void Step(float seconds) {
        // Time moves in whole frames of 1/30 second, so a request is rounded up: 0.15 seconds
        // takes five steps, about 0.167 seconds.
        for (float t = 0; t < seconds; t += 1.0f / 30) engine::Director::shared().step(1.0f / 30);
    }

    std::string savedRoot_;
    engine::Scene* scene_ = nullptr;
    engine::SpriteFrame* blink1_ = nullptr;
    engine::SpriteFrame* blink2_ = nullptr;
};

TEST_F(AniMgrTest, ForeverKeepsLooping) {
    engine::Sprite* s = AniMgr::NewAniRF(scene_, 100, 200, "blink", "blink_0.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), scene_);
    EXPECT_EQ(s->getPosition(), engine::Vec2(100, 200));
    Step(0.15f);
    EXPECT_TRUE(s->isFrameDisplayed(blink1_));
    Step(3.0f);  // ten loops later it still runs
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->getParent(), scene_);
}

TEST_F(AniMgrTest, OnceCallsTheTargetWithTheSprite) {
    Listener* listener = new Listener();
    engine::Sprite* s = AniMgr::NewAni(scene_, 0, 0, "blink", "blink_0.png", listener, &Listener::OnDone);
    ASSERT_NE(s, nullptr);
    Step(0.2f);
    // The two steps of 0.2 seconds bracket the end of the animation: nothing may be reported after
    // the first, and exactly one call after the second.
    EXPECT_TRUE(listener->done.empty());
    Step(0.2f);
    ASSERT_EQ(listener->done.size(), 1u);
    EXPECT_EQ(listener->done[0], s);
    EXPECT_TRUE(s->isFrameDisplayed(blink2_));  // the last frame stays
    EXPECT_EQ(s->getParent(), scene_);
    // Running on for another second shows that the callback does not fire again.
    Step(1.0f);
    EXPECT_EQ(listener->done.size(), 1u);
    // The test created the listener with new and so holds a reference of its own, which it gives
    // back here.
    listener->release();
}

TEST_F(AniMgrTest, OnceAndRemovedLeavesItsParent) {
    engine::Sprite* s = AniMgr::NewAni(scene_, 5, 6, "blink", "blink_0.png", true);
    ASSERT_NE(s, nullptr);
    // Leaving the parent drops the parent's reference. Without this extra one the sprite could be
    // destroyed before its parent is read below.
    s->retain();
    Step(0.2f);
    EXPECT_EQ(s->getParent(), scene_);
    Step(0.2f);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    s->release();
}

TEST_F(AniMgrTest, WithoutAParentTheSpriteIsReturnedUnattached) {
    engine::Sprite* s = AniMgr::NewAni(nullptr, 1, 2, "blink", "blink_0.png", true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), nullptr);
    s->retain();
    scene_->addChild(s);  // the caller adds it; it then plays and leaves
    Step(0.5f);
    EXPECT_EQ(s->getParent(), nullptr);
    s->release();

    // Never attached: it has no parent to leave, and removing is harmless.
    engine::Sprite* lone = AniMgr::NewAni(nullptr, 1, 2, "blink", "blink_0.png", true);
    EXPECT_EQ(lone->getNumberOfRunningActions(), 1u);
    // The removal callback is called directly here, once with a sprite that has no parent and once
    // with null, and must cope with both.
    g_pAniMgr->CallbackRemoveNodeWhenDidAction(lone);
    g_pAniMgr->CallbackRemoveNodeWhenDidAction(nullptr);
    EXPECT_EQ(lone->getParent(), nullptr);
}

TEST_F(AniMgrTest, UnknownAnimationIsLoggedAndRunsNoAction) {
    engine::LogCapture capture;
    Listener* listener = new Listener();
    // All the ways of starting an animation are tried with a missing name, and the last row passes
    // null for both names. Each must still return a sprite attached to the scene, so callers need
    // no special case.
    std::vector<engine::Sprite*> sprites = {
        AniMgr::NewAniRF(scene_, 0, 0, "no_such", "blink_0.png"),
        AniMgr::NewAni(scene_, 0, 0, "no_such", "blink_0.png", listener, &Listener::OnDone),
        AniMgr::NewAni(scene_, 0, 0, "no_such", "blink_0.png", true),
        AniMgr::NewAniRF(scene_, 0, 0, nullptr, nullptr),
    };
    for (engine::Sprite* s : sprites) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(s->getParent(), scene_);
    }
    EXPECT_TRUE(capture.contains("AniMgr: unknown animation no_such"));
    Step(1.0f);
    // With no action there is no end to report, so the listener stays silent. The sprite that
    // asked for removal also has nothing to trigger it.
    EXPECT_TRUE(listener->done.empty());
    listener->release();
}

TEST_F(AniMgrTest, NoCallbackTargetJustPlaysOnce) {
    engine::Sprite* s = AniMgr::NewAni(scene_, 0, 0, "blink", "blink_0.png", nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    Step(0.5f);
    // The action has ended but the sprite stays in the scene, because removal was not requested.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getParent(), scene_);
}

}  // namespace
