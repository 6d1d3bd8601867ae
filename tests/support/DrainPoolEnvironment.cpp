// Every test program: after the last test, drop what worker threads still
// had queued for the main thread and drain the autorelease pool, so objects
// that a test left autoreleased are freed before the leak checker looks.
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"

namespace {

class DrainPoolEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        engine::MainThreadQueue::shared().clear();
        auto& pool = engine::AutoreleasePool::shared();
        pool.setPaused(false);
        for (int round = 0; round < 4 && pool.size() > 0; ++round) pool.drain();
    }
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DrainPoolEnvironment);

}  // namespace
