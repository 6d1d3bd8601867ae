// The monkey's short run: after a normal login the host taps at random among
// the controls on screen (and at points, drags, pinches) for a bounded
// number of actions, under the sanitizers of this build, against the local
// servers. It must play every action with no sanitizer report, no frame
// over a second, no heap that keeps growing, and nothing the servers refuse
// or flag. tools/run_monkey runs it longer with a seed of one's choice.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LocalServers.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lines of text holding any of the marks.
std::vector<std::string> LinesWith(const std::string& text, const std::vector<std::string>& marks) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const std::string& m : marks)
            if (line.find(m) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class Monkey : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/e2e-monkey-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dataDir_ = tmpl;
        const std::string gen = std::string(SOURCE_ROOT_DIR) + "/tools/gen_static_data.py";
        ASSERT_EQ(e2e::ChildProcess::run({"python3", gen, dataDir_}, dataDir_ + "/gen.out", dataDir_ + "/gen.err", 120),
                  0)
            << ReadFile(dataDir_ + "/gen.err");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    static std::string dataDir_;
};

std::string Monkey::dataDir_;

TEST_F(Monkey, ASeededPlayerTapsAroundWithoutAFault) {
    e2e::LocalServers servers;
    ASSERT_TRUE(servers.start({"--data-dir", dataDir_, "--clock-offset-ms", "90000", "--match-day",
                               "--clear-of-settlements"}))
        << servers.error();
    const std::string out = servers.dir() + "/monkey.out";
    const std::string err = servers.dir() + "/monkey.err";
    const int rc = e2e::ChildProcess::run(
        {HOST_BINARY, "--gate", "127.0.0.1:" + std::to_string(servers.gatePort()), "--user", "veteran", "--key",
         "veteran-key", "--keep-alives", "2", "--time-limit", "200", "--data-dir", dataDir_, "--monkey", "20261228",
         "--monkey-taps", "150"},
        out, err, 250);
    const std::string trace = ReadFile(out);
    const std::string log = ReadFile(err);
    EXPECT_EQ(rc, 0) << trace << log.substr(log.size() > 20000 ? log.size() - 20000 : 0);
    EXPECT_NE(trace.find("monkey: seed 20261228, 150 actions"), std::string::npos) << trace;
    EXPECT_NE(trace.find("monkey: REACHED: 150 actions"), std::string::npos) << trace;
    EXPECT_EQ(Join(LinesWith(log, {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"})), "");
    EXPECT_EQ(Join(LinesWith(servers.log(), {"refused", "conformance:", "unhandled request"})), "");
}

}  // namespace
