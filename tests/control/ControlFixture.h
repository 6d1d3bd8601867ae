#pragma once
// A running scene with the root game layer in it, the way the controls
// live in the game: tests tap nodes through injected touches and step
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "base/AutoreleasePool.h"
#include "data/GamePlayer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        SetScreenGlobals(960.f, 640.f);
        Func::SetTestNow(1000000000000LL);
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        main = Main::create();
        scene->addChild(main);
        panel = MainPanel::create();
        main->addChild(panel, 20);
        main->SetMainPanel(panel);
        Step();
    }
    void TearDown() override {
        engine::TouchInjector::shared().cancelAll();
        engine::Director::shared().reset();
        if (g_pGamePlayer != nullptr) g_pGamePlayer->release();
        g_pGamePlayer = nullptr;
        Func::ClearTestNow();
        // The caches live for the process; empty them so each test starts
        // afresh (and nothing is left at exit).
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
    }
    // One frame of dt seconds; the test clock moves with it.
    void Step(float dt = 1.f / 33.f) {
        Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
        engine::Director::shared().step(dt);
    }
    void StepFor(float seconds, float dt = 0.05f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) Step(dt);
    }
    // A solid-colour sprite frame under the name.
    static void AddSolidFrame(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = 255;
        }
        engine::Texture2D* tex = engine::Texture2D::create();
        tex->initWithPremultipliedData(px, w, h, engine::PixelFormat::RGBA8888);
        engine::SpriteFrame* frame = engine::SpriteFrame::create(tex, engine::Rect(0, 0, (float)w, (float)h));
        engine::SpriteFrameCache::shared().addSpriteFrame(frame, name);
    }

    engine::Scene* scene = nullptr;
    Main* main = nullptr;
    MainPanel* panel = nullptr;
};
