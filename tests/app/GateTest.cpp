// The gate client against the local gate with its faults: a pass of five
// requests (host name three times, numeric address twice, 3 s apart), the
// box and the next pass, the answer's defaults, maintenance, relogin
// connections and the query's encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestKit.h"
#include "TestGlobals.h"
#include "TestPeer.h"
#include "app/JniTavi.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "data/SocketLogin.h"
#include "platform/HostRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

// Each test gets an empty scene with a hidden start-up screen on it. The gate client is added by
// StartGate, so that stepping the frames also drives its clock and its retries.
class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the test when there is no host. TearDown still runs after a skip, hence the check
        // at its start.
        REQUIRE_HOST();
        testkit::ResetGlobals();
        apptest::CallHost("reset");
        apptest::SetHostBool("answers", false);
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        // The screen the gate reports to, without its splash.
        preloader = Preloader::create();
        preloader->setVisible(false);
        preloader->SetVersionTexts("1.0.0", "12", "local");
        scene->addChild(preloader, 10);
    }
    void TearDown() override {
        if (IsSkipped()) return;  // no host to reset
        testkit::ResetGlobals();
        apptest::CallHost("reset");
        apptest::SetHostBool("answers", true);
    }
    // Starts the gate and points the client at it: "localhost:<port>" is
    // the host name, "127.0.0.1:<port>" the numeric address.
    void StartGate(const std::vector<std::string>& faults) {
        // The gate gets the peer's port because its regular answers name the peer as the login
        // server. The faults are used up in order, one per request.
        ASSERT_TRUE(gate.Start(peer.port(), faults));
        // Both names lead to the same local gate. The two spellings let a test see from the logged
        // host which one the client chose.
        MyGate::SetGateHosts("localhost:" + std::to_string(gate.Port()), "127.0.0.1:" + std::to_string(gate.Port()));
        MyGate* g = MyGate::Shared();
        scene->addChild(g, 200);
    }
    static int Attempts() { return MyGate::Shared()->GetAttemptCount(); }
    // The first answer arrived: the start button was made.
    bool Started() const { return preloader->GetStartMenu() != nullptr; }

    TestPeer peer;  // the login server of the answers
    apptest::LocalGate gate;
    engine::Scene* scene = nullptr;
    Preloader* preloader = nullptr;
};

// On the (hidden) start-up screen.
bool Shows(const std::string& what) { return engine::findShownNode(what) != nullptr; }

// Takes what stands between "host=" and the next space, so "host=localhost:8080 ver=..." gives
// "localhost:8080". The request must contain a host field.
std::string HostOf(const std::string& request) {
    const size_t at = request.find("host=");
    return request.substr(at + 5, request.find(' ', at) - at - 5);
}

}  // namespace

TEST_F(GateTest, APassIsFiveRequestsThreeSecondsApartThenTheBox) {
    // Five different failures fill the first pass, and the "ok" is left for the pass after the
    // box.
    StartGate({"reset", "500", "nonjson", "nosvrs", "reset", "ok"});
    const std::string name = "localhost:" + std::to_string(gate.Port());
    const std::string address = "127.0.0.1:" + std::to_string(gate.Port());
    const float dt = 0.1f;
    MyGate::Shared()->HttpGateInfo();
    // Five requests have four pauses of 3 s between them, which is at least 120 steps of 0.1 s.
    ASSERT_TRUE(apptest::StepUntil([&] { return !apptest::CallsOf("OpenMsgBox").empty(); }, dt, 60000));
    const std::vector<std::string> requests = gate.Requests();
    ASSERT_EQ(requests.size(), 5u);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(HostOf(requests[i]), i < 3 ? name : address) << i;
    }
    EXPECT_EQ(apptest::CallsOf("OpenMsgBox"),
              std::vector<std::string>{"OpenMsgBox|服务器连接失败！请检查网络。#42|-1"});
    // The flag tells the host's retry what to repeat, so the "ReTry" below leads back to the gate.
    EXPECT_EQ(JniTavi_GetReTryFlag(), JniTavi_ReTryFlag_ReGate);
    // The counter is back at zero when the box opens. Otherwise the next pass would not start at
    // the host name again.
    EXPECT_EQ(Attempts(), 0);
    EXPECT_FALSE(Started());

    // The host's retry starts the next pass at the host name; it succeeds.
    ASSERT_TRUE(apptest::CallHost("ReTry"));
    ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }, dt));
    ASSERT_EQ(gate.Requests().size(), 6u);
    EXPECT_EQ(HostOf(gate.Requests()[5]), name);
    EXPECT_EQ(Attempts(), 0) << "a success resets the counter";
    EXPECT_EQ(MyGate::Shared()->GetCgb().svrs.size(), 1u);
    EXPECT_EQ(MyGate::Shared()->GetCgb().svrs[0].port, peer.port());
}

TEST_F(GateTest, RetriesComeThreeSecondsAfterEachFailure) {
    StartGate({"500", "nonjson", "ok"});
    const float dt = 0.05f;
    MyGate* g = MyGate::Shared();
    g->HttpGateInfo();
    int retries = 0;
    while (retries < 2) {
        // The failure arrives: the retry is due 3 s later on the gate's clock.
        ASSERT_TRUE(apptest::StepUntil([&] { return g->GetRetryTime() > 0.f; }, dt));
        const float due = g->GetRetryTime();
        // The retry time is a point on the gate's own clock, not a countdown: a failure seen at
        // 1.2 s gives 4.2 s.
        EXPECT_FLOAT_EQ(due - g->GetElapsed(), 3.f);
        const int attempts = Attempts();
        while (Attempts() == attempts) {
            // Ends the loop with a failure if the retry has not come one second after it was due.
            ASSERT_LT(g->GetElapsed(), due + 1.f);
            apptest::Step(dt);
        }
        EXPECT_GT(g->GetElapsed(), due) << "not before it is due";
        // The clock moves in steps of dt, so the retry can be late by up to one step. The 1e-4
        // absorbs the rounding of the summed floats.
        EXPECT_LE(g->GetElapsed(), due + dt + 1e-4f) << "on the first frame after";
        ++retries;
    }
    ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }, dt));
    EXPECT_EQ(gate.Requests().size(), 3u);
}

TEST_F(GateTest, TheAnswersDefaults) {
    struct Case {
        const char* body;
        int port;
        int showQQ;
        int showSafeCode;
        bool maintenance;
    };
    // A missing port, a port given as text and one outside the valid range (70000 or -1) all end
    // as 0. Without their keys showQQ is 1 and showSafeCode is 0, while given values, including 0
    // and 2, are kept.
    const Case cases[] = {
        {R"({"svrs":[{"name":"甲","domain":"127.0.0.1"}]})", 0, 1, 0, false},
        {R"({"svrs":[{"domain":"h","port":"8080"}],"showQQ":0,"showSafeCode":1})", 0, 0, 1, false},
        {R"({"svrs":[{"domain":"h","port":70000}]})", 0, 1, 0, false},
        {R"({"svrs":[{"domain":"h","port":-1}]})", 0, 1, 0, false},
        {R"({"svrs":[{"domain":"h","port":2121,"isProtect":1,"ptDate":"今晚维护"}],"showQQ":2})", 2121, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Run by hand so that each row starts with a new scene and a cleared gate client. The
        // first call undoes the framework's own SetUp, and the framework's TearDown follows the
        // last row.
        TearDown();
        SetUp();
        // A fault that is itself JSON is sent as the answer's body.
        StartGate({c.body});
        MyGate::Shared()->HttpGateInfo();
        ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }));
        const WzGateBean& cgb = MyGate::Shared()->GetCgb();
        ASSERT_EQ(cgb.svrs.size(), 1u);
        EXPECT_EQ(cgb.svrs[0].port, c.port);
        EXPECT_EQ(cgb.showQQ, c.showQQ);
        EXPECT_EQ(cgb.showSafeCode, c.showSafeCode);
        EXPECT_EQ(Shows("游戏正在维护中..."), c.maintenance);
        // The gate object lives through the rows, so it is stopped here before the next row starts
        // it again.
        gate.Stop();
    }
}

TEST_F(GateTest, MaintenanceOnlyForAFlaggedLastServer) {
    for (const char* fault : {"protect_first", "protect_last"}) {
        SCOPED_TRACE(fault);
        TearDown();
        SetUp();
        StartGate({fault});
        MyGate::Shared()->HttpGateInfo();
        ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }));
        EXPECT_EQ(MyGate::Shared()->GetCgb().svrs.size(), 2u);
        // Both answers list two servers, and just the flag on the second one brings up the
        // maintenance text and its date.
        const bool last = std::string(fault) == "protect_last";
        EXPECT_EQ(Shows("游戏正在维护中..."), last);
        EXPECT_EQ(Shows("维护至今日18:00"), last);
        gate.Stop();
    }
}

TEST_F(GateTest, ReloginConnectionsWaitForAFreshAnswer) {
    StartGate({"ok", "two", "emptysvrs"});
    MyGate::Shared()->HttpGateInfo();
    ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }));

    // The first login connection goes to the first server at once.
    SocketLogin* first = new SocketLogin(0);
    EXPECT_FALSE(MyGate::Shared()->IsFirstAnswerPending());
    EXPECT_EQ(gate.Requests().size(), 1u) << "no request for the first connection";
    ASSERT_TRUE(peer.Accept());
    first->Close();
    first->release();

    // A relogin waits for a fresh answer; with two servers it goes to the first.
    SocketLogin* second = new SocketLogin(0);
    EXPECT_EQ(MyGate::Shared()->GetPendingLogin(), second);
    // Until the fresh answer comes, the gate client holds the connection as pending and it does
    // not start connecting.
    EXPECT_EQ(second->GetConnectStatus(), ClientSocket::CS_NEW);
    // The pending login is cleared on success and on failure alike, so the outcome has to be read
    // from the connection itself.
    ASSERT_TRUE(apptest::StepUntil([&] { return MyGate::Shared()->GetPendingLogin() == nullptr; }));
    EXPECT_EQ(gate.Requests().size(), 2u);
    EXPECT_TRUE(peer.Accept()) << "connected to the first of the two servers";
    EXPECT_EQ(second->GetPort(), peer.port());
    second->Close();
    second->release();

    // An answer without servers marks the waiting connection failed.
    SocketLogin* third = new SocketLogin(0);
    ASSERT_TRUE(apptest::StepUntil([&] { return MyGate::Shared()->GetPendingLogin() == nullptr; }));
    EXPECT_EQ(third->GetConnectStatus(), ClientSocket::CS_FAILED);
    EXPECT_TRUE(MyGate::Shared()->GetCgb().svrs.empty()) << "an empty \"svrs\" empties the list";
    third->release();
}

TEST_F(GateTest, TheQueryReachesTheGateIntact) {
    // A space, "&", "=", "/" and non-ASCII text would each change the query if sent unescaped.
    // They are set before the request because the gate client reads them from this screen.
    preloader->SetVersionTexts("1.0 beta&x=1", "12", "渠道 a/b");
    StartGate({"ok"});
    MyGate::Shared()->HttpGateInfo();
    ASSERT_TRUE(apptest::StepUntil([&] { return Started(); }));
    ASSERT_EQ(gate.Requests().size(), 1u);
    const std::string request = gate.Requests()[0];
    // The gate logs the decoded values, so "&x=1" must still be part of ver and not a parameter of
    // its own.
    EXPECT_NE(request.find(R"(ver="1.0 beta&x=1" build="12" platform="渠道 a/b")"), std::string::npos) << request;
    EXPECT_EQ(MyGate::Shared()->GetLastUrl().find(' '), std::string::npos);
}

TEST_F(GateTest, AnOverlongRequestIsCutAtAWholeEscape) {
    StartGate({});
    // Each "é" is six characters escaped; three paddings put the cut at
    // each place of an escape.
    std::string accents;
    // Sixty accents make 360 characters once escaped, so the request passes the limit of 255
    // whatever the padding.
    for (int i = 0; i < 60; ++i) accents += "é";
    for (size_t pad = 0; pad < 3; ++pad) {
        SCOPED_TRACE(pad);
        preloader->SetVersionTexts(std::string(pad, 'a') + accents, "12", "local");
        MyGate::Shared()->HttpGateInfo();
        const std::string url = MyGate::Shared()->GetLastUrl();
        EXPECT_LE(url.size(), 255u);
        // A reverse search limited to position 0 is a prefix test: the cut must leave the address,
        // the path and the first parameter in place.
        EXPECT_EQ(url.rfind("http://" + MyGate::GetGateHostName() + MyGate::kGatePath + "?tm=", 0), 0u) << url;
        const size_t lastEscape = url.rfind('%');
        ASSERT_NE(lastEscape, std::string::npos);
        // An escape takes three characters, so the last "%" needs two more after it. This asks for
        // a whole "%A9", not for a whole "é".
        EXPECT_LE(lastEscape + 3, url.size()) << "no half escape at the end: " << url.substr(url.size() - 8);
        // Waits for this round's request to arrive, so that the next round does not start while it
        // is still open.
        ASSERT_TRUE(apptest::StepUntil([&] { return gate.Requests().size() == pad + 1; }));
    }
}

TEST_F(GateTest, OutdatedClientBox) {
    // The box opens straight from this call, without a running gate. The address passed in does
    // not appear in the box text.
    MyGate::Shared()->TipsDownLoadFullClient("http://x");
    EXPECT_EQ(apptest::CallsOf("OpenMsgBox"),
              std::vector<std::string>{
                  "OpenMsgBox|非常抱歉，游戏版本已过期，无法进入游戏！请更新游戏版本！#84|-3"});
}
