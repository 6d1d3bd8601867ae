#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

#include "scene/Engine.h"
#include "text/GlyphFont.h"

// The captured log lines, one a line, for failure messages.
std::string Joined(const engine::LogCapture& capture);

// A running 960 x 640 scene, torn down after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        engine::Director::shared().getOpenGLView().setFrameSize(960, 640);
        engine::Director::shared().getOpenGLView().setDesignResolutionSize(960, 640,
                                                                         engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override {
        engine::GlyphFont::shared().setBoxes(false);
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::AnimationCache::shared().removeAllAnimations();
        engine::TextureCache::shared().waitForAsyncLoads();
        engine::MainThreadQueue::shared().runPending();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
        removeTempDirs();
    }
    void step(float dt = 1.f / 30.f, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::shared().step(dt);
    }
    // A folder of its own for files a test writes, removed after the test.
    std::string tempDir();
    void removeTempDirs() { tempDirs_.clear(); }
    std::vector<std::unique_ptr<TempDir>> tempDirs_;

    engine::Scene* scene = nullptr;
};
