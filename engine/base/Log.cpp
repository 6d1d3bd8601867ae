/*
 * Formats printf-style lines and sends them to one process-wide sink, or to standard error when
 * none is set. The log functions check the level first, except logOnce, which checks its key; they
 * then format the line and hand it to deliver, which picks the destination. sinkMutex guards the
 * sink and the once keys, while the threshold and the capture count are atomics, so isLogged needs
 * no lock. LogCapture swaps in its own sink for its lifetime and raises the count so that lines
 * below the threshold reach it too.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<int> g_captures{0};

// Names match exactly, in lower case; an unset or unknown value gives Info.
LogLevel levelFromEnvironment() {
    const char* v = std::getenv("RAILWAY_LOG_LEVEL");
    if (v == nullptr) return LogLevel::Info;
    if (std::strcmp(v, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(v, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(v, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

// The environment is read once, on first use; later changes go through setLogLevel.
std::atomic<int>& threshold() {
    static std::atomic<int> level{static_cast<int>(levelFromEnvironment())};
    return level;
}

std::set<std::string>& onceKeys() {
    static std::set<std::string> keys;
    return keys;
}

std::string format(const char* fmt, va_list args) {
    char stackBuffer[1024];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, fmt, args);
    std::string line;
    if (needed < 0) {
        line = fmt;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // A length of 1023 still fits the stack buffer with its terminator; 1024 comes here. The
        // extra byte holds the terminator and is cut off afterwards.
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), fmt, copy);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    return line;
}

void deliver(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    const bool shown = static_cast<int>(level) >= threshold().load();
    if (!shown && g_captures.load() == 0) return;
    // The sink runs with sinkMutex held, so it must not log or change the sink itself.
    if (currentSink()) {
        currentSink()(line);
    } else if (shown) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

bool isLogged(LogLevel level) { return static_cast<int>(level) >= threshold().load() || g_captures.load() > 0; }
void setLogLevel(LogLevel level) { threshold() = static_cast<int>(level); }
LogLevel getLogLevel() { return static_cast<LogLevel>(threshold().load()); }

void log(const char* fmt, ...) {
    // A line nobody would see is not even formatted.
    if (!isLogged(LogLevel::Info)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    deliver(LogLevel::Info, line);
}

void logAt(LogLevel level, const char* fmt, ...) {
    if (!isLogged(level)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    deliver(level, line);
}

void logDebug(const char* fmt, ...) {
    if (!isLogged(LogLevel::Debug)) return;
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    deliver(LogLevel::Debug, line);
}

void logOnce(const std::string& key, const char* fmt, ...) {
    {
        // The lock ends with this block because deliver takes the same mutex. The key is spent
        // even when the line is then dropped for its level.
        std::lock_guard<std::mutex> lock(sinkMutex());
        if (!onceKeys().insert(key).second) return;
    }
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    deliver(LogLevel::Info, line);
}

void resetLogOnce() {
    std::lock_guard<std::mutex> lock(sinkMutex());
    onceKeys().clear();
}

void setLogSink(LogSink sink) { exchangeLogSink(std::move(sink)); }

LogSink exchangeLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

// Has its own mutex because lines, contains and clear may run while other threads log.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    LogSink previous;
};

LogCapture::LogCapture() : state_(new State) {
    State* state = state_;
    ++g_captures;
    state_->previous = exchangeLogSink([state](const std::string& line) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Restoring the sink takes sinkMutex, so no delivery can still be using state_ when it is
    // deleted.
    setLogSink(std::move(state_->previous));
    --g_captures;
    delete state_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const auto& line : state_->lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
