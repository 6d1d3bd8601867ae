#include "EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

std::string EngineTest::tempDir() {
    tempDirs_.push_back(std::make_unique<TempDir>("engine_test"));
    if (tempDirs_.back()->path().empty()) ADD_FAILURE() << "no temporary folder";
    return tempDirs_.back()->path();
}
