// The connection against a real peer on 127.0.0.1: preamble, framing,
// dispatch limits, failures, Close() and reference counting.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "NetTestSocket.h"
#include "TestPeer.h"
#include "base/Log.h"
#include "util/Func.h"
#include "zel/net/ClientSocket.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/ZELSocket.h"

namespace {

// "At once" for the network thread: well within the socket's own I/O
// time-out, which is what would end a blocked read or connect otherwise.
// Half of it leaves a loaded machine all the room it needs.
const int kAtOnceMs = ZELSocket::kIoTimeoutMs / 2;

std::string Preamble(unsigned short port) {
    return "tgw_l7_forward\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n<policy-file-succeed/>";
}

class Connection : public ::testing::Test {
protected:
    void TearDown() override {
        if (sock_ != nullptr) {
            sock_->Close();
            sock_->release();
            sock_ = nullptr;
        }
        // The thread's reference goes last; the object must be gone.
        EXPECT_TRUE(WaitFor([&] { return destroyed_.load(); }, 3000));
        Func::ClearTestNow();
    }

    // Creates the connection, takes the thread's reference and connects.
    void Start(bool syncTime, const char* host = "127.0.0.1", int port = -1) {
        sock_ = new NetTestSocket(&destroyed_);
        sock_->SetIsSyncTime(syncTime);
        sock_->retain();
        ASSERT_EQ(sock_->Connect(host, static_cast<unsigned short>(port < 0 ? peer_.port() : port)), 0);
    }
    // Connected and the preamble sent and read by the peer.
    void StartUp(bool syncTime = false) {
        Start(syncTime);
        ASSERT_TRUE(peer_.Accept());
        ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
        sock_->Update();
        ASSERT_EQ(peer_.Read(Preamble(peer_.port()).size()), Preamble(peer_.port()));
    }
    bool WaitQueued(int n) {
        return WaitFor([&] { return sock_->GetQueueLen() >= n; });
    }

    TestPeer peer_;
    std::atomic<bool> destroyed_{false};
    NetTestSocket* sock_ = nullptr;
};

TEST_F(Connection, PreambleExactlyOnceAndReadyWithoutSync) {
    Start(false);
    ASSERT_TRUE(peer_.Accept());
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
    EXPECT_EQ(sock_->connected, 0);
    sock_->Update();
    EXPECT_EQ(sock_->connected, 1);  // in the same Update
    EXPECT_EQ(peer_.Read(Preamble(peer_.port()).size()), Preamble(peer_.port()));
    for (int i = 0; i < 5; ++i) sock_->Update();
    EXPECT_EQ(peer_.ReadAvailable(50), "");  // no second preamble, no probe
    EXPECT_EQ(sock_->connected, 1);
}

TEST_F(Connection, PreambleThenFirstProbeWithSync) {
    Start(true);
    ASSERT_TRUE(peer_.Accept());
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
    sock_->Update();
    EXPECT_EQ(sock_->connected, 0);
    std::string want = Preamble(peer_.port()) + Frame(SYS_SYNC_TIME_REQ);
    EXPECT_EQ(peer_.Read(want.size()), want);
}

TEST_F(Connection, SecondConnectStartsNothing) {
    StartUp();
    EXPECT_EQ(sock_->Connect("127.0.0.1", peer_.port()), 1);
    EXPECT_FALSE(peer_.Accept(100));
}

TEST_F(Connection, DispatchesAtMostTenPerUpdateInOrder) {
    StartUp();
    std::string all;
    for (int i = 0; i < 25; ++i) all += Frame(200 + i, std::string(1, static_cast<char>(i)));
    ASSERT_TRUE(peer_.Send(all));
    ASSERT_TRUE(WaitQueued(25));
    const size_t expectAfter[] = {10, 20, 25, 25};
    for (size_t n : expectAfter) {
        sock_->Update();
        EXPECT_EQ(sock_->frames.size(), n);
    }
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(sock_->frames[i].first, 200 + i);
        EXPECT_EQ(sock_->frames[i].second, std::string(1, static_cast<char>(i)));
        EXPECT_EQ(sock_->sizes[i], 5);
    }
}

TEST_F(Connection, FrameSplitIntoSingleBytes) {
    StartUp();
    std::string f = Frame(300, "hello, 车站") + Frame(301);
    for (char c : f) {
        ASSERT_TRUE(peer_.Send(std::string(1, c)));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(WaitQueued(2));
    sock_->Update();
    ASSERT_EQ(sock_->frames.size(), 2u);
    EXPECT_EQ(sock_->frames[0].first, 300);
    EXPECT_EQ(sock_->frames[0].second, "hello, 车站");
    EXPECT_EQ(sock_->frames[1].first, 301);  // bare frame: empty body
    EXPECT_EQ(sock_->frames[1].second, "");
    EXPECT_EQ(sock_->sizes[1], 4);
}

TEST_F(Connection, HeaderSizeTwoBreaksTheLink) {
    StartUp();
    ASSERT_TRUE(peer_.Send(Frame(400, "ok") + std::string("\x00\x02\x01\x90", 4) + Frame(401)));
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    EXPECT_EQ(sock_->GetQueueLen(), 1);
    sock_->Update();
    ASSERT_EQ(sock_->frames.size(), 1u);
    EXPECT_EQ(sock_->frames[0].first, 400);
    EXPECT_TRUE(sock_->IsBroken());
    // The thread has ended and closed its descriptor: the peer sees EOF.
    EXPECT_EQ(peer_.Read(1, 1000), "");
}

TEST_F(Connection, PeerClosingMidFrameDropsOnlyThePartialFrame) {
    StartUp();
    std::string f;
    for (int i = 0; i < 12; ++i) f += Frame(500 + i, "abc");
    f += Frame(600, "partial-body").substr(0, 7);
    ASSERT_TRUE(peer_.Send(f));
    ASSERT_TRUE(WaitQueued(12));
    peer_.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    EXPECT_EQ(sock_->GetQueueLen(), 12);
    sock_->Update();  // sees the failure, still dispatches up to 10
    EXPECT_EQ(sock_->frames.size(), 10u);
    sock_->Update();  // broken: nothing more
    sock_->Update();
    EXPECT_EQ(sock_->frames.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sock_->frames[i].first, 500 + i);
}

TEST_F(Connection, CloseWhileReadingEndsThreadAtOnce) {
    StartUp();
    sock_->Close();
    int st = sock_->GetConnectStatus();  // the thread may already have ended
    EXPECT_TRUE(st == ClientSocket::CS_CLOSING || st == ClientSocket::CS_CLOSED) << st;
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CLOSED; }, kAtOnceMs));
    EXPECT_EQ(sock_->GetReferenceCount(), 1);  // the thread let go
    EXPECT_EQ(peer_.Read(1, 1000), "");         // descriptor closed
}

TEST_F(Connection, CloseWhileConnectingEndsThreadAtOnce) {
    // A listener whose accept queue is full drops further handshakes, so the
    // connect hangs.
    TestPeer full(0);
    int fillers[3];
    for (int& fd : fillers) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(full.port());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Start(false, "127.0.0.1", full.port());
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CONNECTING; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_CONNECTING);

    // Sending while connecting does nothing.
    MsgBean req;
    req.SetID(123);
    sock_->SendMsg(&req);
    EXPECT_EQ(sock_->writes, 0);
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_CONNECTING);
    sock_->Update();
    EXPECT_FALSE(sock_->IsPreambleSent());

    sock_->Close();
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CLOSED; }, kAtOnceMs));
    EXPECT_TRUE(WaitFor([&] { return sock_->GetReferenceCount() == 1; }));
    for (int fd : fillers) ::close(fd);
}

TEST_F(Connection, SendMsgWritesAndSendsWhenConnected) {
    StartUp();
    MsgBean req;
    req.SetID(0x0102);
    sock_->SendMsg(&req);
    EXPECT_EQ(sock_->writes, 1);
    EXPECT_EQ(Hex(peer_.Read(6)), "00 06 01 02 be ef");
    EXPECT_EQ(sock_->GetOutputStream().GetPos(), 0);
}

TEST_F(Connection, NothingLingersFromASendThatCouldNotGoOut) {
    StartUp();
    peer_.Send(std::string("\x00\x01\x00\x00", 4));  // break the link
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    sock_->GetOutputStream().WriteInt(42);
    sock_->SendMsg(nullptr);
    EXPECT_EQ(sock_->GetOutputStream().GetPos(), 0);
}

TEST_F(Connection, AFailedSendEndsTheReaderWhileThePeerStaysUp) {
    StartUp();
    // The link can no longer carry requests, but the peer keeps talking.
    int fd = peer_.ClientSideFd();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::shutdown(fd, SHUT_WR), 0);
    engine::LogCapture logs;
    MsgBean req;
    req.SetID(0x0102);
    sock_->SendMsg(&req);  // must not raise SIGPIPE
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_FAILED);
    EXPECT_TRUE(logs.contains("Send msg error"));
    // The network thread stops reading at once and gives its reference back;
    // nothing more piles up in a queue that nobody dispatches.
    ASSERT_TRUE(WaitFor([&] { return sock_->GetReferenceCount() == 1; }, kAtOnceMs));
    int queued = sock_->GetQueueLen();
    peer_.Send(Frame(250, "late"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sock_->GetQueueLen(), queued);
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_FAILED);
}

TEST_F(Connection, CloseEndsTheReaderOfAFailedLink) {
    StartUp();
    sock_->SetConnectStatus(ClientSocket::CS_FAILED);  // as after a failed send
    sock_->Close();
    ASSERT_TRUE(WaitFor([&] { return sock_->GetReferenceCount() == 1; }, kAtOnceMs));
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_FAILED);  // final
    EXPECT_EQ(peer_.Read(1, 1000), "");                              // descriptor closed
}

TEST_F(Connection, RefusedConnectFails) {
    TestPeer closed;
    unsigned short port = closed.port();
    closed.CloseListener();
    Start(false, "127.0.0.1", port);
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    EXPECT_TRUE(WaitFor([&] { return sock_->GetReferenceCount() == 1; }));
    sock_->Update();
    EXPECT_TRUE(sock_->IsBroken());
    EXPECT_FALSE(sock_->IsPreambleSent());
}

TEST_F(Connection, UnresolvableHostFailsWithEmptyAddress) {
    engine::LogCapture logs;
    Start(false, "");
    EXPECT_STREQ(sock_->GetIp(), "");
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    EXPECT_TRUE(logs.contains("ClientSocket : will connect to IP: :"));
}

TEST_F(Connection, CloseIsFinalOnceClosedOrFailed) {
    StartUp();
    sock_->Close();
    ASSERT_TRUE(WaitFor([&] { return sock_->GetConnectStatus() == ClientSocket::CS_CLOSED; }));
    sock_->Close();
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_CLOSED);
}

TEST_F(Connection, CloseOfNeverConnectedSocketIsClosed) {
    sock_ = new NetTestSocket(&destroyed_);
    sock_->Close();
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_CLOSED);
}

TEST_F(Connection, OwnerReleaseWhileReadingLeavesObjectToTheThread) {
    StartUp();
    sock_->release();  // the owner lets go without closing
    NetTestSocket* s = sock_;
    sock_ = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(destroyed_.load());
    (void)s;
    peer_.CloseClient();  // the read fails, the thread ends and deletes it
    EXPECT_TRUE(WaitFor([&] { return destroyed_.load(); }));
}

TEST_F(Connection, HandlerMayReleaseTheConnectionDuringUpdate) {
    StartUp();
    ASSERT_TRUE(peer_.Send(Frame(700) + Frame(701) + Frame(702)));
    ASSERT_TRUE(WaitQueued(3));
    NetTestSocket* s = sock_;
    int dispatched = 0;
    s->onDispatch = [&](MsgBean& f) {
        ++dispatched;
        if (f.GetID() == 700) {  // hands over: close and let go at once
            sock_->Close();
            sock_->release();
            sock_ = nullptr;
            // Let the network thread end too: only Update's own hold is left.
            EXPECT_TRUE(WaitFor([&] { return s->GetReferenceCount() == 1; }));
        }
    };
    s->Update();  // must finish its loop on a live object
    EXPECT_EQ(dispatched, 3);
    EXPECT_TRUE(WaitFor([&] { return destroyed_.load(); }));
}

TEST_F(Connection, KeepAliveRepliesAndSyncRepliesBypassTheDecoder) {
    StartUp();
    ASSERT_TRUE(peer_.Send(Frame(SYS_KEEP_ALIVE_RES) + Frame(SYS_SYNC_TIME_RES, BeDouble(1.0)) + Frame(800)));
    ASSERT_TRUE(WaitQueued(3));
    engine::LogCapture logs;
    sock_->Update();
    EXPECT_EQ(sock_->keepAliveReplies, 1);
    ASSERT_EQ(sock_->frames.size(), 1u);
    EXPECT_EQ(sock_->frames[0].first, 800);
    EXPECT_EQ(sock_->GetProbeCount(), 0);  // login-style connection: ignored
    EXPECT_TRUE(logs.contains("time-sync reply without a probe ignored"));
}

TEST_F(Connection, IdleLinkSurvivesTheReceiveTimeOut) {
    StartUp();
    engine::LogCapture logs;
    // No data for longer than the 10 s receive time-out: logged, retried.
    ASSERT_TRUE(WaitFor([&] { return logs.contains("SOCKET BREAK ErrNo=11 iRet=-1"); }, 12000));
    EXPECT_EQ(sock_->GetConnectStatus(), ClientSocket::CS_CONNECTED);
    ASSERT_TRUE(peer_.Send(Frame(900, "still here")));
    ASSERT_TRUE(WaitQueued(1));
    sock_->Update();
    ASSERT_EQ(sock_->frames.size(), 1u);
    EXPECT_EQ(sock_->frames[0].second, "still here");
}

TEST_F(Connection, LogsEachFrameHeader) {
    StartUp();
    engine::LogCapture logs;
    ASSERT_TRUE(peer_.Send(Frame(258, "xy")));
    ASSERT_TRUE(WaitQueued(1));
    EXPECT_TRUE(logs.contains("ClientSocket::ThreadRun   " + std::to_string(peer_.port()) +
                              " size = 6 id = 258 wr=4"));
}

}  // namespace
