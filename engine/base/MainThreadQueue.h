#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by worker threads (HTTP answers, texture
// loads). Any thread may post; the frame step runs what was posted before
// the step began, so a task posted during a step runs in a later frame.
class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    void post(std::function<void()> task);
    // Runs the tasks queued before this call; returns how many ran.
    size_t runPending();
    size_t pendingCount() const;
    // Drops queued tasks without running them (tests, shutdown).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
