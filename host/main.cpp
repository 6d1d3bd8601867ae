// The headless host: plays the part of the Java host and the GL surface. It
// runs one client session against the login and game servers named on its
// command line, prints a trace of it on standard output (diagnostics go to
// standard error) and exits 0 only when the session reached its point.
#include <csignal>
#include <cstdio>
#include <string>

#include "HostOptions.h"
#include "HostSession.h"
#include "base/Log.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "railway_host: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    engine::log("host: starting");
    int rc = 0;
    {
        HostSession session(options);
        rc = session.run();
    }
    engine::log("host: done (%d)", rc);
    return rc;
}
