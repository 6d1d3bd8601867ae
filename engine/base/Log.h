#pragma once
// The one printf-style diagnostics function of the system. It stands in for
// the engine's log function and Android logging: in the host it writes to
// standard error; tests capture the lines and assert on them.
//
// Lines have a level. Debug lines (per-frame traffic and other chatter) are
// dropped unless the level is lowered to Debug (setLogLevel, or the
// environment variable RAILWAY_LOG_LEVEL=debug); a LogCapture sees every
// level. logOnce writes a line only the first time its key comes up (a
// missing frame or table row named once, not every frame).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one formatted line (no trailing newline needed) at Info level.
// Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Info level, once per key until resetLogOnce.
void logOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));
void resetLogOnce();

// Lines below this level are dropped (Info by default).
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// Whether a line of this level would be written anywhere now.
bool isLogged(LogLevel level);

// Where lines go. A null sink restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
// Sets the sink and returns the one it replaces.
LogSink exchangeLogSink(LogSink sink);

// While alive, collects every logged line of every level (and forwards
// nothing); the sink before it comes back when it ends. Only one capture at
// a time; thread-safe.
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
