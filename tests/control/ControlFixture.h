#pragma once
// A running scene with the root game layer in it, the way the controls
// live in the game: tests tap nodes through injected touches and step
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGlobals.h"
#include "app/Main.h"
#include "base/AutoreleasePool.h"
#include "data/GamePlayer.h"
#include "render/RenderTexture.h"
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
        testkit::ResetGlobals();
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
    void TearDown() override { testkit::ResetGlobals(); }
    // One frame of dt seconds; the test clock moves with it.
    void Step(float dt = 1.f / 33.f) {
        Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
        engine::Director::shared().step(dt);
    }
    void StepFor(float seconds, float dt = 0.05f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) Step(dt);
    }
    // A solid-colour sprite frame under the name (straight colour; the
    // texture holds it premultiplied).
    static void AddSolidFrame(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b,
                              uint8_t a = 255) {
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
        auto pre = [a](uint8_t v) { return static_cast<uint8_t>((v * a + 127) / 255); };
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = pre(r);
            px[i + 1] = pre(g);
            px[i + 2] = pre(b);
            px[i + 3] = a;
        }
        engine::Texture2D* tex = engine::Texture2D::create();
        tex->initWithPremultipliedData(px, w, h, engine::PixelFormat::RGBA8888);
        engine::SpriteFrame* frame = engine::SpriteFrame::create(tex, engine::Rect(0, 0, (float)w, (float)h));
        engine::SpriteFrameCache::shared().addSpriteFrame(frame, name);
    }

    // A node drawn alone, centred in a transparent w x h picture, read back
    // upright: At(x, y) counts y from the top row.
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        engine::Color4B At(int x, int y) const {
            if (x < 0 || y < 0 || x >= w || y >= h) return engine::Color4B(0, 0, 0, 0);
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            return engine::Color4B(p[0], p[1], p[2], p[3]);
        }
    };
    static Picture Snap(engine::Node* node, int w, int h) {
        Picture pic;
        engine::RenderTexture* rt = engine::RenderTexture::create(w, h);
        if (rt == nullptr) return pic;
        engine::Vec2 pos = node->getPosition();
        node->setPosition(w / 2.f, h / 2.f);
        rt->beginWithClear(0, 0, 0, 0);
        rt->visit(node);
        rt->end();
        node->setPosition(pos);
        pic.w = w;
        pic.h = h;
        pic.px = rt->readPixels();
        return pic;
    }

    engine::Scene* scene = nullptr;
    Main* main = nullptr;
    MainPanel* panel = nullptr;
};
