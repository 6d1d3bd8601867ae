#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"

namespace {

// Objects autoreleased by the code under test are released once all tests
// have run, as the frame step would.
class DrainPoolAtEnd : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

const ::testing::Environment* const kDrainPool =
    ::testing::AddGlobalTestEnvironment(new DrainPoolAtEnd);

}  // namespace
