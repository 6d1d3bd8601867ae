#pragma once
// What the Java host's tests share: a scratch folder with the generated
// resources and placeholder art, the local servers, and one run of a Java
// entry point (Driver or Tour) in this process's JVM with its standard
// output captured as the trace and its standard error (the library's log)
// as the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalServers.h"

namespace javahost {

// The whole file, or "" when it cannot be read.
std::string Slurp(const std::string& path);

// The frames, pictures, bitmap fonts and animations a library log names
// missing, one a line ("frame x.png"), each once.
std::string MissingArt(const std::string& log);

// className.drive(args) in this JVM (className in slashed form); its exit
// code, or -1.
int CallDrive(const char* className, const std::vector<std::string>& args);

class JavaRun : public ::testing::Test {
protected:
    struct Run {
        int rc = -1;
        std::string trace;
        std::string log;
    };

    // A scratch folder named after the prefix, with resources and art.
    void MakeResources(const char* prefix);
    void TearDown() override;

    // Starts the servers on the resources with the extra arguments, points
    // the library at their gate (or at gateAddress when given), and runs
    // className.drive with the library, the server log and the picture
    // folder before the extra arguments.
    Run RunDrive(const char* className, const std::vector<std::string>& serverArgs,
                 const std::vector<std::string>& driveArgs, const std::string& shots,
                 const std::string& gateAddress = "");

    e2e::LocalServers servers_;
    std::string dir_;
    std::string res_;
};

}  // namespace javahost
