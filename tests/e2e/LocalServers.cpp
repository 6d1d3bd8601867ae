/*
 * Runs the Python server script as a child process and learns its ports from a JSON file that the
 * script writes when it is ready. start() makes a new temporary directory for that file and the
 * log, spawns the script, then polls until the ports can be read, the child exits or 20 seconds
 * pass. pid_ is positive only while there is a child to reap, and stop() relies on that. The
 * directory outlives stop(), so log() still works afterwards; the destructor removes it.
 */
#include "LocalServers.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Json.h"

extern char** environ;

namespace e2e {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void removeTree(const std::string& dir) {
    // The error_code overload reports a failed removal without throwing, which matters because the
    // destructor calls this.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

LocalServers::~LocalServers() {
    stop();
    // Setting E2E_KEEP_LOGS to any value, even an empty one, keeps the directory.
    if (!dir_.empty() && std::getenv("E2E_KEEP_LOGS") == nullptr) removeTree(dir_);
}

bool LocalServers::start(const std::vector<std::string>& extraArgs) {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/e2e-servers-XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) {
        error_ = "mkdtemp failed";
        return false;
    }
    dir_ = tmpl;
    const std::string ready = dir_ + "/ready.json";
    std::vector<std::string> args = {
        "python3", std::string(SOURCE_ROOT_DIR) + "/tools/servers/local_servers.py",
        "--ready-file", ready, "--log-file", dir_ + "/servers.log", "--lifetime", "300"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keep the test's own output readable: the log file has everything.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        error_ = "cannot start python3";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A child that dies early is reported at once with its log. waitpid has already reaped it,
        // so pid_ is cleared to keep stop() from signalling a number the system may reuse.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "the servers exited at start: " + log();
            return false;
        }
        std::string text = readFile(ready);
        // The file may still be missing or half written; anything that doesn't parse with all
        // three ports just leads to another poll.
        if (!text.empty()) {
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("gate") &&
                doc["gate"].IsInt() && doc.HasMember("login") && doc["login"].IsInt() &&
                doc.HasMember("game") && doc["game"].IsInt()) {
                gatePort_ = doc["gate"].GetInt();
                loginPort_ = doc["login"].GetInt();
                gamePort_ = doc["game"].GetInt();
                if (doc.HasMember("content") && doc["content"].IsInt()) {
                    contentPort_ = doc["content"].GetInt();
                }
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "the servers did not get ready";
    stop();
    return false;
}

void LocalServers::stop() {
    // Makes repeated calls harmless, and keeps -1 away from kill(), where it would address every
    // process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // 100 polls 50 ms apart give the servers about 5 seconds to end on SIGTERM.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string LocalServers::log() const {
    return dir_.empty() ? std::string() : readFile(dir_ + "/servers.log");
}

bool LocalServers::waitForLog(const std::string& text, int timeoutMs) const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The whole log is reread on each pass, so text logged before the call counts too, and a
    // timeout of 0 still checks once.
    do {
        if (log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace e2e
