// The local servers speak the protocol from their own codec; these tests talk
// to them with hand-made bytes and check that they refuse and log what breaks
// the frame format, and keep serving a connection whose frames are whole.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LocalServers.h"

namespace {

using Bytes = std::vector<uint8_t>;

class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        std::string pre = "tgw_l7_forward\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\n\r\n<policy-file-succeed/>";
        if (connected_) send(Bytes(pre.begin(), pre.end()));
    }
    ~RawClient() { ::close(fd_); }

    bool connected() const { return connected_; }
    void send(const Bytes& b) { ASSERT_EQ(::send(fd_, b.data(), b.size(), MSG_NOSIGNAL), (ssize_t)b.size()); }

    // Reads one whole frame (id and body); false on close or time-out.
    bool readFrame(int& id, Bytes& body, int timeoutMs = 5000) {
        Bytes head;
        if (!readExact(head, 4, timeoutMs)) return false;
        int size = head[0] << 8 | head[1];
        id = head[2] << 8 | head[3];
        return size >= 4 && readExact(body, size - 4, timeoutMs);
    }

    // True when the peer closes the connection within the time-out.
    bool closedByPeer(int timeoutMs = 5000) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char c;
        return ::recv(fd_, &c, 1, 0) <= 0;
    }

private:
    bool readExact(Bytes& out, size_t n, int timeoutMs) {
        out.clear();
        while (out.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            uint8_t buf[4096];
            ssize_t got = ::recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0) return false;
            out.insert(out.end(), buf, buf + got);
        }
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
};

class ServersConformance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servers_.start()) << servers_.error(); }
    e2e::LocalServers servers_;
};

TEST_F(ServersConformance, HeaderShorterThanItselfClosesTheConnectionAndIsLogged) {
    RawClient c(servers_.gamePort());
    ASSERT_TRUE(c.connected());
    c.send({0x00, 0x02, 0x00, 0x0A});
    EXPECT_TRUE(c.closedByPeer());
    EXPECT_TRUE(servers_.waitForLog("refused malformed stream: frame header with size 2"))
        << servers_.log();
}

TEST_F(ServersConformance, BrokenBodiesAreRefusedButTheConnectionStaysUp) {
    struct Case {
        Bytes frame;
        const char* logged;
    };
    const std::vector<Case> cases = {
        // CGItemListReq whose u16 Pages is cut to one byte.
        {{0x00, 0x05, 0x00, 0x8C, 0x00}, "refused malformed frame id 140"},
        // CGStartTrainsReq announcing one way station but carrying none.
        {{0x00, 0x0A, 0x00, 0x6E, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01},
         "refused malformed frame id 110"},
        // CLUserLoginReq id on the game server: not a game request (id 101
        // is the station list notice there).
        {{0x00, 0x04, 0x00, 0x65}, "refused frame id 101 (CGStationListNotice)"},
        {{0x00, 0x04, 0x02, 0xBC}, "refused frame id 700 (unknown id)"},
    };
    RawClient c(servers_.gamePort());
    ASSERT_TRUE(c.connected());
    for (const auto& k : cases) c.send(k.frame);
    c.send({0x00, 0x04, 0x00, 0x0A});  // keep-alive
    int id = 0;
    Bytes body;
    ASSERT_TRUE(c.readFrame(id, body));
    EXPECT_EQ(id, 11);
    EXPECT_TRUE(body.empty());
    for (const auto& k : cases) {
        EXPECT_TRUE(servers_.waitForLog(k.logged)) << k.logged << "\n" << servers_.log();
    }
}

TEST_F(ServersConformance, TimeSyncAnswersOneBigEndianDouble) {
    RawClient c(servers_.gamePort());
    ASSERT_TRUE(c.connected());
    c.send({0x00, 0x04, 0x00, 0x14});
    int id = 0;
    Bytes body;
    ASSERT_TRUE(c.readFrame(id, body));
    ASSERT_EQ(id, 21);
    ASSERT_EQ(body.size(), 8u);
    uint64_t bits = 0;
    for (uint8_t b : body) bits = bits << 8 | b;
    double ms;
    std::memcpy(&ms, &bits, sizeof ms);
    EXPECT_GT(ms, 1.6e12);  // a plausible time in ms since 1970
    EXPECT_LT(ms, 4.1e12);
}

}  // namespace
