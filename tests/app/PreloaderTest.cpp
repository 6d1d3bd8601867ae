// The start-up screen with stepped frames, the placeholder art and the host
// class in a real JVM: the splash and the preload, the login and consent
// sequence, the page viewers, the hand-over to Main and a failing gate.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "AppTestKit.h"
#include "Screenshot.h"
#include "TestPeer.h"
#include "TestGlobals.h"
#include "app/JniTavi.h"
#include "app/Main.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "menu/MenuItemSprite.h"
#include "platform/FileUtils.h"
#include "platform/HostRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "text/Label.h"
#include "touch/TouchInjector.h"
#include "util/ScreenGlobals.h"

namespace {

// A port nothing listens on: requests to it fail at once.
const char* const kDeadGate = "127.0.0.1:9";

// Works on the process-wide globals and the host's recorded calls. SetUp and TearDown both reset
// them, which also lets a test run several rounds by calling the pair itself.
class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a host the test is skipped here, before anything is built; TearDown checks for
        // that case.
        REQUIRE_HOST();
        testkit::ResetGlobals();
        apptest::CallHost("reset");
        // The defaults are a host that answers, a login that succeeds and consent not yet given.
        // Tests change single values after this point, because the reset above would undo earlier
        // changes.
        apptest::SetHostBool("answers", true);
        apptest::SetHostBool("loginSucceeds", true);
        apptest::SetHostBool("consentGiven", false);
        engine::FileUtils::shared().setResourceRoot(apptest::ArtDir());
        MyGate::SetGateHosts(kDeadGate, kDeadGate);
        SetScreenSize(1136, 640);
        // Creating the scene also sets g_pPreloader, from which the fixture takes its pointer.
        scene = Preloader::scene();
        engine::Director::shared().runWithScene(scene);
        preloader = g_pPreloader;
        ASSERT_NE(preloader, nullptr);
    }
    void TearDown() override {
        if (IsSkipped()) return;  // no host to reset
        // The login connection opened by a hand-over is dropped before the globals it belongs to
        // are reset.
        if (g_pMain != nullptr) g_pMain->SetSocketLogin(nullptr);
        testkit::ResetGlobals();
        // The file tools are shared by the whole process, so the root is put back for the tests
        // that follow.
        engine::FileUtils::shared().setResourceRoot("");
        apptest::CallHost("reset");
    }

    // The screen as after the first gate answer: the buttons' sheet loaded
    // and the start button shown.
    void AtStartButton(bool consentNeeded) {
        // In a real start this sheet comes with the gate's answer. OnPreLoadOk is called directly
        // here, so the sheet has to be loaded by hand first.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ui/loading_04.plist");
        // The state means consent given, hence the negation: consentNeeded true sets it to false.
        preloader->SetZhengCeXieYiState(!consentNeeded);
        preloader->OnPreLoadOk();
        ASSERT_TRUE(Shown("lan1.png"));
    }
    // A node can be found and still be hidden, for example under a hidden parent, so both the
    // pointer and the flag are checked.
    static bool Shown(const std::string& what) {
        bool visible = false;
        return engine::findShownNode(what, &visible) != nullptr && visible;
    }
    // Taps what shows the frame or text; false when nothing shows it.
    static bool Tap(const std::string& what) {
        bool visible = false;
        engine::Node* node = engine::findShownNode(what, &visible);
        if (node == nullptr || !visible) return false;
        // A true result says that the node was there to be tapped, not that it reacted; a disabled
        // button gives true as well.
        engine::tapNode(node);
        return true;
    }
    // The host answers before the frame, as it does on the GL thread.
    static void Frame() {
        // Answers queued during one frame are thus delivered at the start of the next, so a call
        // made in frame 3 shows its effect in frame 4.
        apptest::RunPending();
        apptest::Step();
    }

    engine::Scene* scene = nullptr;
    Preloader* preloader = nullptr;
};

}  // namespace

TEST_F(PreloaderTest, SplashThenTheSheetsInOrderThenTheGateOnce) {
    engine::LogCapture logs;
    apptest::Step();
    apptest::Step();
    EXPECT_TRUE(apptest::CallsOf("GetVersionInfo").empty()) << "frames one and two do nothing";
    EXPECT_EQ(preloader->getChildrenCount(), 0u);
    apptest::Step();
    EXPECT_EQ(apptest::CallsOf("GetVersionInfo").size(), 1u) << "the third frame runs MyInit";
    EXPECT_TRUE(Shown("logo.png"));
    EXPECT_TRUE(Shown("tiankong.jpg"));
    EXPECT_TRUE(Shown("Loading（加载中）……"));
    testkit::Screenshot("splash");

    // Steps as many frames as the preload takes, so the test does not depend on how many sheets a
    // frame loads.
    ASSERT_TRUE(apptest::StepUntil([&] { return preloader->GetPreloadState() == Preloader::PRELOAD_LOADED; }));
    EXPECT_EQ(g_pMyGate, nullptr) << "the gate is asked on the next frame only";
    // The pool stays paused after the last sheet. In this test no gate answer comes to end that.
    EXPECT_TRUE(engine::AutoreleasePool::shared().isPaused());
    EXPECT_TRUE(m_bisShowTrain);

    struct Sheet {
        const char* entry;
        engine::PixelFormat format;
    };
    // The expected order of loading with the pixel format of each sheet, which also appears in the
    // sheet's name.
    const Sheet sheets[] = {
        {"ui/rgb555a1_001", engine::PixelFormat::RGB5A1},   {"ui/rgb555a1_002", engine::PixelFormat::RGB5A1},
        {"ui/rgba4444_000", engine::PixelFormat::RGBA4444}, {"ui/rgba4444_001", engine::PixelFormat::RGBA4444},
        {"ui/rgba4444_002", engine::PixelFormat::RGBA4444}, {"ui/rgba4444_003", engine::PixelFormat::RGBA4444},
        {"ui/rgba4444_004", engine::PixelFormat::RGBA4444}, {"ui/rgba8888_001", engine::PixelFormat::RGBA8888},
        {"ui/rgba8888_002", engine::PixelFormat::RGBA8888}, {"ui/rgba8888_003", engine::PixelFormat::RGBA8888},
        {"ui/rgba8888_004", engine::PixelFormat::RGBA8888},
    };
    std::vector<std::string> loaded, want;
    const std::string mark = "start LoadingCallBack.......";
    for (const std::string& line : logs.lines()) {
        // The log line ends with the entry, so cutting off the marker text gives the load order.
        if (line.compare(0, mark.size(), mark) == 0) loaded.push_back(line.substr(mark.size()));
        // Format markers share the load list with the sheets; they switch the pixel format and
        // must not be treated as files.
        EXPECT_EQ(line.find("DAPF_"), std::string::npos) << "a marker is never loaded: " << line;
    }
    for (const Sheet& s : sheets) {
        want.push_back(s.entry);
        engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(std::string(s.entry) + ".png");
        ASSERT_NE(texture, nullptr) << s.entry;
        EXPECT_EQ(texture->getPixelFormat(), s.format) << s.entry;
        // One sheet, "ui/rgba8888_004", is expected with the nearest filter and all the others
        // with linear.
        EXPECT_EQ(texture->getFilter(), std::string(s.entry) == "ui/rgba8888_004" ? engine::TextureFilter::Nearest
                                                                                   : engine::TextureFilter::Linear)
            << s.entry;
        // Dropping the 3 characters of "ui/" turns "ui/rgb555a1_001" into the frame name
        // "rgb555a1_001.png", which shows that the sheet's frames were registered too.
        const std::string frame = std::string(s.entry).substr(3) + ".png";
        EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(frame), nullptr) << frame;
    }
    // Comparing whole lists catches a wrong order as well as an extra, missing or repeated sheet.
    EXPECT_EQ(loaded, want);

    apptest::Step();
    EXPECT_EQ(preloader->GetPreloadState(), Preloader::PRELOAD_GATE_ASKED);
    ASSERT_NE(g_pMyGate, nullptr);
    // The gate is put into the scene itself and not under the start-up layer, so it does not
    // depend on that layer's children.
    EXPECT_EQ(g_pMyGate->getParent(), scene);
    EXPECT_EQ(g_pMyGate->getZOrder(), 200);
    EXPECT_EQ(g_pMyGate->GetAttemptCount(), 1);
    // Ten more frames without an answer show that the state change, and not the frame, triggers
    // the request.
    for (int i = 0; i < 10; ++i) apptest::Step();
    EXPECT_EQ(g_pMyGate->GetAttemptCount(), 1) << "asked once";
    EXPECT_FALSE(Shown("lan1.png")) << "no start button before a gate answer";
}

TEST_F(PreloaderTest, TheVersionAnswerLabelsTheLogoAndSetsTheConsentState) {
    apptest::SetHostString("version", "1.2.3");
    apptest::SetHostString("build", "45");
    apptest::SetHostBool("consentGiven", true);
    // The third frame asks for the version and the fourth delivers the answer before it steps, so
    // four is the smallest number that works.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(Shown("1.2.3(45)(JQ)"));
    EXPECT_EQ(preloader->GetVersionStr(), "1.2.3");
    EXPECT_EQ(preloader->GetBuildStr(), "45");
    EXPECT_FALSE(preloader->IsZhengCeXieYiNeeded());
}

TEST_F(PreloaderTest, LoginAndConsentAsThePlayerMeetsThem) {
    enum Answer { NONE, AGREE, REFUSE };
    struct Case {
        const char* name;
        bool consentNeeded;
        bool loginSucceeds;
        Answer answer;
        // outcome
        bool dialogShown;
        bool handedOver;
        bool startEnabled;
    };
    // Consent is asked for after a successful login, so a failed login shows no dialog even when
    // consent is needed. startEnabled is checked only in rows without a hand-over, since the
    // button is gone after one.
    const Case cases[] = {
        {"no consent needed", false, true, NONE, false, true, false},
        {"consent agreed", true, true, AGREE, true, true, false},
        {"consent refused", true, true, REFUSE, true, false, true},
        {"login failed", false, false, NONE, false, false, true},
        {"login failed, consent needed", true, false, NONE, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh screen. The first TearDown undoes the fixture's own SetUp,
        // and the last SetUp is left for the framework to tear down.
        TearDown();
        SetUp();
        // Has to follow SetUp, which sets the host back to a successful login.
        apptest::SetHostBool("loginSucceeds", c.loginSucceeds);
        AtStartButton(c.consentNeeded);
        ASSERT_TRUE(Tap("lan1.png"));
        EXPECT_EQ(apptest::CallsOf("OpenTavi"), std::vector<std::string>{"OpenTavi|1"});
        // The answer has not been delivered yet, so a second tap at this point must not start a
        // second login.
        EXPECT_FALSE(preloader->GetStartButton()->isEnabled()) << "disabled until the login answers";
        EXPECT_TRUE(preloader->IsBusy());
        Frame();  // the host's answer
        EXPECT_EQ(Shown("guanbixieyi_up.png"), c.dialogShown);
        if (c.dialogShown) {
            EXPECT_TRUE(Shown("隐私政策及用户协议"));
            EXPECT_FALSE(Shown("lan1.png")) << "the start menu hides under the dialog";
            testkit::Screenshot(std::string("consent_") + (c.answer == AGREE ? "agree" : "refuse"));
            // The login has already succeeded here; consent alone holds back the hand-over.
            EXPECT_TRUE(apptest::CallsOf("SetHaveLogin").empty()) << "no hand-over while the dialog shows";
            ASSERT_TRUE(Tap(c.answer == AGREE ? "guanbixieyi_up.png" : "jujuexieyi_up.png"));
            Frame();
            EXPECT_FALSE(Shown("guanbixieyi_up.png"));
            // Agreement is reported to the host once, while a refusal is not reported.
            EXPECT_EQ(apptest::CallsOf("AgreeZCXY").size(), c.answer == AGREE ? 1u : 0u);
        }
        const bool handedOver = !apptest::CallsOf("SetHaveLogin").empty();
        EXPECT_EQ(handedOver, c.handedOver);
        // Main is created by the hand-over and not before, so its pointer must agree with the call
        // to the host.
        EXPECT_EQ(g_pMain != nullptr, c.handedOver);
        EXPECT_EQ(preloader->getHaveLoginToGame(), c.handedOver);
        if (!c.handedOver) {
            EXPECT_TRUE(Shown("lan1.png"));
            EXPECT_EQ(preloader->GetStartButton()->isEnabled(), c.startEnabled);
            EXPECT_FALSE(preloader->IsBusy());
            testkit::Screenshot("start_again");
        }
        if (!c.loginSucceeds) {
            EXPECT_TRUE(preloader->GetUid().empty());
        }
        if (c.answer == REFUSE) {
            // The next start with the credentials held shows the dialog again.
            ASSERT_TRUE(Tap("lan1.png"));
            EXPECT_TRUE(Shown("guanbixieyi_up.png"));
            EXPECT_EQ(apptest::CallsOf("OpenTavi").size(), 1u) << "the platform login is not asked again";
            ASSERT_TRUE(Tap("guanbixieyi_up.png"));
            // Agreeing this time completes the hand-over with the credentials kept from the first
            // login.
            EXPECT_EQ(apptest::CallsOf("SetHaveLogin"), std::vector<std::string>{"SetHaveLogin|true"});
        }
    }
}

TEST_F(PreloaderTest, TheConsentDialogCoversTheSplashAndItsBirds) {
    for (int i = 0; i < 3; ++i) apptest::Step();  // the third frame builds the splash
    ASSERT_TRUE(Shown("logo.png"));
    // The birds fly in from the right.
    for (int i = 0; i < 40; ++i) Frame();
    AtStartButton(true);
    ASSERT_TRUE(Tap("lan1.png"));
    Frame();
    ASSERT_TRUE(Shown("guanbixieyi_up.png"));
    // Lets the birds move on under the open dialog, so the order is checked after they have been
    // updated.
    for (int i = 0; i < 10; ++i) Frame();
    testkit::Screenshot("consent_over_splash");
    // What a tap at each bird would reach is the dialog, not the bird: the
    // dialog's layer is drawn after every splash child.
    engine::Layer* dialog = preloader->GetZCXYLayer();
    ASSERT_NE(dialog, nullptr);
    const auto& children = preloader->getChildren();
    const auto at = std::find(children.begin(), children.end(), dialog);
    // The loop below starts one past the dialog, which is valid only if the dialog was found among
    // the children.
    ASSERT_NE(at, children.end());
    for (auto it = at + 1; it != children.end(); ++it)
        EXPECT_FALSE((*it)->isVisible() && (*it)->getZOrder() < dialog->getZOrder()) << (*it)->getName();
}

TEST_F(PreloaderTest, PageViewersStepThroughTheirPagesWithinBounds) {
    AtStartButton(true);
    struct Viewer {
        const char* button;
        const char* title;
        int pages;
    };
    // Both viewers use the same layer and page index, so the second round also shows that the
    // index starts at 0 again.
    for (const Viewer v : {Viewer{"yinsibaohuzhengce_up.png", "隐私保护政策", 9},
                           Viewer{"youxiyonghuxieyi_up.png", "游戏用户协议", 11}}) {
        SCOPED_TRACE(v.title);
        ASSERT_TRUE(Tap(v.button));
        EXPECT_TRUE(Shown(v.title));
        ASSERT_NE(preloader->GetZCXYLayer(), nullptr);
        // Menu items lie two levels down: the layer holds menus and the menus hold items. The
        // arrows are recognised by their picture, since they have no name to look up.
        auto arrows = [&] {
            std::vector<engine::MenuItemSprite*> out;
            bool visible = false;
            for (engine::Node* n : preloader->GetZCXYLayer()->getChildren()) {
                for (engine::Node* item : n->getChildren()) {
                    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
                    auto* image = sprite != nullptr ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
                    if (image != nullptr && image->getFrameName() == "arrow2_up.png") out.push_back(sprite);
                }
            }
            (void)visible;
            return out;
        };
        std::vector<engine::MenuItemSprite*> lr = arrows();
        ASSERT_EQ(lr.size(), 2u);
        // Both arrows use the same frame and their order in the list is not relied on, so the
        // position on the screen tells left from right.
        engine::MenuItemSprite* left = lr[0]->getPositionX() < lr[1]->getPositionX() ? lr[0] : lr[1];
        engine::MenuItemSprite* right = left == lr[0] ? lr[1] : lr[0];
        EXPECT_FALSE(left->isEnabled()) << "first page";
        EXPECT_TRUE(right->isEnabled());
        EXPECT_TRUE(static_cast<engine::Sprite*>(right->getNormalImage())->isFlipX()) << "the right arrow is mirrored";
        testkit::Screenshot(std::string("viewer_first_") + std::to_string(v.pages));
        // Taps two times more than there are pages. With 9 pages 8 taps reach index 8, and the
        // other 3 of the 11 must have no effect.
        for (int i = 0; i < v.pages + 2; ++i) engine::tapNode(right);
        EXPECT_EQ(preloader->GetPageIndex(), v.pages - 1) << "never past the last page";
        EXPECT_TRUE(left->isEnabled());
        EXPECT_FALSE(right->isEnabled()) << "last page";
        testkit::Screenshot(std::string("viewer_last_") + std::to_string(v.pages));
        // Called directly instead of by a tap; from index 8 of 9 pages it leads to 7, where both
        // arrows are enabled.
        preloader->OnClickZCLeft(nullptr);
        EXPECT_EQ(preloader->GetPageIndex(), v.pages - 2);
        EXPECT_TRUE(left->isEnabled());
        EXPECT_TRUE(right->isEnabled());
        ASSERT_TRUE(Tap("quedingxieyi_up.png"));
        EXPECT_EQ(preloader->GetZCXYLayer(), nullptr) << "without credentials the viewer just closes";
        EXPECT_TRUE(Shown("lan1.png"));
    }

    // With credentials held and consent still needed, closing a viewer
    // brings the consent dialog back.
    apptest::SetHostBool("answers", false);
    preloader->taviLoginSuccess("uid", "key", "", "chan");
    ASSERT_TRUE(Shown("guanbixieyi_up.png"));
    ASSERT_TRUE(Tap("yinsibaohuzhengce_up.png"));
    EXPECT_TRUE(Shown("隐私保护政策"));
    ASSERT_TRUE(Tap("quedingxieyi_up.png"));
    // The outcome differs from the loop above because of the credentials: a player who has logged
    // in still has to answer, so the viewer returns to the dialog.
    EXPECT_TRUE(Shown("guanbixieyi_up.png"));
    EXPECT_TRUE(Shown("隐私政策及用户协议"));
}

TEST_F(PreloaderTest, TheHandOverEmptiesTheScreenAndStartsMainsLogin) {
    // Set before the frames run, because the version answer carries the consent state and would
    // otherwise say that consent is missing.
    apptest::SetHostBool("consentGiven", true);
    for (int i = 0; i < 3; ++i) apptest::Step();
    ASSERT_TRUE(apptest::StepUntil([&] { return preloader->GetPreloadState() == Preloader::PRELOAD_LOADED; }));
    // A peer that accepts and stays silent: the connection is still open
    // whenever the network thread gets to it (a closed port would fail it
    // before or after the frame, as the machine's load decides).
    TestPeer loginPeer;
    // Done before the frame that would ask the gate, and on the shared object that the login will
    // use, so Main finds a server without any gate answer.
    MyGate::Shared()->SetLoginServer("127.0.0.1", loginPeer.port());
    AtStartButton(false);
    ASSERT_TRUE(Tap("lan1.png"));
    // Delivers the platform login's answer. With no consent needed, the hand-over takes place in
    // the same frame.
    Frame();
    ASSERT_NE(g_pMain, nullptr);
    EXPECT_EQ(g_pMain->getParent(), scene);
    // 100 keeps Main below the gate, which sits at 200 in the same scene.
    EXPECT_EQ(g_pMain->getZOrder(), 100);
    // These values come from the host's login answer, so they show that the credentials travel
    // through the start-up screen to Main unchanged.
    EXPECT_EQ(g_pMain->GetThirdUid(), "veteran");
    EXPECT_EQ(g_pMain->GetThirdKey(), "veteran-key");
    EXPECT_EQ(g_pMain->GetThirdExtKey(), "qwmzt");
    EXPECT_NE(g_pMain->GetSocketLogin(), nullptr) << "the login connection is opened";
    EXPECT_FALSE(preloader->isVisible());
    EXPECT_EQ(preloader->getChildrenCount(), 0u);
    EXPECT_EQ(preloader->GetStartButton(), nullptr);
    EXPECT_EQ(preloader->getParent(), scene) << "the layer stays in the scene";
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets used by the start-up screen alone are removed with their frames. One sheet is
    // kept, and both its frames and its texture must survive.
    EXPECT_EQ(frames.spriteFrameByName("logo.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("shan.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("lan1.png"), nullptr);
    EXPECT_NE(frames.spriteFrameByName("lvpi1_info.png"), nullptr) << "ui/loading_03 stays";
    EXPECT_EQ(engine::TextureCache::shared().textureForKey("ui/loading_01.png"), nullptr);
    EXPECT_NE(engine::TextureCache::shared().textureForKey("ui/loading_03.png"), nullptr);
    // The layer remains in the scene after the hand-over, so an unchanged counter is what shows
    // that its frame work has stopped.
    const int frameCount = preloader->GetFrameCount();
    apptest::Step();
    EXPECT_EQ(preloader->GetFrameCount(), frameCount) << "no more splash frames";
}

TEST_F(PreloaderTest, MaintenanceShowsItsNoticeAndTheStartButtonStill) {
    AtStartButton(false);
    // Called directly in place of a gate answer that announces maintenance. The text passed in is
    // shown as it stands, below a fixed heading.
    preloader->OnProtect("维护至18:00");
    EXPECT_TRUE(Shown("游戏正在维护中..."));
    EXPECT_TRUE(Shown("维护至18:00"));
    EXPECT_TRUE(Shown("lan1.png"));
    testkit::Screenshot("maintenance");
}

TEST_F(PreloaderTest, AFailedGatePassEndsWithThePoolDrained) {
    for (int i = 0; i < 3; ++i) apptest::Step();
    ASSERT_TRUE(apptest::StepUntil([&] { return preloader->GetPreloadState() == Preloader::PRELOAD_LOADED; }));
    ASSERT_TRUE(engine::AutoreleasePool::shared().isPaused());
    // The gate at the dead port keeps failing, and the box marks the end of the tries. Steps of
    // 0.5 s shorten the waits between them.
    ASSERT_TRUE(apptest::StepUntil([&] { return !apptest::CallsOf("OpenMsgBox").empty(); }, 0.5f, 30000));
    EXPECT_EQ(apptest::CallsOf("OpenMsgBox"),
              std::vector<std::string>{"OpenMsgBox|服务器连接失败！请检查网络。#42|-1"});
    // The flag records what a retry from the box has to repeat: here the gate request, not the
    // login.
    EXPECT_EQ(JniTavi_GetReTryFlag(), JniTavi_ReTryFlag_ReGate);
    // The pool was paused for the preload, so the failing path has to resume it too; otherwise
    // objects would pile up while the box is open.
    EXPECT_FALSE(engine::AutoreleasePool::shared().isPaused());
    // Resuming alone releases nothing; the pool is emptied by a frame, so one has to pass before
    // the size is checked.
    apptest::Step();
    EXPECT_EQ(engine::AutoreleasePool::shared().size(), 0u) << "the frame's objects are released again";
    EXPECT_FALSE(Shown("lan1.png"));
    testkit::Screenshot("gate_failed");
}
