// The headless host: plays the part of the Java host and the GL surface.
// For now it boots what exists and says what it did.
#include <csignal>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    engine::log("host: starting");
    for (int frame = 0; frame < 3; ++frame) {
        engine::MainThreadQueue::shared().runPending();
        engine::AutoreleasePool::shared().drain();
    }
    engine::log("host: stepped 3 frames, done");
    return 0;
}
