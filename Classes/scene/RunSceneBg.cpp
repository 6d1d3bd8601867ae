/*
 * Stacks the scenery and the three train layers by z order and scrolls the strips with one common
 * factor. The nearer a strip lies, the higher are both its z and its base speed. SetSpeed and the
 * layer getters also work before Build, which runs on the first entry: the factor is kept until
 * the strips exist, and each layer is made on first request.
 */
#include "scene/RunSceneBg.h"

#include "sprites/Sprite.h"
#include "util/ScreenGlobals.h"
#include "zel/control/TscAni.h"

namespace {

// Same order as kStrips, as SetSpeed pairs them by index. Factor 0.8 gives 30, 60, 120 and 240.
const float kBaseSpeeds[4] = {37.5f, 75.f, 150.f, 300.f};

}  // namespace

RunSceneBg* RunSceneBg::create() {
    auto* bg = new RunSceneBg();
    if (!bg->init()) {
        delete bg;
        return nullptr;
    }
    bg->autorelease();
    return bg;
}

void RunSceneBg::onEnter() {
    engine::Node::onEnter();
    Build();
}

void RunSceneBg::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Sprite* sky = engine::Sprite::createWithSpriteFrameName("bg1.png");
    const engine::Size s = sky->getContentSize();
    sky->setPosition(SCR_W2, 768.f - s.height / 2.f);
    // Stretches the sky 50 points wider than the screen, 25 over each side.
    if (s.width > 0.f) sky->setScaleX((SCR_W + 50.f) / s.width);
    addChild(sky, 1);
    struct Strip_t {
        const char* prefix;
        float y;
        int z;
    };
    static const Strip_t kStrips[4] = {{"bg_map_", 203.f, 10}, {"bg_tree_", 176.f, 20}, {"font_ground_", 0.f, 60},
                                       {"font_tree_", 0.f, 70}};
    for (int i = 0; i < 4; ++i) {
        TscAni* strip = TscAni::create(kStrips[i].prefix, ".png", 5);
        // The slot stays null and SetSpeed passes over it.
        if (strip == nullptr) continue;
        strip->setPosition(0.f, kStrips[i].y);
        addChild(strip, kStrips[i].z);
        m_pStrips[i] = strip;
    }
    GetLowLevelTrainLayer();
    GetTrainShowLayer();
    GetHightLevelTrainLayer();
    SetSpeed(m_fFactor);
}

void RunSceneBg::SetSpeed(float factor) {
    m_fFactor = factor;
    for (int i = 0; i < 4; ++i) {
        if (m_pStrips[i] != nullptr) m_pStrips[i]->SetSpeed(kBaseSpeeds[i] * factor);
    }
}

engine::Node* RunSceneBg::GetLowLevelTrainLayer() {
    if (m_pLow == nullptr) {
        m_pLow = engine::Node::create();
        addChild(m_pLow, 30);
    }
    return m_pLow;
}

engine::Node* RunSceneBg::GetTrainShowLayer() {
    if (m_pTrain == nullptr) {
        m_pTrain = engine::Node::create();
        addChild(m_pTrain, 40);
    }
    return m_pTrain;
}

engine::Node* RunSceneBg::GetHightLevelTrainLayer() {
    if (m_pHigh == nullptr) {
        m_pHigh = engine::Node::create();
        addChild(m_pHigh, 50);
    }
    return m_pHigh;
}
