/*
 * Plays the server end of a TCP connection on the loopback address, and builds and prints the
 * bytes a test exchanges over it. The constructor starts listening, Accept takes a client from the
 * backlog, and Read, Send and ClientSideFd then work on that accepted descriptor. A descriptor of
 * -1 means there is none, which is the state the close methods leave behind. The free helpers at
 * the end keep no state.
 */
#include "TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

TestPeer::TestPeer(int backlog) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
    // getsockname below reads back the one it picked.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(listenFd_, backlog);
    socklen_t len = sizeof(addr);
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

TestPeer::~TestPeer() {
    CloseClient();
    CloseListener();
}

bool TestPeer::Accept(int timeoutMs) {
    // Polling first bounds the wait: accept alone would block for as long as no client connects.
    pollfd pfd{listenFd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
    clientFd_ = ::accept(listenFd_, nullptr, nullptr);
    return clientFd_ >= 0;
}

std::string TestPeer::Read(size_t n, int timeoutMs) {
    std::string out;
    // Fixed once, so the limit covers the whole call and not each chunk: with 2000 ms and a first
    // chunk after 1500, the next poll waits at most 500.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < n && clientFd_ >= 0) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) break;
        pollfd pfd{clientFd_, POLLIN, 0};
        if (::poll(&pfd, 1, left) <= 0) break;
        char buf[4096];
        // Asks for no more than is still missing, so bytes past n stay in the socket for the next
        // Read. For n = 5000, a full first chunk of 4096 leaves at most 904 to ask for.
        size_t want = n - out.size() < sizeof(buf) ? n - out.size() : sizeof(buf);
        ssize_t r = ::recv(clientFd_, buf, want, 0);
        if (r <= 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    return out;
}

// The size is only a cap of 1 MiB; below it, Read goes on until the time runs out or the client
// closes.
std::string TestPeer::ReadAvailable(int waitMs) { return Read(1 << 20, waitMs); }

bool TestPeer::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
        // SIGPIPE, which would end the test process. A send may take only part of the bytes, hence
        // the loop.
        ssize_t r = ::send(clientFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        sent += static_cast<size_t>(r);
    }
    return true;
}

void TestPeer::CloseClient() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
}

// Both ends live in this process, so the client's end is found by matching ports: its local port
// is the accepted socket's remote port, and its remote port is port_. Descriptors that are not
// sockets fail getsockname and are passed over.
int TestPeer::ClientSideFd() const {
    if (clientFd_ < 0) return -1;
    sockaddr_in peer;
    socklen_t len = sizeof(peer);
    if (getpeername(clientFd_, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return -1;
    for (int fd = 0; fd < 4096; ++fd) {
        if (fd == clientFd_ || fd == listenFd_) continue;
        sockaddr_in local;
        sockaddr_in remote;
        socklen_t l1 = sizeof(local);
        socklen_t l2 = sizeof(remote);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &l1) != 0 || local.sin_family != AF_INET) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &l2) != 0) continue;
        if (local.sin_port == peer.sin_port && ntohs(remote.sin_port) == port_) return fd;
    }
    return -1;
}

void TestPeer::CloseListener() {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::string Frame(int id, const std::string& body) {
    std::string f;
    // The size counts the four header bytes too: Frame(10) with no body gives 00 04 00 0a.
    int size = static_cast<int>(body.size()) + 4;
    f.push_back(static_cast<char>((size >> 8) & 0xFF));
    f.push_back(static_cast<char>(size & 0xFF));
    f.push_back(static_cast<char>((id >> 8) & 0xFF));
    f.push_back(static_cast<char>(id & 0xFF));
    return f + body;
}

std::string BeDouble(double v) {
    uint64_t bits;
    memcpy(&bits, &v, sizeof(bits));
    std::string out;
    // Shifting from the top byte down gives big-endian output whatever the host's byte order; 1.0
    // becomes 3f f0 and six zero bytes.
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the unsigned cast a byte such as 0xff could be sign-extended and print as
        // ffffffff. The buffer just fits a space, two digits and the terminator.
        snprintf(buf, sizeof(buf), i == 0 ? "%02x" : " %02x", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    return out;
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // time-out of 0.
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
