// Frame step of a 2,000-node scene with 200 running actions, and a full
// software render of that scene at 960 x 640.
#include <benchmark/benchmark.h>

#include <vector>

#include "scene/Engine.h"

namespace {

struct Ticker : engine::Node {
    int ticks = 0;
    void update(float) override { ++ticks; }
};

engine::Texture2D* solidTexture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
    engine::Image* img = engine::Image::create();
    img->initWithRawData(px.data(), w, h);
    return engine::TextureCache::shared().addUIImage(img, "bench_solid");
}

// 20 layers x 99 sprites + the layers + 20 ticking nodes = 2,000 nodes.
engine::Scene* buildScene() {
    // The reset comes first so that no scene of an earlier benchmark is carried into this one.
    engine::Director& d = engine::Director::shared();
    d.reset();
    d.getOpenGLView().setFrameSize(960, 640);
    d.getOpenGLView().setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
    engine::Scene* scene = engine::Scene::create();
    d.runWithScene(scene);
    engine::Texture2D* tex = solidTexture(24, 24);
    int actions = 0;
    for (int l = 0; l < 20; ++l) {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < 99; ++i) {
            engine::Sprite* s = engine::Sprite::createWithTexture(tex);
            // Fixed multipliers spread the sprites over the design area the same way on every run:
            // layer 1, sprite 30 lands at 1121 % 960 = 161 and 1619 % 640 = 339.
            s->setPosition(static_cast<float>((i * 37 + l * 11) % 960), static_cast<float>((i * 53 + l * 29) % 640));
            layer->addChild(s, i % 5);
            // Sprites 0, 10 and so on up to 90 qualify, ten in each of 20 layers, so the limit of
            // 200 is met exactly.
            if (actions < 200 && i % 10 == 0) {
                // The two moves cancel out, so a sprite is back at its start after one second and
                // does not drift away however many frames are timed.
                s->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::MoveBy::create(0.5f, engine::Vec2(10, 0)), engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)))));
                ++actions;
            }
        }
        auto* t = engine::createObject<Ticker>();
        t->scheduleUpdate();
        layer->addChild(t);
    }
    d.step(0.f);  // drain the pool
    return scene;
}

void BM_FrameStep2000Nodes200Actions(benchmark::State& state) {
    buildScene();
    for (auto _ : state) engine::Director::shared().step(1.f / 33.f);
    // Read before the reset, while the scene still runs; the actions repeat forever, so none has
    // ended during the timed steps.
    state.counters["actions"] = static_cast<double>(engine::ActionManager::shared().runningActionCount());
    engine::Director::shared().reset();
}
BENCHMARK(BM_FrameStep2000Nodes200Actions)->Unit(benchmark::kMicrosecond);

void BM_FullSceneSoftwareRender(benchmark::State& state) {
    engine::Scene* scene = buildScene();
    engine::Canvas canvas(960, 640);
    for (auto _ : state) {
        // Reset on each pass, so the draws counter reports one frame and not the sum of all
        // passes. The loop makes no Director step, so the actions stand still and each pass draws
        // the same picture.
        canvas.resetDrawLog();
        canvas.clear(engine::Color4B(0, 0, 0, 255));
        scene->visit(canvas, engine::AffineTransform::identity());
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
    state.counters["draws"] = static_cast<double>(canvas.drawCount());
    engine::Director::shared().reset();
}
BENCHMARK(BM_FullSceneSoftwareRender)->Unit(benchmark::kMillisecond);

}  // namespace
