#pragma once
// A server peer on 127.0.0.1 for connection tests, driven from the test's
// own thread: listen, accept one client, read and write raw bytes.
#include <chrono>
#include <functional>
#include <string>

class TestPeer {
public:
    explicit TestPeer(int backlog = 8);
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    unsigned short port() const { return port_; }
    bool Accept(int timeoutMs = 2000);
    // Up to n bytes: fewer when the time runs out or the client closes.
    std::string Read(size_t n, int timeoutMs = 2000);
    // Whatever arrives within waitMs.
    std::string ReadAvailable(int waitMs = 50);
    bool Send(const std::string& bytes);
    void CloseClient();
    // The descriptor, in this process, of the other end of the accepted
    // connection (the client under test), or -1.
    int ClientSideFd() const;
    void CloseListener();

private:
    int listenFd_ = -1;
    int clientFd_ = -1;
    unsigned short port_ = 0;
};

// A frame: u16 size (header included), u16 id, body.
std::string Frame(int id, const std::string& body = std::string());
// The eight big-endian bytes of a double.
std::string BeDouble(double v);
// Hex text of bytes, "00 04 00 0a".
std::string Hex(const std::string& bytes);
// Polls pred every millisecond until it holds or the time runs out. The
// time is only a guard against a hang: what is awaited comes in
// milliseconds, but a loaded machine may hold a thread back for seconds.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 10000);
