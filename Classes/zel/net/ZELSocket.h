#pragma once
// ZELSocket: thin wrapper of one blocking socket descriptor.
class ZELSocket {
public:
    // Send and receive time-out of a connected socket; also bounds connect.
    static const int kIoTimeoutMs = 10000;

    explicit ZELSocket(int fd = -1) : m_fd(fd) {}
    ZELSocket& operator=(int fd) {
        m_fd = fd;
        return *this;
    }
    operator int() const { return m_fd; }

    // Creates the descriptor; true when it is valid.
    bool Create(int family, int type, int protocol);
    // Connects to a dotted IPv4 address text and a port, with 10 s send and
    // receive time-outs. A shutdown() of the descriptor from another thread
    // ends a pending connect at once (it then fails).
    bool Connect(const char* ip, unsigned short port);
    // Sends all bytes (retrying interrupted passes); the byte count, or -1 as
    // soon as a pass sends nothing or fails. Logs every pass.
    int Send(const char* data, int size, int flags);
    // One receive call, its result unchanged.
    int Recv(char* buf, int size, int flags);
    // Ends both directions without giving up the descriptor number: wakes a
    // blocked connect, read or send on another thread.
    int Shutdown();
    // Closes the descriptor and forgets it.
    int Close();
    // errno of the last failed call.
    int GetError() const;

    // Resolves a host name and writes its first IPv4 address as
    // "%u.%u.%u.%u" into out (at least 16 bytes). 1 on success, 0 when the
    // name cannot be resolved (out is then left empty).
    static int DnsParse(const char* host, char* out);

private:
    int m_fd;
};
