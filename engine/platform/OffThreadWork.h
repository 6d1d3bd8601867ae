#pragma once
// Work the library waits on in a thread of its own (the resource download,
// its pauses between passes): while any is under way the hosts pace frames
// at the phone's rate, so that the frames' clock does not run ahead of what
// takes real time. Held for the work's whole length by a guard on its thread.
#include <atomic>

namespace engine {

class OffThreadWork {
public:
    OffThreadWork() { count().fetch_add(1); }
    ~OffThreadWork() { count().fetch_sub(1); }
    OffThreadWork(const OffThreadWork&) = delete;
    OffThreadWork& operator=(const OffThreadWork&) = delete;

    static bool any() { return count().load() > 0; }

private:
    static std::atomic<int>& count() {
        static std::atomic<int> n{0};
        return n;
    }
};

}  // namespace engine
