/*
 * Drives a screen test from both ends: as the player, who taps buttons and reads texts, and as the
 * server, which answers messages. SetUp() makes a logged-in connection held in memory and feeds it
 * a first player info, so tests start with a player present. Actions such as Reply(), OpenNode()
 * and TapButton() end with a Step(), so that their effects can be checked straight after. Lookups
 * start at the running scene unless a node is given.
 */
#include "ScreenTest.h"

#include <algorithm>

#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/HudText.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyMenu.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

namespace testkit {
namespace {

engine::Node* SceneRoot() { return engine::Director::shared().getRunningScene(); }

}  // namespace

void ScreenTest::SetUp() {
    DataFixture::SetUp();
    // Set before the SocketGame is built, so that its link is a memory one from the start.
    ClientSocket::SetMemoryLinks(true);
    auto* login = new CLUserLoginRes();
    login->SetPlayerID(42);
    login->SetUserStatus(1);
    login->SetIp("127.0.0.1");
    login->SetPort(9);
    login->SetToken("tok");
    login->SetMd5chk("md5");
    game = new SocketGame(login);
    game->SetIsSyncTime(false);
    main->SetSocketGame(game);
    Step();  // the link comes up: the login-to-game request goes out
    CGPlayerInfoNotice info;
    info.SetPlayerID(42);
    info.SetIsPassGuide(1);
    info.SetLevel(10);
    Reply(info);
    // What the start-up sent is thrown away after this check, so a test's first TakeSent() doesn't
    // begin with the login request.
    EXPECT_NE(g_pGamePlayer, nullptr) << "no player after the first player info";
    (void)TakeSent();
}

void ScreenTest::TearDown() {
    // The player goes first, while the connection and main are still there, and retired players
    // are flushed before the base fixture is torn down.
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    if (main != nullptr) main->SetSocketGame(nullptr);
    // With game null, TakeSent() returns nothing and Reply() fails cleanly instead of using an old
    // pointer.
    game = nullptr;
    DataFixture::TearDown();
}

// The leading :: picks the global function; without it the method would call itself.
void ScreenTest::SetScreenSize(float width, float height) { ::SetScreenSize(width, height); }

void ScreenTest::OpenNode(engine::Node* node, int z) {
    ASSERT_NE(node, nullptr) << "no panel to open";
    panel->addChild(node, z);
    Step();
}

void ScreenTest::Step(float dt) {
    // Updated by hand only while unscheduled, so that a scheduled main doesn't get a second update
    // in the same step.
    if (main != nullptr && !main->isUpdateScheduled()) main->update(dt);
    DataFixture::Step(dt);
}

void ScreenTest::StepFor(float seconds, float dt) {
    // The small slack stops float rounding from adding a step at the end. One second at 0.25 takes
    // 4 steps; 0.3 seconds at 0.25 takes 2, as a part step counts whole.
    for (float t = 0.f; t < seconds - 1e-4f; t += dt) Step(dt);
}

MyButton* ScreenTest::FindButton(const std::string& caption, engine::Node* under) {
    engine::Node* root = under != nullptr ? under : SceneRoot();
    MyButton* button = FindButtonUnder(root, caption);
    if (button == nullptr)
        ADD_FAILURE() << "no visible button \"" << caption << "\"; shown: " << Join(ButtonCaptions(root));
    return button;
}

bool ScreenTest::TapButton(MyButton* button) {
    // Adds no failure for null, because FindButton() has already reported it when called through
    // Tap().
    if (button == nullptr) return false;
    if (!button->isVisibleInTree()) {
        ADD_FAILURE() << "the button is hidden";
        return false;
    }
    if (!button->isEnabled()) {
        ADD_FAILURE() << "the button is disabled";
        return false;
    }
    engine::Vec2 centre = engine::worldCenterOf(button);
    // The nearest MyMenu above the button decides whether a mask covers its centre. A button
    // outside such a menu skips this check.
    for (engine::Node* n = button->getParent(); n != nullptr; n = n->getParent()) {
        if (auto* menu = dynamic_cast<MyMenu*>(n)) {
            if (g_pMain != nullptr && g_pMain->IsMasked(menu, &centre)) {
                ADD_FAILURE() << "the button is under a mask";
                return false;
            }
            break;
        }
    }
    engine::tapNode(button);
    Step();
    // True means the tap was sent, not that the button did anything with it.
    return true;
}

bool ScreenTest::Tap(const std::string& caption, engine::Node* under) { return TapButton(FindButton(caption, under)); }

std::vector<std::string> ScreenTest::VisibleTexts(engine::Node* under) {
    return VisibleTextsUnder(under != nullptr ? under : SceneRoot());
}

bool ScreenTest::Shows(const std::string& text, engine::Node* under) {
    // Compares whole label texts, so part of a label doesn't match.
    for (const std::string& t : VisibleTexts(under))
        if (t == text) return true;
    return false;
}

bool ScreenTest::TapBox(const std::string& caption) {
    MyMsgBox* mbx = box();
    engine::Node* shown = mbx != nullptr && mbx->GetShow() ? mbx->GetShownNode() : nullptr;
    if (shown == nullptr) {
        ADD_FAILURE() << "no message box shows to press \"" << caption << "\" on";
        return false;
    }
    // Searches the box alone, so a button with the same caption on the screen behind it can't be
    // pressed by mistake.
    MyButton* button = FindButtonUnder(shown, caption);
    if (button == nullptr) {
        ADD_FAILURE() << "the box has no button \"" << caption << "\"; it has: " << Join(ButtonCaptions(shown));
        return false;
    }
    return TapButton(button);
}

std::vector<std::string> ScreenTest::HudLines() {
    std::vector<std::string> out;
    HeadUpDisplay* hud = main != nullptr ? main->GetHud() : nullptr;
    if (hud == nullptr) return out;
    // Lines on display come first, then the texts still queued; free lines are left out.
    for (HudText* line : hud->GetLines())
        if (line->GetStep() != HudText::kStepFree && line->GetLabel() != nullptr)
            out.emplace_back(line->GetLabel()->GetString());
    for (const std::string& text : hud->GetQueue()) out.push_back(text);
    return out;
}

void ScreenTest::SetServerNow(int64_t ms) { Func::SetTestNow(ms); }

std::vector<Frame> ScreenTest::TakeSent() {
    std::vector<Frame> out;
    if (game == nullptr) return out;
    // Keep-alive and time-sync requests are dropped, so that tests see just the messages their own
    // actions cause.
    for (Frame& f : SplitFrames(game->TakeSent()))
        if (f.id != SYS_KEEP_ALIVE_REQ && f.id != SYS_SYNC_TIME_REQ) out.push_back(std::move(f));
    return out;
}

// Takes the frames as TakeSent() does, so call one or the other for the same messages.
std::vector<int> ScreenTest::SentIds() {
    std::vector<int> ids;
    for (const Frame& f : TakeSent()) ids.push_back(f.id);
    return ids;
}

void ScreenTest::Reply(MsgBean& msg) {
    ASSERT_NE(game, nullptr) << "no connection to answer on";
    game->PutFrame(Bytes(GameFrame(msg)));
    Step();
}

// Delivers the reply from within a send, to test code that must cope with an answer arriving
// before its send call returns.
void ScreenTest::ReplyInsideNextSend(MsgBean& msg, std::function<void()> then) {
    ASSERT_NE(game, nullptr) << "no connection to answer on";
    // Encoded now and captured by value, so msg need not live until the send happens.
    const std::string frame = Bytes(GameFrame(msg));
    SocketGame* socket = game;
    socket->SetMemorySendHook([socket, frame, then] {
        // The id is read back from bytes 2 and 3 of the frame, high byte first.
        MisPkg_t pkg(static_cast<int>(frame.size()), static_cast<unsigned char>(frame[2]) << 8 |
                                                          static_cast<unsigned char>(frame[3]));
        if (frame.size() > 4) {
            pkg.body = new char[frame.size() - 4];
            std::copy(frame.begin() + 4, frame.end(), pkg.body);
        }
        socket->GetInputStream().SetPkg(&pkg);
        MsgBean bean;
        bean.SetID(pkg.id);
        bean.SetSize(pkg.size);
        socket->DispatchMsg(bean);
        // pkg is local to the hook, so the stream must let go of it before the hook ends. The
        // follow-up runs after that, with the reply already handled.
        socket->GetInputStream().SetPkg(nullptr);
        if (then) then();
    });
}

GamePlayer* ScreenTest::player() const { return g_pGamePlayer; }

}  // namespace testkit
