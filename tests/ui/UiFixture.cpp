#include "UiFixture.h"

#include <algorithm>
#include <sys/stat.h>

#include "base/MainThreadQueue.h"
#include "render/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "touch/TouchInjector.h"
#include "ui/LeastPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/net/msg/CGMsgs.h"

void UiFixture::SetUp() {
    engine::Director::shared().reset();
    SetScreenGlobals(960.f, 640.f);
    Func::SetTestNow(1000000000000LL);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    main = Main::create();
    scene->addChild(main);
    sceneLayer = GameSceneLayer::create();
    map = ChinaMap::create();
    sceneLayer->addChild(map);
    sceneLayer->SetMapLayer(map);
    main->addChild(sceneLayer, 10);
    main->SetSceneLayer(sceneLayer);
    MakePlayer(20);
    panel = MainPanel::create();
    main->addChild(panel, 20);
    main->SetMainPanel(panel);
    Step();
}

void UiFixture::TearDown() {
    LeastForm::SetFailingInit({});
    engine::TouchInjector::shared().cancelAll();
    engine::Director::shared().reset();
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    engine::MainThreadQueue::shared().runPending();
    Func::ClearTestNow();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
}

void UiFixture::Step(float dt) {
    Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
    engine::Director::shared().step(dt);
}

void UiFixture::MakePlayer(int level, int passGuide, int playerId) {
    GamePlayer::ReleaseCurrent();
    g_pGamePlayer = new GamePlayer();
    auto* info = new CGPlayerInfoNotice();
    info->SetLevel(static_cast<uint16_t>(level));
    info->SetIsPassGuide(static_cast<uint16_t>(passGuide));
    info->SetPlayerID(playerId);
    info->SetRmb(77);
    g_pGamePlayer->SetPlayerInfo(info);
}

int UiFixture::SlotOf(const std::string& name) {
    for (int i = 0; i < MainPanel::kSlotCount; ++i) {
        if (name == MainPanel::GetRow(i).name) return i;
    }
    ADD_FAILURE() << "no panel " << name;
    return MainPanel::kSlot_None;
}

std::vector<std::string> UiFixture::Requests() const {
    std::vector<std::string> out;
    if (g_pGamePlayer == nullptr) return out;
    for (const GamePlayer::SentReq& r : g_pGamePlayer->GetSentReqs()) {
        std::string s = r.name;
        if (!r.args.empty()) {
            s += '(';
            for (size_t i = 0; i < r.args.size(); ++i) s += (i ? "," : "") + std::to_string(r.args[i]);
            s += ')';
        }
        out.push_back(s);
    }
    return out;
}

int UiFixture::MaskZ() const {
    MyMaskLayer* mask = panel->GetPopMask();
    return mask != nullptr && mask->isVisible() ? mask->getZOrder() : -1000;
}

bool UiFixture::Stacked(engine::Node* node) const {
    const auto& stack = panel->GetPopStack();
    return node != nullptr && std::find(stack.begin(), stack.end(), node) != stack.end();
}

void UiFixture::Shot(const std::string& state) {
    const std::string dir = UI_SCREENSHOT_DIR;
    ::mkdir(dir.substr(0, dir.rfind('/')).c_str(), 0755);
    ::mkdir(dir.c_str(), 0755);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + state;
    std::replace(name.begin(), name.end(), '/', '_');
    engine::saveScreenshot(dir + "/" + name + ".png");
}
