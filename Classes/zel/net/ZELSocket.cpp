/*
 * Wraps one IPv4 stream connection from name lookup to close. DnsParse yields the address text
 * that Connect takes, and Create must have supplied a descriptor before Connect. Send and Recv
 * then work in blocking mode under the time-outs Connect has set. Shutdown wakes a thread waiting
 * on the descriptor, while Close gives the number back to the system. Failures leave their cause
 * in errno, which GetError reads, so it must be asked before another call changes it.
 */
#include "zel/net/ZELSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

bool ZELSocket::Create(int family, int type, int protocol) {
    m_fd = ::socket(family, type, protocol);
    return m_fd >= 0;
}

bool ZELSocket::Connect(const char* ip, unsigned short port) {
    if (m_fd < 0 || ip == nullptr) return false;
    struct timeval tv;
    tv.tv_sec = kIoTimeoutMs / 1000;
    tv.tv_usec = (kIoTimeoutMs % 1000) * 1000;
    setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));

    struct sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // inet_pton returns 0 for malformed text without setting errno, so the cause is set here.
    if (inet_pton(AF_INET, ip, &addr.sin_addr) != 1) {
        errno = EINVAL;
        return false;
    }

    // Connect without blocking and wait with poll(): a shutdown() from the
    // owner's thread then ends the wait at once, before or during the
    // handshake.
    int flags = fcntl(m_fd, F_GETFL, 0);
    if (flags < 0 || fcntl(m_fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    bool ok = false;
    int rc = ::connect(m_fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr));
    if (rc == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        struct pollfd pfd;
        pfd.fd = m_fd;
        pfd.events = POLLOUT;
        pfd.revents = 0;
        int pr;
        do {
            pr = ::poll(&pfd, 1, kIoTimeoutMs);
        } while (pr < 0 && errno == EINTR);
        // A shut down or refused socket can report POLLOUT together with POLLHUP or POLLERR, so
        // writability alone does not prove a connection.
        if (pr > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0 && (pfd.revents & POLLOUT)) {
            int err = 0;
            socklen_t len = sizeof(err);
            // Writable means only that the handshake has ended; SO_ERROR tells whether it
            // succeeded.
            if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
                ok = true;
            } else {
                errno = err != 0 ? err : errno;
            }
        } else if (pr == 0) {
            errno = ETIMEDOUT;
        } else if (pr > 0) {
            int err = 0;
            socklen_t len = sizeof(err);
            getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
            // A local shutdown may leave no pending socket error; ECONNABORTED then keeps errno
            // from being 0 on failure.
            errno = err != 0 ? err : ECONNABORTED;
        }
    }
    // Restores the original flags on success and failure alike, since Send and Recv rely on
    // blocking mode. errno is saved around fcntl, which may overwrite it.
    int saved = errno;
    fcntl(m_fd, F_SETFL, flags);
    errno = saved;
    return ok;
}

int ZELSocket::Send(const char* data, int size, int flags) {
    int sent = 0;
    while (sent < size) {
        ssize_t n = ::send(m_fd, data + sent, static_cast<size_t>(size - sent), flags);
        if (n < 0 && errno == EINTR) continue;
        // A send time-out also ends here. -1 does not mean that nothing went out: earlier passes
        // may have sent part of the data.
        if (n <= 0) return -1;
        sent += static_cast<int>(n);
        engine::logDebug("send ok len=%d bytes=%d", size, static_cast<int>(n));
    }
    return size;
}

int ZELSocket::Recv(char* buf, int size, int flags) {
    return static_cast<int>(::recv(m_fd, buf, static_cast<size_t>(size), flags));
}

int ZELSocket::Shutdown() {
    if (m_fd < 0) return -1;
    return ::shutdown(m_fd, SHUT_RDWR);
}

int ZELSocket::Close() {
    if (m_fd < 0) return -1;
    int rc = ::close(m_fd);
    // Once closed, the number may be reused for another descriptor; forgetting it makes a second
    // Close return -1 instead of closing that one.
    m_fd = -1;
    return rc;
}

int ZELSocket::GetError() const { return errno; }

int ZELSocket::DnsParse(const char* host, char* out) {
    if (out == nullptr) return 0;
    out[0] = '\0';
    if (host == nullptr || host[0] == '\0') return 0;
    struct addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0 || res == nullptr) return 0;
    int ok = 0;
    for (struct addrinfo* ai = res; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || ai->ai_addr == nullptr) continue;
        const auto* sin = reinterpret_cast<const struct sockaddr_in*>(ai->ai_addr);
        // s_addr is in network order, so its bytes in memory are already the address parts from
        // left to right on either endianness.
        const auto* b = reinterpret_cast<const unsigned char*>(&sin->sin_addr.s_addr);
        snprintf(out, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
        ok = 1;
        break;
    }
    freeaddrinfo(res);
    return ok;
}
