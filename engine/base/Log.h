#pragma once
// The one printf-style diagnostics function of the system. It stands in for
// the engine's log function and Android logging: in the host it writes to
// standard error; tests capture the lines and assert on them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes one formatted line (no trailing newline needed). Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where lines go. A null sink restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// While alive, collects every logged line (and still forwards nothing to
// standard error). Only one capture at a time; thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some captured line contains the given text.
    bool contains(const std::string& text) const;
    void clear();

private:
    struct State;
    State* state_;
};

}  // namespace engine
