#include "EngineFixture.h"

#include <cstdlib>
#include <string>

std::string EngineTest::tempDir() {
    char pattern[] = "/tmp/engine_test_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) : std::string("/tmp");
}
