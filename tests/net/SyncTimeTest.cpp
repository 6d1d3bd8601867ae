// Keep-alive timing and the server-time synchronisation, driven with a
// pinned wall clock against a peer on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "NetTestSocket.h"
#include "TestPeer.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "util/Func.h"
#include "zel/net/SyncTimeData.h"
#include "zel/net/SysMsgDefine.h"

namespace {

const int64_t T0 = 1700000000000LL;

class Timed : public ::testing::Test {
protected:
    void SetUp() override { Func::SetTestNow(T0); }
    void TearDown() override {
        if (sock_ != nullptr) {
            sock_->Close();
            sock_->release();
        }
        EXPECT_TRUE(WaitFor([&] { return destroyed_.load(); }, 3000));
        Func::ClearTestNow();
        g_pGamePlayer = nullptr;
    }

    // Connected; the first Update (at T0) has sent the preamble and, with
    // the sync on, the first probe.
    void StartUp(bool syncTime) {
        sock_ = new NetTestSocket(&destroyed_);
        sock_->SetIsSyncTime(syncTime);
        sock_->retain();
        ASSERT_EQ(sock_->Connect("127.0.0.1", peer_.port()), 0);
        ASSERT_TRUE(peer_.Accept());
        ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
        sock_->Update();
        std::string pre = "tgw_l7_forward\r\nHost: 127.0.0.1:" + std::to_string(peer_.port()) +
                          "\r\n\r\n<policy-file-succeed/>";
        ASSERT_EQ(peer_.Read(pre.size()), pre);
        if (syncTime) {
            ASSERT_EQ(Hex(peer_.Read(4)), "00 04 00 14");
        }
    }

    // Answers the outstanding probe with server time s; the reply is handled
    // rtt ms after the probe went out. Returns whether a next probe went out,
    // and checks the bytes the peer then receives.
    bool Answer(double s, int64_t rtt) {
        const int64_t keepAliveDue = sock_->GetNextKeepAlive();
        const double lastSend = sock_->GetCurProbe() != nullptr ? sock_->GetCurProbe()->GetSendTm() : -1;
        EXPECT_TRUE(peer_.Send(Frame(SYS_SYNC_TIME_RES, BeDouble(s))));
        EXPECT_TRUE(WaitFor([&] { return sock_->GetQueueLen() == 1; }));
        Func::AdvanceTestNow(rtt);
        sock_->Update();
        bool probe = sock_->GetCurProbe() != nullptr && sock_->GetCurProbe()->GetSendTm() != lastSend;
        // Slow round trips also let keep-alives fall due; they follow the probe.
        bool keepAlive = keepAliveDue > 0 && keepAliveDue < Func::MillisecondNow();
        std::string want = std::string(probe ? "\x00\x04\x00\x14" : "", probe ? 4 : 0) +
                           std::string(keepAlive ? "\x00\x04\x00\x0a" : "", keepAlive ? 4 : 0);
        EXPECT_EQ(Hex(peer_.Read(want.size(), 1000)), Hex(want));
        return probe;
    }

    TestPeer peer_;
    std::atomic<bool> destroyed_{false};
    NetTestSocket* sock_ = nullptr;
};

TEST_F(Timed, KeepAliveEveryFiveSecondsStrictlyAfterAndNoCatchUp) {
    StartUp(false);
    EXPECT_EQ(sock_->GetNextKeepAlive(), T0 + 5000);
    struct Step {
        int64_t at;
        bool sends;
    };
    const Step steps[] = {
        {T0 + 16, false},
        {T0 + 5000, false},  // due time reached, not passed
        {T0 + 5001, true},   // next due at T0 + 10001
        {T0 + 5017, false},
        {T0 + 10001, false},
        {T0 + 10002, true},  // next due at T0 + 15002
        {T0 + 27002, true},  // 12 s without Update: one keep-alive, not two
        {T0 + 27003, false},
        {T0 + 32002, false},
        {T0 + 32003, true},
    };
    for (const auto& st : steps) {
        Func::SetTestNow(st.at);
        sock_->Update();
        std::string got = peer_.Read(4, st.sends ? 1000 : 20);
        EXPECT_EQ(Hex(got), st.sends ? "00 04 00 0a" : "") << "at T0+" << (st.at - T0);
        if (st.sends) {
            // Answered as a live server does, so the link is never silent
            // for long enough to be given up.
            ASSERT_TRUE(peer_.Send(Frame(SYS_KEEP_ALIVE_RES)));
            ASSERT_TRUE(WaitFor([&] { return sock_->GetQueueLen() == 1; }));
        }
    }
    EXPECT_EQ(peer_.ReadAvailable(20), "");
}

// A frame that takes long to handle (a rebuild of the game screens) does not
// make the next keep-alive follow too soon: it is timed from when it went out.
TEST_F(Timed, ASlowFrameDoesNotBringTheNextKeepAliveForward) {
    StartUp(false);
    sock_->onDispatch = [](MsgBean&) { Func::AdvanceTestNow(2500); };
    Func::SetTestNow(T0 + 5001);
    ASSERT_TRUE(peer_.Send(Frame(4711, "")));
    ASSERT_TRUE(WaitFor([&] { return sock_->GetQueueLen() == 1; }));
    sock_->Update();
    EXPECT_EQ(Hex(peer_.Read(4, 1000)), "00 04 00 0a");
    EXPECT_EQ(sock_->GetNextKeepAlive(), T0 + 7501 + 5000);
    sock_->onDispatch = nullptr;
    Func::SetTestNow(T0 + 10002);
    sock_->Update();
    EXPECT_EQ(peer_.ReadAvailable(20), "") << "2.5 s after the last one";
}

TEST_F(Timed, NoKeepAliveOnceBroken) {
    StartUp(false);
    peer_.Send(std::string("\x00\x03\x00\x00", 4));
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    EXPECT_EQ(peer_.Read(1, 1000), "");  // the link is down
    Func::AdvanceTestNow(6000);
    sock_->Update();  // sees the failure: the due keep-alive is not sent
    EXPECT_TRUE(sock_->IsBroken());
    EXPECT_EQ(sock_->GetOutputStream().GetPos(), 0);
    int64_t next = sock_->GetNextKeepAlive();
    Func::AdvanceTestNow(60000);
    sock_->Update();  // broken: returns at once
    EXPECT_EQ(sock_->GetNextKeepAlive(), next);
}

TEST_F(Timed, BestOfThreeProbes) {
    StartUp(true);
    ASSERT_TRUE(Answer(1000.0, 300));
    ASSERT_TRUE(Answer(2000.0, 200));
    const int64_t recv2 = Func::MillisecondNow();
    EXPECT_EQ(sock_->connected, 0);
    ASSERT_FALSE(Answer(3000.0, 250));  // done after the third reply
    EXPECT_EQ(sock_->connected, 1);
    EXPECT_EQ(sock_->GetProbeCount(), 3);
    ASSERT_NE(sock_->GetBestProbe(), nullptr);
    EXPECT_EQ(sock_->GetBestProbe()->GetDif(), 200.0);
    Func::SetTestNow(recv2 + 1234);
    EXPECT_EQ(sock_->SvrTm(), 1234 + 2000 + 100);
}

TEST_F(Timed, SlowProbesGoOnUntilOneIsFasterThanFiveSeconds) {
    StartUp(true);
    const int64_t rtts[] = {6000, 7000, 5500};
    for (int64_t r : rtts) ASSERT_TRUE(Answer(1.0, r));
    EXPECT_EQ(sock_->connected, 0);
    ASSERT_FALSE(Answer(1.0, 4000));
    EXPECT_EQ(sock_->connected, 1);
    EXPECT_EQ(sock_->GetBestProbe()->GetDif(), 4000.0);
}

TEST_F(Timed, ElevenSlowProbesAtMostEarliestOfEqualsWins) {
    StartUp(true);
    const int64_t rtts[] = {9000, 8000, 7000, 6500, 6000, 6000, 7000, 8000, 6000, 9000, 6100};
    int64_t fifthRecv = 0;
    for (int i = 0; i < 11; ++i) {
        bool more = Answer(100.0 * (i + 1), rtts[i]);
        if (i == 4) fifthRecv = Func::MillisecondNow();
        ASSERT_EQ(more, i < 10) << "reply " << i + 1;
    }
    EXPECT_EQ(sock_->connected, 1);
    EXPECT_EQ(sock_->GetProbeCount(), 11);
    EXPECT_EQ(sock_->GetBestProbe()->GetDif(), 6000.0);
    Func::SetTestNow(fifthRecv);
    EXPECT_EQ(sock_->SvrTm(), 500 + 3000);  // the 5th reply's value + half its round trip
}

TEST_F(Timed, ServerClockTruncatesAndReachesTheGameState) {
    StartUp(true);
    EXPECT_EQ(sock_->SvrTm(), T0);  // no reply yet: the local clock
    ASSERT_TRUE(Answer(0.7, 200));   // server time at receipt: 100.7
    Func::AdvanceTestNow(500);
    EXPECT_EQ(sock_->SvrTm(), 600);
    GamePlayer player;
    player.SetSocketGame(sock_);
    g_pGamePlayer = &player;
    EXPECT_EQ(Func::GetServerTm(), 600);
    player.SetSocketGame(nullptr);
    EXPECT_EQ(Func::GetServerTm(), Func::MillisecondNow());
    g_pGamePlayer = nullptr;
}

TEST_F(Timed, StrayAndShortRepliesAreIgnored) {
    StartUp(true);
    engine::LogCapture logs;
    // Too short for its f64: malformed, not counted, probe still awaited.
    ASSERT_TRUE(peer_.Send(Frame(SYS_SYNC_TIME_RES, "\x01\x02\x03\x04")));
    ASSERT_TRUE(WaitFor([&] { return sock_->GetQueueLen() == 1; }));
    sock_->Update();
    EXPECT_EQ(sock_->GetProbeCount(), 0);
    EXPECT_TRUE(logs.contains("malformed time-sync reply"));
    EXPECT_EQ(peer_.ReadAvailable(20), "");

    ASSERT_TRUE(Answer(10.0, 100));
    ASSERT_TRUE(Answer(10.0, 100));
    ASSERT_FALSE(Answer(10.0, 100));
    EXPECT_EQ(sock_->connected, 1);
    const SyncTimeData* best = sock_->GetBestProbe();
    const int64_t clock = sock_->SvrTm();

    // After the sync has finished: ignored.
    ASSERT_TRUE(peer_.Send(Frame(SYS_SYNC_TIME_RES, BeDouble(99999999.0))));
    ASSERT_TRUE(WaitFor([&] { return sock_->GetQueueLen() == 1; }));
    sock_->Update();
    EXPECT_EQ(sock_->GetProbeCount(), 3);
    EXPECT_EQ(sock_->GetBestProbe(), best);
    EXPECT_EQ(sock_->SvrTm(), clock);
    EXPECT_EQ(sock_->connected, 1);
    EXPECT_TRUE(sock_->frames.empty());
}

TEST(SyncTimeDataClock, ServerTimeNowTruncatesTowardZero) {
    Func::SetTestNow(10000);
    SyncTimeData d;
    d.SetSendTm(9300);
    d.SetRecvTm(9500);
    d.SetSvrTm(100.7);
    EXPECT_EQ(d.GetDif(), 200.0);
    EXPECT_EQ(d.GetSvrTm(), 600.0);
    d.SetSvrTm(-600.7);  // toward zero, not down
    EXPECT_EQ(d.GetSvrTm(), -100.0);
    Func::ClearTestNow();
}

}  // namespace
