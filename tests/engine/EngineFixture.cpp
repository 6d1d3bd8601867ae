/*
 * Makes temporary folders that live until the fixture clears its list, a failure giving an empty
 * path and a failed test, and joins captured log lines.
 */
#include "EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

std::string EngineTest::tempDir() {
    tempDirs_.push_back(std::make_unique<TempDir>("engine_test"));
    if (tempDirs_.back()->path().empty()) ADD_FAILURE() << "no temporary folder";
    return tempDirs_.back()->path();
}

std::string Joined(const engine::LogCapture& capture) {
    std::string all;
    for (const std::string& line : capture.lines()) all += line + "\n";
    return all;
}
