/*
 * Spawns the Python script with its standard output on a pipe and reads from there the port number
 * that it prints. The constructor therefore blocks until the number has arrived or the pipe is
 * closed. The destructor sends SIGTERM and waits for the child; copying is forbidden because two
 * objects would then stop the same process.
 */
#pragma once
// Starts tests/fixtures/platform/http_server.py on 127.0.0.1 for one test and
// stops it again. port() is 0 when the server could not be started.
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

class LocalHttpServer {
public:
    LocalHttpServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string script = TEST_FIXTURES_DIR "/platform/http_server.py";
        char python[] = "python3";
        char* argv[] = {python, script.data(), nullptr};
        // The result is an error number, not -1, and pid_ is not dependable after a failure, so it
        // is set back to keep the destructor from signalling anything.
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end before reading, or a child that dies without
        // printing would never give end of file.
        close(fds[1]);
        if (pid_ > 0) {
            FILE* out = fdopen(fds[0], "r");
            if (out) {
                unsigned p = 0;
                if (std::fscanf(out, "%u", &p) == 1) port_ = static_cast<int>(p);
                // Closes fds[0] too, which the stream took over.
                std::fclose(out);
            } else {
                close(fds[0]);
            }
        } else {
            close(fds[0]);
        }
    }
    ~LocalHttpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A local port with nothing listening on it (bound once, then closed).
    static int closedPort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 1;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free one, which getsockname then reports.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        int port = 1;
        if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
            port = ntohs(addr.sin_port);
        }
        close(s);
        return port;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
