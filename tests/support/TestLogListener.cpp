// Every test program: each test's log is kept and printed only when the
// test fails, so passing runs stay quiet. A line that reports a misuse of
// the engine (a node added twice, a touch handler registered twice) fails
// the test that logged it, unless the test captures its log to check it.
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "base/Log.h"

namespace {

const char* const kMisuse[] = {
    "child already has a parent",
    "delegate already registered",
};

class TestLogListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::resetLogOnce();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.clear();
        }
        engine::setLogSink([this](const std::string& line) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(line);
            }
            for (const char* misuse : kMisuse)
                if (line.find(misuse) != std::string::npos) ADD_FAILURE() << "engine misuse: " << line;
        });
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        engine::setLogSink(nullptr);
        std::lock_guard<std::mutex> lock(mutex_);
        if (info.result()->Failed() && !lines_.empty()) {
            std::fprintf(stderr, "---- log of %s.%s ----\n", info.test_suite_name(), info.name());
            for (const std::string& line : lines_) std::fprintf(stderr, "%s\n", line.c_str());
            std::fprintf(stderr, "---- end of log ----\n");
        }
        lines_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

struct Install {
    Install() { ::testing::UnitTest::GetInstance()->listeners().Append(new TestLogListener); }
};
const Install kInstall;

}  // namespace
