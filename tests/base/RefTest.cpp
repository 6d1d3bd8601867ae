/*
 * Checks object lifetime, the main thread queue and log capture in the engine base. Created
 * objects belong to the shared autorelease pool until it drains, and a static tally shows when
 * they die. The tally and the queue outlive a test, so tests reset them first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Ref.h"

namespace {

struct Counted : engine::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Counted::alive = 0;

TEST(Ref, CreateAutoreleasesAndFailedInitYieldsNull) {
    Counted::alive = 0;
    Counted* good = engine::createObject<Counted>(true);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(engine::createObject<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 1);
    // The retain makes two owners; draining drops the pool's share and leaves a count of 1.
    good->retain();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(good->getReferenceCount(), 1u);
    good->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, PausedPoolKeepsObjectsUntilResumed) {
    Counted::alive = 0;
    engine::createObject<Counted>(true);
    engine::AutoreleasePool::shared().setPaused(true);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    // The pool is shared, so leaving it paused would stop later drains from releasing anything.
    engine::AutoreleasePool::shared().setPaused(false);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(MainThreadQueue, TaskPostedWhileRunningWaitsForNextRun) {
    auto& queue = engine::MainThreadQueue::shared();
    queue.clear();
    int ran = 0;
    queue.post([&] {
        ++ran;
        queue.post([&] { ++ran; });
    });
    // Only the outer task counts here; the inner one waits, so a task that reposts itself cannot
    // trap a run.
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(ran, 2);
}

TEST(Log, CaptureSeesLinesFromOtherThreads) {
    engine::LogCapture capture;
    std::thread worker([] { engine::log("worker %d says %s", 7, "hi"); });
    worker.join();
    engine::log("main");
    EXPECT_TRUE(capture.contains("worker 7 says hi"));
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
