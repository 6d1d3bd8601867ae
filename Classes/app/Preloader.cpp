/*
 * Runs the start-up screen and leads from it to the login. update counts frames, builds the screen
 * on the third and animates it while a chain of asynchronous picture loads works through
 * g_szImage. The end of the chain sets a state that update turns into one gate request, and the
 * gate's first good answer calls OnPreLoadOk, which shows the start button. From there
 * OnFastStart, the host's login answer and the consent dialog lead to DoStartGame, which tears the
 * screen down and hands over to Main.
 */
#include "app/Preloader.h"

#include <cmath>
#include <cstdio>

#include "app/JniTavi.h"
#include "app/Main.h"
#include "app/MyGate.h"
#include "app/MyIapDelegate.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "menu/Menu.h"
#include "menu/MenuItemSprite.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/TscAni.h"

Preloader* g_pPreloader = nullptr;

// This and the next three are shared by both birds: DoBirdFly advances the two angles once per
// bird, so twice a frame, and a turn of one bird changes the flight of the other.
float m_fAgnleBird = 0.f;
float m_fAngle = 0.f;
float m_fSpeedBird = 50.f;
float m_fDis = 90.f;
bool m_bisShowTrain = false;

// Pictures are loaded in this order. A DAPF_ entry is no file but sets the pixel format for those
// after it. LoadingCallBack steps over just one marker at a time, so a picture must follow each
// marker, and the list must start with a picture and finish with "END".
const char* const g_szImage[14] = {
    "ui/rgb555a1_001", "ui/rgb555a1_002", "DAPF_4444",       "ui/rgba4444_000", "ui/rgba4444_001",
    "ui/rgba4444_002", "ui/rgba4444_003", "ui/rgba4444_004", "DAPF_8888",       "ui/rgba8888_001",
    "ui/rgba8888_002", "ui/rgba8888_003", "ui/rgba8888_004", "END",
};
// Index of the picture being loaded, or of "END" once all are done.
int g_iLoadIdx = 0;

namespace {

const float kPi = 3.14159265358979f;
const int kLogoTag = 10001;
const float kTrainTopSpeed = 225.f;
// Scroll factor once the train has arrived: 1.503 * 150 = 225.45 for the m_pDiBa strip, close to
// the train's top speed of 225.
const float kArriveFactor = 1.503f;

const char* const kLoadingSheets[] = {"ui/loading_01", "ui/loading_02", "ui/loading_03", "ui/loading_04"};
// Dropped at the hand-over; "ui/loading_03" stays for Main's information screen.
const char* const kDroppedSheets[] = {"ui/loading_01", "ui/loading_02", "ui/loading_04"};

const char* const kHealthNotice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
const char* const kPublicationNotice = "本游戏由本地测试服务运营\n著作权与出版信息随正式版本提供";

std::string& extKey() {
    static std::string key = "qwmzt";
    return key;
}

std::string& forumUrl() {
    static std::string url = "http://localhost/forum";
    return url;
}

// Null when the item cannot be created, so callers check before adding it to a menu. The null
// third picture means there is none for the disabled state.
engine::MenuItemSprite* makeButton(const char* normal, const char* pressed, float x, float y, Preloader* target,
                                   void (Preloader::*member)(engine::Ref*)) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(normal), engine::Sprite::createWithSpriteFrameName(pressed),
        nullptr, target, member);
    if (item != nullptr) item->setPosition(x, y);
    return item;
}

engine::PixelFormat markerFormat(const std::string& entry, bool& isMarker) {
    isMarker = true;
    if (entry == "DAPF_4444") return engine::PixelFormat::RGBA4444;
    if (entry == "DAPF_8888") return engine::PixelFormat::RGBA8888;
    isMarker = false;
    return engine::PixelFormat::RGBA8888;
}

}  // namespace

void Preloader::SetExtKey(const std::string& key) { extKey() = key; }
const std::string& Preloader::GetExtKey() { return extKey(); }
void Preloader::SetForumUrl(const std::string& url) { forumUrl() = url; }
const std::string& Preloader::GetForumUrl() { return forumUrl(); }

engine::Scene* Preloader::scene() {
    engine::Scene* scene = engine::Scene::create();
    Preloader* layer = Preloader::create();
    if (scene != nullptr && layer != nullptr) scene->addChild(layer, 10);
    return scene;
}

Preloader* Preloader::create() { return engine::createObject<Preloader>(); }

Preloader::Preloader() {
    m_birds[0].phase = 0.f;
    // A quarter turn apart, so the birds do not speed up and slow down together.
    m_birds[1].phase = kPi / 2.f;
    g_pPreloader = this;
}

Preloader::~Preloader() {
    engine::log("Preloader released");
    // A newer Preloader may already have taken the global, and then it must keep it.
    if (g_pPreloader == this) g_pPreloader = nullptr;
}

bool Preloader::init() {
    if (!engine::Layer::init()) return false;
    g_pPreloader = this;
    scheduleUpdate();
    return true;
}

int Preloader::GetPreloadState() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iPreloadState;
}

// ---- frames --------------------------------------------------------------------------

void Preloader::update(float dt) {
    // Hidden frames are not counted, and hiding the layer stops all movement here.
    if (!isVisible()) return;
    m_fElapsed += dt;
    ++m_iFrames;
    // Frames 1 and 2 do nothing, frame 3 builds the screen, and movement starts with frame 4.
    if (m_iFrames < 3) return;
    if (m_iFrames == 3) {
        MyInit();
        return;
    }
    DoBirdFly(m_birds[0], 0, dt);
    DoBirdFly(m_birds[1], 1, dt);
    if (m_bisShowTrain) {
        StepTrain(dt);
        StepClouds(dt);
    }
    bool askGate = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The state moves on under the lock, so the gate is asked once per finished load. The
        // request itself waits until the lock is gone, since std::mutex is not recursive and a
        // call to GetPreloadState from inside it would deadlock.
        if (m_iPreloadState == PRELOAD_LOADED) {
            m_iPreloadState = PRELOAD_GATE_ASKED;
            askGate = true;
        }
    }
    if (askGate) {
        MyGate* gate = MyGate::Shared();
        engine::Scene* running = engine::Director::shared().getRunningScene();
        // The gate goes into the scene and not into this layer: there its retry timer runs, and
        // removeAllChildrenWithCleanup in DoStartGame does not touch it.
        if (running != nullptr && gate->getParent() == nullptr) running->addChild(gate, 200);
        gate->HttpGateInfo();
    }
}

// The order matters: the sheets come first because the sprites are made from their frames, the
// logo comes before the version request because ShowVersionInfo hangs its label on it, and the
// chain of loads starts last.
void Preloader::MyInit() {
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : kLoadingSheets) {
        frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    engine::AnimationCache::shared().addAnimationsWithFile("ui/ani_loading.plist");

    engine::Sprite* sky = engine::Sprite::createWithSpriteFrameName("tiankong.jpg");
    if (sky != nullptr) {
        if (sky->getTexture() != nullptr) sky->getTexture()->setAliasTexParameters();
        sky->setPosition(SCR_W * 0.5f, 384.f);
        const float width = sky->getContentSize().width;
        // Stretched to 50 more than the screen width: with SCR_W 960 and a picture 505 wide the
        // factor is 2.
        if (width > 0.f) sky->setScaleX((SCR_W + 50.f) / width);
        addChild(sky, 0);
    }
    const struct {
        const char* name;
        float x, y;
    } clouds[] = {{"yun1.png", 96, 417}, {"yun2.png", 303, 595}, {"yun2.png", 648, 381},
                  {"yun3.png", 307, 226}, {"yun4.png", 735, 223}, {"yun1.png", 995, 460}};
    for (const auto& c : clouds) {
        engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName(c.name);
        if (cloud == nullptr) continue;
        cloud->setPosition(c.x, c.y);
        addChild(cloud, 1);
        m_vClouds.push_back(cloud);
    }
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("logo.png");
    if (logo != nullptr) {
        logo->setPosition(SCR_W * 0.5f, SCR_H * 0.71578f);
        addChild(logo, 3, kLogoTag);
    }

    m_birds[0].sprite = AniMgr::NewAniRF(this, 1200.f, 535.f, "bird1_", "bird1_0001.png");
    m_birds[1].sprite = AniMgr::NewAniRF(this, 1200.f, 535.f, "bird2_", "bird2_0001.png");
    for (BirdFlyInfo_t& bird : m_birds) {
        if (bird.sprite != nullptr) bird.sprite->setZOrder(5);
    }

    m_pShan = TscAni::create("shan.png");
    m_pCaoCong = TscAni::create("caocong.png");
    m_pDiBa = TscAni::create("diba2.png");
    m_pQianJing = TscAni::create("qianjing.png");
    // Listed from back to front; the strips stand still until StepTrain sets their speeds on
    // arrival.
    const struct {
        TscAni* strip;
        int z;
        float y;
    } strips[] = {{m_pShan, 10, 103.f}, {m_pCaoCong, 20, 98.f}, {m_pDiBa, 60, 0.f}, {m_pQianJing, 70, 0.f}};
    for (const auto& s : strips) {
        if (s.strip == nullptr) continue;
        s.strip->setPositionY(s.y);
        s.strip->SetSpeed(0.f);
        addChild(s.strip, s.z);
    }
    m_pHolder30 = engine::Node::create();
    m_pHolder40 = engine::Node::create();
    m_pHolder50 = engine::Node::create();
    addChild(m_pHolder30, 30);
    addChild(m_pHolder40, 40);
    addChild(m_pHolder50, 50);

    m_pTrain = engine::Sprite::createWithSpriteFrameName("lvpi1.png");
    if (m_pTrain != nullptr) {
        m_pTrain->setPosition(SCR_W + 156.f, 160.f);
        // The holder at 40 puts the train between the strips at 20 and 60.
        m_pHolder40->addChild(m_pTrain);
        AniMgr::NewAniRF(m_pTrain, 97.f, 6.5f, "lvpi_", "lvpi_0001.png");
        AniMgr::NewAniRF(m_pTrain, 239.f, 6.5f, "lvpi_", "lvpi_0001.png");
        m_fTrainTargetX = SCR_W * 0.5f;
        // From a standing start over distance d this gives a final speed of sqrt(2 * 20312.5),
        // about 201.6, whatever the screen width. With SCR_W 960, d is 636, the acceleration about
        // 31.9 and the run takes about 6.3 s.
        m_fTrainAcc = 20312.5f / (m_pTrain->getPositionX() - m_fTrainTargetX);
    }

    MyLabelTTF* loading = MyLabelTTF::create("Loading（加载中）……", FN_HEITI, 28, engine::Size(500, 30));
    if (loading != nullptr) {
        loading->setPosition(SCR_W2, SCR_H * 0.65578f - 170.f);
        addChild(loading, 80);
        m_pLoadingLabel = loading;
    }
    MyLabelTTF* health = MyLabelTTF::createR(kHealthNotice, FN_HEITI, 14, engine::Size(400, 55), 2, 0);
    if (health != nullptr) {
        health->SetColor(engine::Color3B(0, 0, 0));
        health->setPosition(SCR_W - 200.f, 25.f);
        addChild(health, 80);
    }
    MyLabelTTF* publication = MyLabelTTF::createL(kPublicationNotice, FN_HEITI, 14, engine::Size(600, 55), 0, 0);
    if (publication != nullptr) {
        publication->SetColor(engine::Color3B(0, 0, 0));
        publication->setPosition(300.f, 30.f);
        addChild(publication, 80);
    }

    JniTavi_GetVersionInfo();
    engine::log("start Preload........");
    // Set before the first request, as the two pictures ahead of the first marker have no marker
    // of their own.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB5A1);
    g_iLoadIdx = 0;
    engine::TextureCache::shared().addImageAsync(std::string(g_szImage[g_iLoadIdx]) + ".png", this,
                                                 engine::handler(&Preloader::LoadingCallBack));
}

// Each finished picture starts the next, so the chain has one load under way at a time. After
// index 1 the index moves to 2, a marker: RGBA4444 is set and index 3 is loaded. A picture that
// failed does not break the chain.
void Preloader::LoadingCallBack(engine::Ref* object) {
    // A load that ends after the screen left the scene goes no further.
    if (!isRunning() || g_iLoadIdx < 0 || g_iLoadIdx >= 13) return;
    auto* texture = dynamic_cast<engine::Texture2D*>(object);
    const std::string entry = g_szImage[g_iLoadIdx];
    if (texture == nullptr) {
        engine::log("Preloader : the picture of %s did not load; its frames show as missing art", entry.c_str());
    } else if (entry == "ui/rgba8888_004") {
        texture->setAliasTexParameters();
    }
    if (texture != nullptr) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(entry + ".plist", texture);
    } else {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(entry + ".plist");
    }
    engine::log("start LoadingCallBack.......%s", entry.c_str());
    ++g_iLoadIdx;
    bool isMarker = false;
    engine::PixelFormat format = markerFormat(g_szImage[g_iLoadIdx], isMarker);
    if (isMarker) {
        engine::Texture2D::setDefaultAlphaPixelFormat(format);
        ++g_iLoadIdx;
    }
    const std::string next = g_szImage[g_iLoadIdx];
    if (next != "END") {
        engine::TextureCache::shared().addImageAsync(next + ".png", this, engine::handler(&Preloader::LoadingCallBack));
    } else {
        // Stays paused until OnPreLoadOk, or until a failed pass of the gate lifts it.
        engine::AutoreleasePool::shared().setPaused(true);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_iPreloadState = PRELOAD_LOADED;
        }
        m_bisShowTrain = true;
    }
    engine::log("end LoadingCallBack.......%s", entry.c_str());
}

// Speed is 200 plus a sine with a 2 s period: with m_fSpeedBird at 50 it swings between 150 and
// 250. The height adds up two waves, and the first uses sine for bird 0 and cosine for the other,
// so the two do not rise and fall together.
void Preloader::DoBirdFly(BirdFlyInfo_t& bird, int index, float dt) {
    if (bird.sprite == nullptr) return;
    m_fAgnleBird += dt * 2.f / kPi;
    bird.phase += dt * kPi;
    m_fAngle += dt * (kPi / 4.f) / 1.5f;
    bird.speed = 200.f + std::sin(bird.phase) * m_fSpeedBird;
    float x = bird.sprite->getPositionX();
    float y = bird.sprite->getPositionY();
    bool turned = false;
    if (bird.direction < 0) {
        // On the frame of a turn the bird still takes its last step the old way. Being past one
        // edge, it cannot meet the test for the other edge on the next frame, so it does not flip
        // back.
        if (x < -230.f) {
            bird.direction = 1;
            bird.sprite->setFlipX(true);
            turned = true;
        }
        x -= dt * bird.speed;
    } else {
        if (x > 1276.f) {
            bird.direction = -1;
            bird.sprite->setFlipX(false);
            turned = true;
        }
        x += dt * bird.speed;
    }
    if (turned) {
        // The height restarts at 500 at each turn, so that drift from the two waves cannot build
        // up over many crossings.
        y = 500.f;
        m_fAgnleBird = Func::RandRangeNF(0.f, kPi);
        m_fDis = Func::RandRangeNF(80.f, 100.f);
        m_fSpeedBird = Func::RandRangeNF(50.f, 100.f);
    }
    const float wave = index == 0 ? std::sin(m_fAgnleBird) : std::cos(m_fAgnleBird);
    y += wave * 50.f * dt + std::sin(m_fAngle) * m_fDis * dt;
    bird.sprite->setPosition(x, y);
}

void Preloader::StepTrain(float dt) {
    if (m_pTrain == nullptr || m_fArrive > 0.f) return;
    float x = m_pTrain->getPositionX();
    if (x > m_fTrainTargetX) {
        m_fTrainSpeed = std::min(m_fTrainSpeed + dt * m_fTrainAcc, kTrainTopSpeed);
        x -= dt * m_fTrainSpeed;
    }
    if (x <= m_fTrainTargetX) {
        x = m_fTrainTargetX;
        m_fArrive = kArriveFactor;
        // The strips drawn further forward run faster: about 56.4, 112.7, 225.5 and 450.9.
        if (m_pShan != nullptr) m_pShan->SetSpeed(56.3625f);
        if (m_pCaoCong != nullptr) m_pCaoCong->SetSpeed(kArriveFactor * 75.f);
        if (m_pDiBa != nullptr) m_pDiBa->SetSpeed(kArriveFactor * 150.f);
        if (m_pQianJing != nullptr) m_pQianJing->SetSpeed(kArriveFactor * 300.f);
    }
    m_pTrain->setPositionX(x);
}

void Preloader::StepClouds(float dt) {
    for (engine::Sprite* cloud : m_vClouds) {
        const float width = cloud->getContentSize().width;
        float x = cloud->getPositionX() + 10.f * dt;
        // Wraps once the left edge has left the screen: with SCR_W 960 and a width of 100, x =
        // 1010 goes to -50, where the right edge touches 0.
        if (x - width * 0.5f >= SCR_W) x = -width * 0.5f;
        cloud->setPositionX(x);
    }
}

// ---- start button -------------------------------------------------------------------

void Preloader::OnPreLoadOk() {
    engine::AutoreleasePool::shared().setPaused(false);
    ShowStartGame(true);
}

void Preloader::ShowStartGame(bool withLinks) {
    if (m_pStartMenu != nullptr) return;  // a second first answer
    engine::Menu* menu = engine::Menu::create();
    if (menu == nullptr) return;
    menu->setPosition(0.f, 0.f);
    m_pStartBtn = makeButton("lan1.png", "lan2.png", SCR_W * 0.5f, SCR_H * 0.07f, this, &Preloader::OnFastStart);
    if (m_pStartBtn != nullptr) menu->addChild(m_pStartBtn);
    if (withLinks) {
        engine::MenuItemSprite* policy = makeButton("yinsibaohuzhengce_up.png", "yinsibaohuzhengce_down.png",
                                                    SCR_W - 74.f, SCR_H - 33.f, this, &Preloader::OnClickOpenZhengCe);
        const float policyY = SCR_H - 33.f;
        engine::MenuItemSprite* agreement = makeButton("youxiyonghuxieyi_up.png", "youxiyonghuxieyi_down.png",
                                                       SCR_W - 74.f, policyY - 61.f, this, &Preloader::OnClickOpenXieYi);
        engine::MenuItemSprite* forum = makeButton("fangwenluntan_up.png", "fangwenluntan_down.png", SCR_W - 60.f,
                                                   policyY - 61.f - 88.f, this, &Preloader::OnClickLunTan);
        for (engine::MenuItemSprite* item : {policy, agreement, forum}) {
            if (item != nullptr) menu->addChild(item);
        }
        // The forum button is built and placed but stays hidden.
        if (forum != nullptr) forum->setVisible(false);
    }
    addChild(menu, 100);
    m_pStartMenu = menu;
    if (m_pLoadingLabel != nullptr) m_pLoadingLabel->setVisible(false);
}

void Preloader::ShowTop(const char* text) {
    // The member is a more general node pointer, so the cast finds the label; while there is none
    // the text is dropped.
    if (auto* label = dynamic_cast<MyLabelTTF*>(m_pLoadingLabel)) label->SetString(text != nullptr ? text : "");
}

void Preloader::SetCanClick(bool enabled) {
    if (m_pStartBtn != nullptr) m_pStartBtn->setEnabled(enabled);
}

// ---- the host's answers ---------------------------------------------------------------

void Preloader::ShowVersionInfo(const std::string& version, const std::string& build) {
    m_sVersion = version;
    m_sBuild = build;
    // The texts are stored even without a logo; only the label needs it. Version 1.2 with build 34
    // reads "1.2(34)(JQ)".
    engine::Node* logo = getChildByTag(kLogoTag);
    if (logo == nullptr) return;
    const std::string text = version + "(" + build + ")(JQ)";
    MyLabelTTF* label = MyLabelTTF::create(text.c_str(), FN_HEITI, 14, engine::Size(200, 16));
    if (label == nullptr) return;
    label->setPosition(18.f + logo->getContentSize().width * 0.5f, 30.f);
    logo->addChild(label, 80);
}

void Preloader::SetVersionTexts(const std::string& version, const std::string& build,
                                const std::string& channelSign) {
    m_sVersion = version;
    m_sBuild = build;
    m_sChannelSign = channelSign;
}

// ---- login sequence ---------------------------------------------------------------------

void Preloader::OnFastStart(engine::Ref* /*sender*/) {
    m_bBusy = true;
    // Disabled at once, so a second click cannot start a second login; taviLoginError or a refusal
    // of the terms enables it again.
    SetCanClick(false);
    // A known uid skips the host's login, for instance when the button is pressed again after the
    // terms were refused.
    if (m_sUid.empty()) {
        OpenTavi();
        return;
    }
    if (CheckShowZhengCeXieYi()) return;
    DoStartGame(m_sUid, m_sKey, m_sExt);
}

void Preloader::taviLoginSuccess(const std::string& uid, const std::string& key, const std::string& ext,
                                 const std::string& channelSign) {
    MyIapDelegate::shared()->init();
    // The details are stored before the consent check, because OnClickAgreeZhengCeXieYi continues
    // from the stored copies when the dialog interrupts the start.
    m_sUid = uid;
    m_sKey = key;
    m_sExt = ext;
    m_sChannelSign = channelSign;
    if (CheckShowZhengCeXieYi()) return;
    DoStartGame(uid, key, ext);
}

void Preloader::taviLoginError(const std::string& /*text*/) {
    // An empty uid sends the next click through the host's login again.
    m_sUid.clear();
    m_sKey.clear();
    m_bBusy = false;
    SetCanClick(true);
}

void Preloader::taviReLogin() {
    if (g_pMain != nullptr) g_pMain->ReLogin();
}

void Preloader::taviExit() {
    if (g_pMain != nullptr) {
        g_pMain->ExitGame();
    } else {
        engine::Director::shared().end();
    }
}

// ---- consent dialog and page viewers ----------------------------------------------------

void Preloader::initZCXYStr() {
    m_sGreeting =
        "欢迎来到本游戏！\n在开始游戏之前，请您仔细阅读《隐私保护政策》和《游戏用户协议》。"
        "点击下方按钮可查看全文。\n您点击“同意”即表示您已阅读并同意上述条款。";
    // Both lists are filled together, so testing one is enough. DoStartGame empties them, and the
    // next call builds them again.
    if (!m_vZhengCe.empty()) return;
    // The longest page is about 80 bytes of UTF-8, well inside the buffer; snprintf would cut a
    // longer one, perhaps inside a character.
    char page[256];
    for (int i = 1; i <= 9; ++i) {
        std::snprintf(page, sizeof page, "隐私保护政策（第%d页，共9页）\n本页内容随正式版本提供。", i);
        m_vZhengCe.push_back(page);
    }
    for (int i = 1; i <= 11; ++i) {
        std::snprintf(page, sizeof page, "游戏用户协议（第%d页，共11页）\n本页内容随正式版本提供。", i);
        m_vXieYi.push_back(page);
    }
}

// Builds an empty dialog layer, removing an old one first. The start menu is hidden here and shown
// again only by doCloseZCXYBg, so each way back to the start screen must call that.
void Preloader::initZhengCeBg() {
    if (m_pStartMenu != nullptr) m_pStartMenu->setVisible(false);
    initZCXYStr();
    if (m_pZCXYLayer != nullptr) {
        m_pZCXYLayer->removeFromParentAndCleanup(true);
        m_pZCXYLayer = nullptr;
    }
    m_pLeftArrow = nullptr;
    m_pRightArrow = nullptr;
    m_pZCXYLayer = engine::Layer::create();
    if (m_pZCXYLayer == nullptr) return;
    m_pZCXYLayer->setPosition(0.f, 0.f);
    addChild(m_pZCXYLayer, 200);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("bigbackground.png");
    if (background != nullptr) {
        background->setPosition(480.f, 330.f);
        m_pZCXYLayer->addChild(background, 1);
    }
    m_pPageLabel = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(830, 380), 0, 0);
    if (m_pPageLabel != nullptr) {
        m_pPageLabel->SetColor(engine::Color3B(0, 0, 0));
        m_pPageLabel->setPosition(480.f, 285.f);
        m_pZCXYLayer->addChild(m_pPageLabel, 10);
    }
}

// Two labels at one spot: the one with the wide outline of 6 is added first and the title with its
// outline of 3 lies over it, as equal z orders draw in the order of adding.
void Preloader::AddTitle(const char* text, float size) {
    if (m_pZCXYLayer == nullptr) return;
    MyLabelTTF* glow = MyLabelTTF::create(text, FN_HAIBAO, size);
    MyLabelTTF* title = MyLabelTTF::create(text, FN_HAIBAO, size);
    if (glow != nullptr) {
        glow->SetColor(engine::Color3B(23, 208, 243));
        glow->SetStoke(engine::Color3B(23, 208, 243), 6, 255);
        glow->setPosition(478.f, 564.f);
        m_pZCXYLayer->addChild(glow, 5);
    }
    if (title != nullptr) {
        title->SetStoke(engine::Color3B(0, 96, 156), 3, 255);
        title->setPosition(478.f, 564.f);
        m_pZCXYLayer->addChild(title, 5);
    }
}

// True means consent is still owed: the caller has to stop, and the start goes on from
// OnClickAgreeZhengCeXieYi.
bool Preloader::CheckShowZhengCeXieYi() {
    if (!m_bNeedZCXY) return false;
    initZhengCeBg();
    if (m_pZCXYLayer == nullptr) return true;
    AddTitle("隐私政策及用户协议", 40);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    const struct {
        const char* up;
        const char* down;
        float x;
        void (Preloader::*member)(engine::Ref*);
    } buttons[] = {
        {"guanbixieyi_up.png", "guanbixieyi_down.png", 670.f, &Preloader::OnClickAgreeZhengCeXieYi},
        {"jujuexieyi_up.png", "jujuexieyi_down.png", 800.f, &Preloader::OnClickCloseZhengCeXieYi},
        {"yinsibaohuzhengce_up.png", "yinsibaohuzhengce_down.png", 150.f, &Preloader::OnClickOpenZhengCe},
        {"youxiyonghuxieyi_up.png", "youxiyonghuxieyi_down.png", 293.f, &Preloader::OnClickOpenXieYi},
    };
    for (const auto& b : buttons) {
        if (engine::MenuItemSprite* item = makeButton(b.up, b.down, b.x, 85.f, this, b.member)) menu->addChild(item);
    }
    m_pZCXYLayer->addChild(menu, 20);
    // Without a page list ShowPage does nothing and cannot overwrite the greeting.
    m_pPages = nullptr;
    if (m_pPageLabel != nullptr) m_pPageLabel->SetString(m_sGreeting.c_str());
    Func::AdjustPos(m_pZCXYLayer, true);
    return true;
}

void Preloader::OnClickAgreeZhengCeXieYi(engine::Ref* /*sender*/) {
    JniTavi_AgreeZCXY();
    // Cleared before the start goes on, so later logins pass CheckShowZhengCeXieYi without the
    // dialog.
    m_bNeedZCXY = false;
    doCloseZCXYBg();
    if (!m_sUid.empty()) {
        m_bBusy = true;
        SetCanClick(false);
        DoStartGame(m_sUid, m_sKey, m_sExt);
    }
}

// m_bNeedZCXY and the uid stay as they are, so the next press of start brings the dialog back
// without another login.
void Preloader::OnClickCloseZhengCeXieYi(engine::Ref* /*sender*/) {
    doCloseZCXYBg();
    m_bBusy = false;
    SetCanClick(true);
}

// pages is kept as a pointer for the arrows, so the list has to outlive the viewer; both callers
// pass members. The old layer is closed first, as that resets m_pPages, and the new list is set
// only afterwards.
void Preloader::OpenPages(const char* title, const std::vector<std::string>* pages) {
    doCloseZCXYBg();
    initZhengCeBg();
    if (m_pZCXYLayer == nullptr) return;
    AddTitle(title, 48);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    if (engine::MenuItemSprite* ok = makeButton("quedingxieyi_up.png", "quedingxieyi_down.png", 480.f, 65.f, this,
                                                &Preloader::OnClickCloseZhengCe)) {
        menu->addChild(ok);
    }
    m_pLeftArrow = makeButton("arrow2_up.png", "arrow2_down.png", 20.f, 300.f, this, &Preloader::OnClickZCLeft);
    m_pRightArrow = makeButton("arrow2_up.png", "arrow2_down.png", 940.f, 300.f, this, &Preloader::OnClickZCRight);
    if (m_pLeftArrow != nullptr) {
        m_pLeftArrow->setEnabled(false);
        menu->addChild(m_pLeftArrow);
    }
    if (m_pRightArrow != nullptr) {
        // The right arrow uses the left arrow's pictures, mirrored in both states.
        for (engine::Node* image : {m_pRightArrow->getNormalImage(), m_pRightArrow->getSelectedImage()}) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setFlipX(true);
        }
        menu->addChild(m_pRightArrow);
    }
    m_pZCXYLayer->addChild(menu, 20);
    Func::AdjustPos(m_pZCXYLayer, true);
    m_pPages = pages;
    m_iPageIdx = 0;
    ShowPage();
}

void Preloader::ShowPage() {
    if (m_pPageLabel == nullptr || m_pPages == nullptr) return;
    // An index outside the list shows an empty page instead of reading past the end.
    const bool inRange = m_iPageIdx >= 0 && m_iPageIdx < static_cast<int>(m_pPages->size());
    m_pPageLabel->SetString(inRange ? (*m_pPages)[m_iPageIdx].c_str() : "");
}

void Preloader::OnClickOpenZhengCe(engine::Ref* /*sender*/) {
    initZCXYStr();
    OpenPages("隐私保护政策", &m_vZhengCe);
}

void Preloader::OnClickOpenXieYi(engine::Ref* /*sender*/) {
    initZCXYStr();
    OpenPages("游戏用户协议", &m_vXieYi);
}

// From page 9 of 9 (index 8) one press gives 7: 7 > 0 and 7 < 8, so both arrows are on. At index 0
// the left one goes off.
void Preloader::OnClickZCLeft(engine::Ref* /*sender*/) {
    if (m_pPages == nullptr) return;
    const int count = static_cast<int>(m_pPages->size());
    if (m_iPageIdx > 0) {
        --m_iPageIdx;
        ShowPage();
    }
    if (count == 0) return;  // an empty list leaves the arrows as they are
    if (m_pLeftArrow != nullptr) m_pLeftArrow->setEnabled(m_iPageIdx > 0);
    if (m_pRightArrow != nullptr) m_pRightArrow->setEnabled(m_iPageIdx < count - 1);
}

void Preloader::OnClickZCRight(engine::Ref* /*sender*/) {
    if (m_pPages == nullptr) return;
    // As an int, count - 1 is -1 for an empty list; unsigned it would wrap, and the step would go
    // past the end.
    const int count = static_cast<int>(m_pPages->size());
    if (m_iPageIdx < count - 1) {
        ++m_iPageIdx;
        ShowPage();
    }
    if (count == 0) return;
    if (m_pLeftArrow != nullptr) m_pLeftArrow->setEnabled(m_iPageIdx > 0);
    if (m_pRightArrow != nullptr) m_pRightArrow->setEnabled(m_iPageIdx < count - 1);
}

void Preloader::OnClickCloseZhengCe(engine::Ref* /*sender*/) {
    doCloseZCXYBg();
    // With a uid the login is already done, so closing a page viewer leads back to the consent
    // dialog if consent is still owed. Without one the start screen is simply uncovered.
    if (!m_sUid.empty()) CheckShowZhengCeXieYi();
}

// Removing the layer takes its label and arrows along, so the pointers to them are cleared too. It
// may be called with no layer open, as OpenPages does from the start screen.
void Preloader::doCloseZCXYBg() {
    if (m_pZCXYLayer != nullptr) {
        m_pZCXYLayer->removeFromParentAndCleanup(true);
        m_pZCXYLayer = nullptr;
    }
    m_pLeftArrow = nullptr;
    m_pRightArrow = nullptr;
    m_pPageLabel = nullptr;
    m_pPages = nullptr;
    if (m_pStartMenu != nullptr) m_pStartMenu->setVisible(true);
}

// ---- hand-over ----------------------------------------------------------------------------

void Preloader::DoStartGame(const std::string& uid, const std::string& key, const std::string& ext) {
    m_bStarted = true;
    JniTavi_SetHaveLogin(true);
    // The teardown is tied to visibility, so a later login with the layer already hidden goes
    // straight to the part with Main.
    if (isVisible()) {
        setVisible(false);
        unscheduleUpdate();
        // The children go before their sheets are dropped below, so no sprite of this screen still
        // uses a texture that leaves the cache.
        removeAllChildrenWithCleanup(true);
        // These pointed to removed children. ShowTop, SetCanClick and others test them for null,
        // as they can still be called while the hidden layer lives.
        m_pStartBtn = nullptr;
        m_pStartMenu = nullptr;
        m_pZCXYLayer = nullptr;
        m_pLeftArrow = nullptr;
        m_pRightArrow = nullptr;
        m_pPageLabel = nullptr;
        m_pPages = nullptr;
        m_pLoadingLabel = nullptr;
        m_pShan = m_pCaoCong = m_pDiBa = m_pQianJing = nullptr;
        m_pHolder30 = m_pHolder40 = m_pHolder50 = nullptr;
        m_pTrain = nullptr;
        m_vClouds.clear();
        for (BirdFlyInfo_t& bird : m_birds) bird.sprite = nullptr;
        for (const char* sheet : kDroppedSheets) {
            engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(std::string(sheet) + ".plist");
            engine::TextureCache::shared().removeTextureForKey(std::string(sheet) + ".png");
        }
    }
    if (g_pMain != nullptr) {
        g_pMain->setVisible(true);
    } else {
        Main* main = Main::create();
        engine::Scene* running = engine::Director::shared().getRunningScene();
        if (main != nullptr && running != nullptr) running->addChild(main, 100);
    }
    // Tested again, as Main may not have been created. Resources are asked for before the login.
    if (g_pMain != nullptr) {
        g_pMain->DoLoadRes();
        g_pMain->DoLogin(uid, key, ext, GetExtKey());
    }
    m_sGreeting.clear();
    m_vZhengCe.clear();
    m_vXieYi.clear();
}

// The band covers y 150 to 250 and holds both lines, at 220 and 172. At 110 it lies above the
// start menu (100) and below the consent layer (200).
void Preloader::OnProtect(const std::string& ptDate) {
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 145), SCR_W, 100.f);
    if (shade != nullptr) {
        shade->setPosition(0.f, 150.f);
        addChild(shade, 110);
    }
    MyLabelTTF* title = MyLabelTTF::create("游戏正在维护中...", FN_HEITI, 24);
    if (title != nullptr) {
        title->SetColor(engine::Color3B(240, 245, 68));
        title->SetStoke(engine::Color3B(240, 245, 68), 1, 255);
        title->setPosition(SCR_W2, 220.f);
        addChild(title, 110);
    }
    MyLabelTTF* text = MyLabelTTF::create(ptDate.c_str(), FN_HEITI, 24);
    if (text != nullptr) {
        text->setPosition(SCR_W2, 172.f);
        addChild(text, 110);
    }
}

void Preloader::OpenMsgBox(const char* text, int code, int /*flag*/) {
    // The gate's own box also uses code -1, so the flag has to name the relogin before this one
    // opens.
    if (code == -1) JniTavi_SetReTryFlag(JniTavi_ReTryFlag_Relogin);
    JniTavi_OpenMsgBox(text, code);
}

void Preloader::OpenTavi() { JniTavi_OpenTavi(1); }
void Preloader::OpenLunTan() { JniTavi_OpenUrl(GetForumUrl().c_str(), 0); }
void Preloader::OpenUrl(const char* url) { JniTavi_OpenUrl(url, -1); }
void Preloader::OpenTaviCenter() { JniTavi_OpenTaviCenter(); }
