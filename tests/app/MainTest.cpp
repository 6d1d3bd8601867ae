// Main: the information screen and its status line, the reconnect cycle
// after a lost game connection (on a stepped wall clock), applying
// downloaded resources, the preference, the goods caches.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppSupport.h"
#include "DataFixture.h"
#include "LocalServers.h"
#include "TestPeer.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "data/SocketGame.h"
#include "data/SocketLogin.h"
#include "platform/FileUtils.h"
#include "platform/UserDefaults.h"
#include "Screenshot.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CLMsgs.h"

using datatest::DataFixture;

namespace {

void Shot(const std::string& name) { testkit::Screenshot(name); }

class MainFixture : public DataFixture {
protected:
    // The base fixture is set up first because the rest builds on it; TearDown undoes the steps in
    // reverse and calls the base last.
    void SetUp() override {
        DataFixture::SetUp();
        preloader = Preloader::create();
        // Held by the fixture for the whole test, so an autorelease drain during a frame cannot
        // free it. TearDown gives the reference back.
        preloader->retain();
        // A fresh gate: the first login goes to its server at once, later
        // ones ask the gate first (nobody listens there unless a test says).
        MyGate::Purge();
        // Both gate hosts point at the same local port, so a test that forgets to set a login
        // server fails locally instead of reaching a real gate.
        MyGate::SetGateHosts("127.0.0.1:1", "127.0.0.1:1");
    }
    // A login waiting for its gate answer gets it (on this thread, without
    // moving the stepped clock).
    void Settle() {
        // CS_NEW is the state of a login still waiting for its gate answer. The loop runs queued
        // main-thread work until the login has left that state or is gone, and does not call Step,
        // so the time the real network takes does not show on the test's clock.
        WaitFor([&] {
            engine::MainThreadQueue::shared().runPending();
            SocketLogin* l = main->GetSocketLogin();
            return l == nullptr || l->GetConnectStatus() != ClientSocket::CS_NEW;
        });
    }
    void TearDown() override {
        // Both connections are dropped while main and the gate still exist; the base TearDown
        // comes after them.
        main->SetSocketGame(nullptr);
        main->SetSocketLogin(nullptr);
        preloader->release();
        MyGate::Purge();
        DataFixture::TearDown();
    }
    // Gives an empty string when the information screen is not up, so a comparison with an
    // expected text fails instead of dereferencing null.
    std::string Status() const {
        MyLabelTTF* label = main->GetInfoStatusLabel();
        return label != nullptr ? label->GetString() : "";
    }
    // A game connection to the peer on the information screen, outside a
    // reconnect cycle, connected (the preamble and the first time probe
    // still to go out on the next frame).
    void ConnectGame(TestPeer& peer, SocketGame*& game) {
        // The connection is built from a login reply made by hand, which lets the tests start at
        // the game stage without a login server.
        auto* reply = new CLUserLoginRes();
        reply->SetIp("127.0.0.1");
        // The reply takes a signed short, so a port above 32767 is passed as a negative number
        // with the same 16 bits: 40000 becomes -25536.
        reply->SetPort(static_cast<short>(peer.port()));
        reply->SetUserStatus(1);
        // Handed out by reference because the ASSERT macros below need a function returning void.
        // For the same reason callers wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise a
        // failure here would not end the test.
        game = new SocketGame(reply);
        // -1 means that no reconnect is armed. Both values are globals and are set here so that
        // the later checks for an armed cycle and a count of 1 show a change made by this test.
        _nextReloginTm = -1;
        _reloginCount = 0;
        main->ShowInfoNode();
        main->SetSocketGame(game);
        ASSERT_TRUE(peer.Accept());
        // Accepting on the peer's side is not enough: the client's own status changes separately,
        // so it is waited for too.
        ASSERT_TRUE(WaitFor([&] { return game->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
    }
    // A game connection that has failed: the next frame loses it.
    void LoseGame() { main->SetSocketGame(new SocketGame(nullptr)); }
    // The host's native boxes asked for, as "<text>  <code>".
    std::vector<std::string> Boxes() const {
        static const std::string kBox = "xxxx JniTavi_OpenMsgBox:";
        std::vector<std::string> out;
        for (const std::string& line : logs.lines()) {
            if (line.compare(0, kBox.size(), kBox) == 0) out.push_back(line.substr(kBox.size()));
        }
        return out;
    }
    int BoxCount() const { return static_cast<int>(Boxes().size()); }

    // A member, so it is in place before SetUp runs and the box counts cover the whole test.
    engine::LogCapture logs;
    Preloader* preloader = nullptr;
};

}  // namespace

TEST(MainTexts, DownloadLine) {
    struct Case {
        float remain;
        float percent;
        const char* line;
    };
    // The minutes part appears from 60 s on, so 60 gives 1 minute 0 seconds while 45 gives seconds
    // alone. 3700 s loses its whole hour and leaves 100 s, shown as 1 minute 40. 99.999 rounds to
    // 100.00 in two decimals, and 130 is printed as it is, not capped.
    const Case cases[] = {
        {90.f, 12.5f, "正在更新资源完成12.50%（预计剩余1分30秒）"},
        {45.f, 50.f, "正在更新资源完成50.00%（预计剩余45秒）"},
        {60.f, 3.f, "正在更新资源完成3.00%（预计剩余1分0秒）"},
        {3700.f, 99.999f, "正在更新资源完成100.00%（预计剩余1分40秒）"},  // whole hours are not shown
        {0.4f, 130.f, "正在更新资源完成130.00%（预计剩余0秒）"},
    };
    for (const Case& c : cases) EXPECT_EQ(Main::DownloadText(c.remain, c.percent), c.line) << c.remain;
}

TEST_F(MainFixture, TheInformationScreenAndItsStatusByConnection) {
    main->ShowInfoNode();
    ASSERT_NE(main->GetInfoNode(), nullptr);
    EXPECT_FALSE(main->GetSceneLayer()->isVisible());
    EXPECT_FALSE(main->GetMainPanel()->isVisible());
    const auto& tips = main->GetTips();
    ASSERT_EQ(tips.size(), 14u);
    EXPECT_EQ(tips[0], "长按旅客、货物可以让他们都同时上车哦");
    EXPECT_EQ(tips[13], "使用司机自动发车时，发车距离太近有可能会赔本哦");
    const std::string tip = main->GetInfoTipLabel()->GetString();
    // Which tip is shown is not fixed, so the test asks only that it comes from the list.
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
    const auto texts = datatest::TextsUnder(main->GetInfoNode());
    // rfind with position 0 tests for a prefix, so the notice's heading is checked without
    // repeating its whole text.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.rfind("《健康游戏忠告》\n", 0) == 0; }),
              texts.end());
    Step();
    EXPECT_EQ(Status(), "正在获取信息……");
    Shot("info_no_connection");

    TestPeer loginPeer;
    MyGate::Shared()->SetLoginServer("127.0.0.1", loginPeer.port());
    // The gate is fresh, so this first login goes straight to the server set above and no gate has
    // to run.
    main->DoConnect();
    Step(0.11f);
    EXPECT_EQ(Status(), "正在连接服务器……");
    Shot("info_login");

    TestPeer gamePeer;
    auto* reply = new CLUserLoginRes();
    reply->SetIp("127.0.0.1");
    reply->SetPort(static_cast<short>(gamePeer.port()));
    reply->SetUserStatus(1);
    // The login connection is not dropped by the test first, so the status has to change because a
    // game connection is now there.
    main->SetSocketGame(new SocketGame(reply));
    Step(0.11f);
    EXPECT_EQ(Status(), "正在进入游戏……");
    Shot("info_game");

    main->HideInfoNode();
    // Node and label pointers must both be cleared: Status() relies on the null label to know that
    // the screen is gone.
    EXPECT_EQ(main->GetInfoNode(), nullptr);
    EXPECT_EQ(main->GetInfoStatusLabel(), nullptr);
    EXPECT_TRUE(main->GetSceneLayer()->isVisible());
    EXPECT_TRUE(main->GetMainPanel()->isVisible());
}

// The whole cycle on a stepped clock: every login fails, the first at once
// (no server known), later ones on the gate's answer without a server.
TEST_F(MainFixture, ReconnectTimeline) {
    e2e::LocalServers servers;
    // Ten faults are queued, while the whole test makes seven logins: five by the cycle, one by
    // the retry and one after the second loss.
    ASSERT_TRUE(servers.start({"--gate-faults", "emptysvrs,emptysvrs,emptysvrs,emptysvrs,emptysvrs,emptysvrs,"
                                                "emptysvrs,emptysvrs,emptysvrs,emptysvrs"}))
        << servers.error();
    const std::string gate = "127.0.0.1:" + std::to_string(servers.gatePort());
    MyGate::SetGateHosts(gate, gate);
    // An empty host with port 0 stands for no known server, so the first login fails without
    // asking the gate.
    MyGate::Shared()->SetLoginServer("", 0);
    // As the start-up screen does: the gate lives in the running scene, so
    // its answers reach it.
    engine::Director::shared().getRunningScene()->addChild(MyGate::Shared());
    // A change of the relogin count: the stepped time in milliseconds since t0, and the count
    // after the change.
    struct Attempt {
        int64_t at;
        int count;
    };
    std::vector<Attempt> attempts;
    std::vector<std::string> texts;
    std::vector<int64_t> boxes;
    const int64_t t0 = Func::MillisecondNow();
    int lastCount = 0;
    int lastBoxes = 0;
    // The argument is a point in time counted from t0, not a duration: run(41000) after run(40000)
    // plays one more second. A step is about 30 ms, and Settle after it takes in the gate's answer
    // before the next one, so the timeline does not depend on network speed.
    auto run = [&](int64_t untilMs) {
        while (Func::MillisecondNow() - t0 < untilMs) {
            Step(1.f / 33.f);
            Settle();
            const int64_t t = Func::MillisecondNow() - t0;
            // Sampled once a frame, so what counts is a difference from the last sample. A drop
            // from 5 to 1 is recorded as well.
            if (_reloginCount != lastCount) attempts.push_back({t, _reloginCount});
            lastCount = _reloginCount;
            if (BoxCount() != lastBoxes) boxes.push_back(t);
            lastBoxes = BoxCount();
            // Repeated texts are folded into one entry, leaving the sequence of different status
            // lines.
            if (texts.empty() || texts.back() != Status()) texts.push_back(Status());
        }
    };
    LoseGame();
    run(40000);
    ASSERT_EQ(attempts.size(), 5u) << "five automatic logins, then no more";
    // 130 is the 100 ms allowed plus one frame of about 30 ms, since the change is seen at the end
    // of a frame.
    EXPECT_LE(attempts[0].at, 130) << "the first within 100 ms of the loss";
    for (size_t i = 1; i < attempts.size(); ++i) {
        EXPECT_EQ(attempts[i].count, static_cast<int>(i) + 1);
        // The tolerance of 60 ms is about two frames: both ends of the interval are rounded to a
        // frame.
        EXPECT_NEAR(attempts[i].at - attempts[i - 1].at, 5000, 60) << i;
    }
    // The count of attempts goes on to 5, and the failure of the fifth is the one that reaches the
    // player, because no countdown follows to retry it.
    ASSERT_EQ(boxes.size(), 1u) << "attempts 1 to 4 fail behind the countdown";
    EXPECT_GE(boxes[0], attempts[4].at);
    EXPECT_LE(boxes[0], attempts[4].at + 100);
    EXPECT_EQ(Boxes().back(), "连接服务器失败！请检查网络。  -1");
    // All five countdown lines must have been seen. Their order is not checked here.
    for (int s = 5; s >= 1; --s) {
        const std::string line = "网络异常，将于" + std::to_string(s) + "秒后重新连接。";
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    }
    EXPECT_EQ(texts.back(), "正在获取信息……");

    // The sixth login only through the box's retry; it fails boxed again.
    main->ReLogin();
    run(41000);
    // The count stays at 5: a login asked for by hand is not one of the cycle's automatic ones and
    // does not start a new cycle.
    EXPECT_EQ(_reloginCount, 5);
    EXPECT_EQ(boxes.size(), 2u);

    // A later loss starts a new cycle at 0.
    LoseGame();
    attempts.clear();
    run(41200);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].count, 1);
    // Still two boxes: the new cycle's first failure is hidden behind its countdown again.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(MainFixture, AFailedFirstLoginIsBoxedAtOnceAClosedOneNever) {
    // With no server known the login fails by itself, and no reconnect cycle is running at this
    // point.
    MyGate::Shared()->SetLoginServer("", 0);
    main->DoLogin("uid", "key", "ext", "qwmzt");
    EXPECT_NE(main->GetInfoNode(), nullptr);
    Step();
    EXPECT_EQ(BoxCount(), 1) << "no reconnect cycle hides the first failure";
    EXPECT_EQ(main->GetSocketLogin(), nullptr);

    TestPeer peer;
    MyGate::Purge();  // a first login again: straight to the server
    MyGate::Shared()->SetLoginServer("127.0.0.1", peer.port());
    main->DoConnect();
    ASSERT_TRUE(peer.Accept());
    // The status is set by hand while the peer keeps its end open, so the test exercises how Main
    // treats the closed state, not how a close is detected.
    main->GetSocketLogin()->SetConnectStatus(ClientSocket::CS_CLOSED);
    Step();
    EXPECT_EQ(main->GetSocketLogin(), nullptr) << "released";
    // The count is still the 1 from the first half of the test; a second box would mean that a
    // close is reported like a failure.
    EXPECT_EQ(BoxCount(), 1) << "a closed connection is no failure";
}

// A login server that takes the connection and never answers: the client
// waits the silence limit on the stepped clock (keep-alives going out
// unanswered), then gives the connection up as failed; outside a reconnect
// cycle that is the failure box at once.
TEST_F(MainFixture, ASilentLoginServerEndsInTheFailureBox) {
    TestPeer peer;
    MyGate::Shared()->SetLoginServer("127.0.0.1", peer.port());
    main->DoLogin("uid", "key", "ext", "qwmzt");
    Settle();
    ASSERT_TRUE(peer.Accept());
    // The pointer is kept for comparison. A status check alone would not tell this connection from
    // a new one opened in its place.
    SocketLogin* login = main->GetSocketLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(WaitFor([&] { return login->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
    // Time is taken after the connection is up. The loops below stop 100 ms before and 200 ms
    // after the limit, so frame rounding cannot decide the result.
    const int64_t t0 = Func::MillisecondNow();
    while (Func::MillisecondNow() - t0 < ClientSocket::kSilenceLimitMs - 100) Step();
    EXPECT_EQ(main->GetSocketLogin(), login) << "still waiting just short of the limit";
    EXPECT_EQ(Status(), "正在连接服务器……");
    EXPECT_EQ(BoxCount(), 0);
    Shot("silent_login_waiting");
    while (Func::MillisecondNow() - t0 < ClientSocket::kSilenceLimitMs + 200) Step();
    EXPECT_EQ(main->GetSocketLogin(), nullptr) << "given up and released";
    ASSERT_EQ(BoxCount(), 1);
    EXPECT_EQ(Boxes().back(), "连接服务器失败！请检查网络。  -1");
    // What the client sent is still readable after it has given up, because the peer has read
    // nothing until now. Finding the preamble shows that the client really spoke and was ignored.
    EXPECT_NE(peer.Read(4096, 2000).find("tgw_l7_forward"), std::string::npos);
    Shot("silent_login_given_up");
}

// A game server that answers for a while and then falls silent: every frame
// it sends keeps the connection; the silence limit after the last one the
// connection is lost and the reconnect cycle starts its first login.
TEST_F(MainFixture, AGameServerThatFallsSilentIsLostAndTheReconnectCycleRuns) {
    TestPeer peer;
    SocketGame* game = nullptr;
    // The helper leaves the reconnect globals at -1 and 0, which the checks at the end build on.
    ASSERT_NO_FATAL_FAILURE(ConnectGame(peer, game));
    // The three time probes answered: the clock is set.
    ASSERT_TRUE(peer.Send(Frame(SYS_SYNC_TIME_RES, BeDouble(1.0e12)) + Frame(SYS_SYNC_TIME_RES, BeDouble(1.0e12)) +
                          Frame(SYS_SYNC_TIME_RES, BeDouble(1.0e12))));
    // Replies are handled in frames, so the wait has to step. Each try moves the clock a little,
    // which is why t0 is taken after it.
    ASSERT_TRUE(WaitFor([&] {
        Step();
        return game->IsSyncDone();
    }));
    const int64_t t0 = Func::MillisecondNow();
    int64_t lastAnswer = t0;
    // A minute of keep-alive replies, one every 5 s: well past the limit.
    while (Func::MillisecondNow() - t0 < 60000) {
        Step();
        // A reply is sent once per keep-alive interval, measured from the last one and not from
        // t0, so lastAnswer is the point the silence is counted from later.
        if (Func::MillisecondNow() - lastAnswer >= ClientSocket::kKeepAliveIntervalMs) {
            ASSERT_TRUE(peer.Send(Frame(SYS_KEEP_ALIVE_RES)));
            // The reply travels over a real socket while the clock is stepped. Waiting until it is
            // queued keeps the test from stepping on for simulated seconds before it has arrived.
            ASSERT_TRUE(WaitFor([&] { return game->GetQueueLen() > 0; }));
            lastAnswer = Func::MillisecondNow();
        }
    }
    // The same object must still be there, which rules out a quiet loss and reconnect during the
    // minute.
    ASSERT_EQ(main->GetSocketGame(), game) << "a server that answers is kept";
    EXPECT_EQ(Status(), "正在进入游戏……");
    EXPECT_EQ(_reloginCount, 0);
    // Then nothing more.
    while (Func::MillisecondNow() - lastAnswer < ClientSocket::kSilenceLimitMs - 100) Step();
    EXPECT_EQ(main->GetSocketGame(), game) << "still kept just short of the limit";
    while (Func::MillisecondNow() - lastAnswer < ClientSocket::kSilenceLimitMs + 300) Step();
    // 300 ms after the limit both things must have happened: the loss itself and the first login,
    // which follows it within 100 ms.
    EXPECT_EQ(main->GetSocketGame(), nullptr) << "the silent connection is lost";
    EXPECT_NE(main->GetInfoNode(), nullptr);
    // ConnectGame set this to -1, so a value from 0 up shows that the loss armed the cycle.
    EXPECT_GE(_nextReloginTm, 0) << "the reconnect cycle is armed";
    EXPECT_EQ(_reloginCount, 1) << "its first login started";
    Shot("silent_game_reconnecting");
}

// A game server that echoes every keep-alive but never gives a usable time
// (its replies too short for their number) never lets the game start: the
// silence limit after the connection, it is lost like a silent one, and the
// reconnect cycle starts its first login.
TEST_F(MainFixture, AGameServerThatNeverGivesTheTimeIsLostAtTheSilenceLimit) {
    TestPeer peer;
    SocketGame* game = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectGame(peer, game));
    // Here the limit counts from the connection. The replies sent below do not move it, unlike in
    // a game whose time is already set.
    const int64_t t0 = Func::MillisecondNow();
    int64_t lastAnswer = t0;
    while (Func::MillisecondNow() - t0 < ClientSocket::kSilenceLimitMs - 100) {
        Step();
        if (Func::MillisecondNow() - lastAnswer >= ClientSocket::kKeepAliveIntervalMs) {
            // The keep-alive reply is complete, but the time reply carries 2 bytes where the
            // usable ones in the test above carry an 8-byte double. The server is plainly alive
            // and yet gives no time.
            ASSERT_TRUE(peer.Send(Frame(SYS_KEEP_ALIVE_RES) + Frame(SYS_SYNC_TIME_RES, "\x01\x02")));
            ASSERT_TRUE(WaitFor([&] { return game->GetQueueLen() > 0; }));
            lastAnswer = Func::MillisecondNow();
        }
    }
    ASSERT_EQ(main->GetSocketGame(), game) << "still waiting for the time just short of the limit";
    EXPECT_FALSE(game->IsSyncDone());
    EXPECT_EQ(Status(), "正在进入游戏……");
    Shot("timeless_game_waiting");
    // From here on game is not touched, because one of these steps may release it. That is why
    // this loop does not wait for the queue as the one above does.
    while (Func::MillisecondNow() - t0 < ClientSocket::kSilenceLimitMs + 300) {
        Step();
        if (Func::MillisecondNow() - lastAnswer >= ClientSocket::kKeepAliveIntervalMs) {
            ASSERT_TRUE(peer.Send(Frame(SYS_KEEP_ALIVE_RES)));
            lastAnswer = Func::MillisecondNow();
        }
    }
    // Replies kept arriving up to the limit, so the missing time is what ends the connection, not
    // silence.
    EXPECT_EQ(main->GetSocketGame(), nullptr) << "the connection that never synchronised is lost";
    EXPECT_NE(main->GetInfoNode(), nullptr);
    EXPECT_GE(_nextReloginTm, 0) << "the reconnect cycle is armed";
    EXPECT_EQ(_reloginCount, 1) << "its first login started";
    Shot("timeless_game_reconnecting");
}

TEST_F(MainFixture, IsMaskedIsFalseUnderTheInformationScreen) {
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), 960, 640);
    // The mask sits at order 5 and the node below at 1 under the same parent, so the mask covers
    // the node.
    main->GetMainPanel()->addChild(mask, 5);
    engine::Node* below = engine::Node::create();
    main->GetMainPanel()->addChild(below, 1);
    EXPECT_TRUE(main->IsMasked(below, nullptr));
    main->ShowInfoNode();
    // The mask is still in place. The answer changes because the information screen is up, which
    // hides the main panel with everything in it.
    EXPECT_FALSE(main->IsMasked(below, nullptr));
}

TEST_F(MainFixture, TheLadderRoundIsWrittenOnlyWhenItChanges) {
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    // Reading the file anew drops values that an earlier test may have left in the shared object.
    defaults.reload();
    const std::string file = defaults.filePath();
    EXPECT_FALSE(defaults.hasKey("CurrLadderMatchRoundID"));
    // A missing key reads as 0, the same as a stored 0. The next step shows that the two are still
    // told apart when writing.
    EXPECT_EQ(main->GetLocalLadderMatchRoundID(), 0);
    main->SetLocalLadderMatchRoundID(0);
    EXPECT_TRUE(defaults.hasKey("CurrLadderMatchRoundID")) << "0 over nothing is written";
    main->SetLocalLadderMatchRoundID(7);
    EXPECT_EQ(main->GetLocalLadderMatchRoundID(), 7);
    // With the file gone, any write would bring it back, so its absence after the next call proves
    // that nothing was written.
    std::filesystem::remove(file);
    main->SetLocalLadderMatchRoundID(7);
    EXPECT_FALSE(std::filesystem::exists(file)) << "7 over 7 writes nothing";
    main->SetLocalLadderMatchRoundID(8);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Reloading discards the values in memory, so the 8 read next must have come from the file.
    defaults.reload();
    EXPECT_EQ(main->GetLocalLadderMatchRoundID(), 8);
}

TEST_F(MainFixture, GoodsCachesHoldTheOrdinaryGoodsInFileOrder) {
    // id, name, -, use type, sub type, result type
    root.Write("static_data/StaticGoods.js",
               utiltest::Table({utiltest::Row({{0, "1"}, {1, "\"p1\""}, {3, "0"}, {4, "0"}, {5, "0"}}),
                                utiltest::Row({{0, "2"}, {1, "\"c1\""}, {3, "0"}, {4, "1"}, {5, "0"}}),
                                utiltest::Row({{0, "3"}, {1, "\"p-award\""}, {3, "0"}, {4, "0"}, {5, "2"}}),
                                utiltest::Row({{0, "4"}, {1, "\"c-used\""}, {3, "1"}, {4, "1"}, {5, "0"}}),
                                utiltest::Row({{0, "5"}, {1, "\"other\""}, {3, "0"}, {4, "2"}, {5, "0"}}),
                                utiltest::Row({{0, "6"}, {1, "\"c2\""}, {3, "0"}, {4, "1"}, {5, "0"}}),
                                utiltest::Row({{0, "7"}, {1, "\"p2\""}, {3, "0"}, {4, "0"}, {5, "0"}})}));
    root.LoadStatic();
    // The caches are built from the static tables, so the table has to be loaded first.
    main->BuildGoodsCache();
    auto ids = [](const std::vector<StaticGoodsBean*>& rows) {
        std::vector<int> out;
        for (auto* r : rows) out.push_back(r->GoodsID);
        return out;
    };
    // Order counts as well as content: the vectors are compared element by element with the order
    // of the rows in the file.
    EXPECT_EQ(ids(main->getNormalCargoGoods()), (std::vector<int>{2, 6}));
    EXPECT_EQ(ids(main->getNormalPersonGoods()), (std::vector<int>{1, 7}));
}

// ---- applying downloaded resources ---------------------------------------------------

namespace {

// Builds a version index that gives each key the version 10270, the same as the overall number.
// Keys go in unescaped, so they must not contain characters that are special in XML.
std::string Index(const std::vector<std::string>& keys) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>resource_version_number</key><string>10270</string>"
        "<key>default_resource_version_number</key><string>10260</string><key>file_list</key><dict>";
    for (const auto& k : keys) out += "<key>" + k + "</key><string>10270</string>";
    return out + "</dict></dict></plist>\n";
}

// A sheet with one 4 by 4 frame. Its texture is named without a folder, so the picture has to be
// found next to the sheet.
const char* const kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
    "<key>upd_frame.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
    "<key>sourceSize</key><string>{4,4}</string></dict></dict>"
    "<key>metadata</key><dict><key>textureFileName</key><string>upd.png</string></dict></dict></plist>\n";

// Adds a login connection that is already up, because applying resources ends in a login request
// and the tests read that request on the peer's side.
class ReplaceRes : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        MyGate::Shared()->SetLoginServer("127.0.0.1", peer.port());
        main->SetThirdUid("uid");
        main->SetThirdKey("key");
        main->SetThirdExt("ext");
        main->DoConnect();
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(WaitFor([&] { return main->GetSocketLogin()->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
        // Sends what is due right after connecting, so it can be read away below and does not mix
        // with the login request the tests look for.
        main->GetSocketLogin()->Update();
        (void)peer.ReadAvailable(100);  // the preamble
    }
    // Lists the keys in the index and puts a fresh downloader in place.
    void List(const std::vector<std::string>& keys) {
        // The index is written before the new downloader is created, so the downloader starts out
        // with this list and not with an earlier one.
        root.Write("MyResource/resource_version.plist", Index(keys));
        MyDownLoader::SetShared(MyDownLoader::create());
    }
    // The user login request arrived at the login server.
    void ExpectLoginSent() {
        CLUserLoginReq want;
        want.SetThirdUserID("uid");
        want.SetThirdKey("key");
        want.SetThirdExt("ext");
        want.SetRcflag(0);
        const auto frame = datatest::LoginFrame(want);
        const std::string bytes(frame.begin(), frame.end());
        // Keep-alives may come first on a stepped clock.
        std::string got;
        // TCP may deliver the request in pieces, so the reads are collected and the whole is
        // searched after each one.
        EXPECT_TRUE(WaitFor([&] {
            got += peer.ReadAvailable(20);
            return got.find(bytes) != std::string::npos;
        })) << Hex(got);
    }
    // As a member it outlives TearDown, where the connection to it is dropped.
    TestPeer peer;
};

}  // namespace

TEST_F(ReplaceRes, EntriesAgainstTheRulesFirstMatchWins) {
    struct Case {
        const char* entry;
        const char* kind;  // null: nothing
    };
    // Two entries fit more than one rule. "/static_data/ui/pos.plist" counts as static data, not
    // positions, and "/ui/ani.plist/part_res.plist" as animations, not part resources. A sheet
    // needs a "/ui/" folder somewhere in its path, so "/pic/a.plist" matches nothing.
    const Case cases[] = {
        {"/static_data/StaticGoods.js", "static data"},
        {"/static_data/ui/pos.plist", "static data"},
        {"/ui/pos.plist", "positions"},
        {"/ui/ani.plist", "animations"},
        {"/ui/ani.plist/part_res.plist", "animations"},
        {"/ui/part_res.plist", "part resources"},
        {"/ui/sheet_01.plist", "sprite sheet"},
        {"/pic/ui/a.plist", "sprite sheet"},
        {"/pic/a.plist", nullptr},
        {"/ui/a.png", nullptr},
        {"/audio/a.ogg", nullptr},
    };
    std::vector<std::string> keys;
    for (const Case& c : cases) keys.push_back(c.entry);
    List(keys);
    // Hides the fixture's capture of the same name, so the checks below look at this reload alone.
    engine::LogCapture logs;
    // This is the first run in this test, so false still reloads.
    main->DoReplaceLoadRes(false);
    for (const Case& c : cases) {
        // The closing colon matters: without it the entry "/ui/ani.plist" would also match the
        // line of "/ui/ani.plist/part_res.plist".
        const std::string prefix = std::string("Main : reload ") + c.entry + ":";
        if (c.kind == nullptr) {
            EXPECT_FALSE(logs.contains(prefix)) << c.entry;
        } else {
            EXPECT_TRUE(logs.contains(prefix + " " + c.kind)) << c.entry;
        }
    }
    // The reload order.
    std::vector<std::string> order;
    for (const std::string& line : logs.lines()) {
        // 17 is the length of "Main : reloading ", so what stays is the name of the step.
        if (line.rfind("Main : reloading ", 0) == 0) order.push_back(line.substr(17));
    }
    // The order is fixed by the reload, not by the index: positions are listed before animations
    // above, yet the animations come first.
    EXPECT_EQ(order, (std::vector<std::string>{"the static data", "the animations", "the positions",
                                               "the part resources"}));
    ExpectLoginSent();
}

TEST_F(ReplaceRes, AFirstRunReplacesLaterOnlyWhenForcedTheLoginAlways) {
    root.Write("MyResource/static_data/StaticProvince.js", "[[1,\"更新省\",0,0,0,0]]");
    root.Write("MyResource/ui/upd.plist", kSheet);
    apptest::WritePng(root.Dir() + "/MyResource/ui/upd.png", 10, 200, 30);
    List({"/static_data/StaticProvince.js", "/ui/upd.plist", "/ui/upd.png"});
    // Kept to show later that the scene layer is a new one.
    GameSceneLayer* before = main->GetSceneLayer();
    main->DoReplaceLoadRes(false);
    ExpectLoginSent();
    ASSERT_NE(StaticMgr::GetProvince(1), nullptr);
    EXPECT_EQ(StaticMgr::GetProvince(1)->Name, "更新省") << "the changed table after ReInit";
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName("upd_frame.png");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getTexture(), nullptr);
    // The cache key is the path the texture was loaded from, so this tells the downloaded picture
    // from one that was there before.
    EXPECT_EQ(engine::TextureCache::shared().keyForTexture(frame->getTexture()),
              root.Dir() + "/MyResource/ui/upd.png")
        << "the sheet's frames come from the downloaded picture";
    GameSceneLayer* first = main->GetSceneLayer();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, before) << "the screens were rebuilt";
    EXPECT_EQ(main->GetMainPanel(), nullptr) << "the UI root waits for InitUI";

    root.Write("MyResource/static_data/StaticProvince.js", "[[1,\"再更新\",0,0,0,0]]");
    // The file now holds a new name, but the first run is spent: the login is sent again and the
    // table in memory keeps the old name.
    main->DoReplaceLoadRes(false);
    ExpectLoginSent();
    EXPECT_EQ(main->GetSceneLayer(), first) << "false after a first run only logs in";
    EXPECT_EQ(StaticMgr::GetProvince(1)->Name, "更新省");

    // Forcing brings in the file written before the previous call, which proves that the call
    // without force had left it unread.
    main->DoReplaceLoadRes(true);
    ExpectLoginSent();
    EXPECT_NE(main->GetSceneLayer(), first) << "true always reloads";
    EXPECT_EQ(StaticMgr::GetProvince(1)->Name, "再更新");
}

// The whole road against the local content service: the status line shows
// the download, the index is written, Main reloads and logs in.
TEST_F(ReplaceRes, ADownloadFromTheContentServiceIsAppliedAndLogsIn) {
    char tmpl[] = "/tmp/content-main-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string content = tmpl;
    apptest::WriteFile(content + "/static_data/StaticProvince.js", "[[1,\"下载省\",0,0,0,0]]");
    apptest::WriteFile(content + "/ui/upd.plist", kSheet);
    apptest::WritePng(content + "/ui/upd.png", 200, 10, 30);
    e2e::LocalServers servers;
    // The picture is served slowly, for 1500 ms, so that several frames pass during the download
    // and the progress line can be seen.
    ASSERT_TRUE(servers.start({"--content-root", content, "--content-faults", R"({"/ui/upd.png": ["slow"]})",
                               "--content-slow-ms", "1500"}))
        << servers.error();
    // Spends the first run. After this only a forced reload takes in new files, so the new table
    // at the end shows that a finished download forces one.
    main->DoReplaceLoadRes(false);  // the first run, before any download
    ExpectLoginSent();
    main->ShowInfoNode();
    const std::vector<std::string> files = {"/static_data/StaticProvince.js", "/ui/upd.plist", "/ui/upd.png"};
    int bytes = 0;
    // The sizes are added up from the real files, because the reply's total is what the progress
    // is measured against.
    for (const auto& f : files) bytes += static_cast<int>(std::filesystem::file_size(content + f));
    main->GetMdl()->DoWork(
        apptest::Reply(10270, "http://127.0.0.1:" + std::to_string(servers.contentPort()), files, bytes));
    bool sawProgress = false;
    ASSERT_TRUE(apptest::WaitUntil([&] {
        Step(1.f / 33.f);
        // The percentage and remaining time depend on real timing, so only the fixed start of the
        // line is compared. The flag keeps it to one screenshot.
        if (Status().rfind("正在更新资源完成", 0) == 0 && !sawProgress) {
            sawProgress = true;
            Shot("info_download");
        }
        return main->GetMdl()->GetState() == MyDownLoader::DL_APPLIED;
    }));
    EXPECT_TRUE(sawProgress);
    // The update's end shows as 100 % while the login goes on.
    Step(0.11f);
    Step(0.11f);
    EXPECT_EQ(Status(), "正在更新资源完成100.00%（预计剩余0秒）");
    Shot("info_download_done");
    ExpectLoginSent();
    // The number comes from the reply given to DoWork, so the downloaded index has replaced the
    // local one.
    EXPECT_EQ(main->GetMdl()->GetLocalResVersionNumber(), 10270);
    EXPECT_EQ(StaticMgr::GetProvince(1)->Name, "下载省");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName("upd_frame.png");
    ASSERT_NE(frame, nullptr);
    // The path lies in the local resource folder, not in the temporary content folder: the picture
    // was downloaded, not read in place.
    EXPECT_EQ(engine::TextureCache::shared().keyForTexture(frame->getTexture()),
              root.Dir() + "/MyResource/ui/upd.png");
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(content, ec);
}

// A relogin while a slow file downloads: the aborted downloader finishes its
// file before the fresh one writes; Main lets it go once its thread ended.
TEST_F(ReplaceRes, AReloginDuringASlowFileKeepsOneWriter) {
    char tmpl[] = "/tmp/content-relogin-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string content = tmpl;
    apptest::WriteFile(content + "/a/slow.txt", std::string(3000, 'x'));
    apptest::WriteFile(content + "/a/next.txt", "next");
    e2e::LocalServers servers;
    // 1200 ms for the first file leaves time for the relogin to happen in the middle of it.
    ASSERT_TRUE(servers.start({"--content-root", content, "--content-faults", R"({"/a/slow.txt": ["slow"]})",
                               "--content-slow-ms", "1200"}))
        << servers.error();
    const std::string base = "http://127.0.0.1:" + std::to_string(servers.contentPort());
    MyDownLoader* old = main->GetMdl();
    old->DoWork(apptest::Reply(10270, base, {"/a/slow.txt"}, 3000));
    // Waits for the first bytes, so the relogin below meets a file that is partly written and not
    // a download still to begin.
    ASSERT_TRUE(apptest::WaitUntil([&] { return old->GetDownloadedBytes() > 0; }));
    main->ReLogin();
    // The aborted downloader is set aside at once but still counted, because its thread may be
    // busy with the file.
    EXPECT_NE(main->GetMdl(), old);
    EXPECT_EQ(main->GetRetiredMdlCount(), 1u);
    main->GetMdl()->DoWork(apptest::Reply(10271, base, {"/a/next.txt"}, 4));
    // Both conditions have to hold: the new download is through, and the old downloader has been
    // let go.
    ASSERT_TRUE(apptest::WaitUntil([&] {
        main->GetMdl()->MyUpdate(0.03f);  // as the frames do while a login connection is up
        Step(1.f / 33.f);
        const int state = main->GetMdl()->GetState();
        // Either end state will do, because the step just before may already have applied the
        // finished download.
        return (state == MyDownLoader::DL_DONE || state == MyDownLoader::DL_APPLIED) &&
               main->GetRetiredMdlCount() == 0;
    }));
    const auto log = apptest::ContentLog(servers.contentPort());
    // The slow file was requested once and not started again by the new downloader.
    ASSERT_EQ(apptest::Paths(log), (std::vector<std::string>{"/a/slow.txt", "/a/next.txt"}));
    // The second request begins after the first has ended, so the two downloaders did not overlap
    // on the server.
    EXPECT_GE(log[1].start, log[0].end);
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}
