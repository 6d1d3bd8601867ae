#pragma once
// Starts the local gate, login and game servers (tools/servers) on free
// loopback ports for one test, and stops them again.
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

class LocalServers {
public:
    LocalServers() = default;
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    // Starts the servers with the extra command-line arguments; waits until
    // they listen. False (and a message in error()) when they do not.
    bool start(const std::vector<std::string>& extraArgs = {});
    // Stops them (SIGTERM, then SIGKILL after a few seconds).
    void stop();

    int gatePort() const { return gatePort_; }
    int loginPort() const { return loginPort_; }
    int gamePort() const { return gamePort_; }
    // The content service of resource updates.
    int contentPort() const { return contentPort_; }
    const std::string& dir() const { return dir_; }
    const std::string& error() const { return error_; }

    // The servers' log so far.
    std::string log() const;
    // Waits up to timeoutMs for a log line containing the text.
    bool waitForLog(const std::string& text, int timeoutMs = 5000) const;

private:
    pid_t pid_ = -1;
    int gatePort_ = 0;
    int loginPort_ = 0;
    int gamePort_ = 0;
    int contentPort_ = 0;
    std::string dir_;
    std::string error_;
};

}  // namespace e2e
