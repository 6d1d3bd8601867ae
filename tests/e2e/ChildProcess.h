#pragma once
// Runs a program to its end with a time limit, its standard output and
// standard error going to files.
#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    // Exit code, or -1 when it could not start, -2 when it was killed at
    // the time limit, 128 + n when signal n ended it.
    static int run(const std::vector<std::string>& args, const std::string& stdoutPath,
                   const std::string& stderrPath, int timeoutSeconds);
};

}  // namespace e2e
