#pragma once
// What the application shell's tests share: the host's Java class in a real
// JVM with the library's natives registered from this program, the host's
// recorded calls, placeholder art as resources, the local gate run alone
// with its faults, and frames stepped with the HTTP and texture workers
// waited for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#if defined(__SANITIZE_THREAD__)
#define APP_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define APP_UNDER_TSAN 1
#endif
#endif

namespace apptest {

// The JVM with com.pelmor.JniTavi loaded and its natives bound to this
// program's exports; false when it could not be started.
bool StartHost();
// The host's recorded calls since the last take ("Name|value|...").
std::vector<std::string> TakeCalls();
// The recorded calls of one method, without taking them.
std::vector<std::string> CallsOf(const std::string& name);
// Runs the host's queued answers (as it does before a frame).
int RunPending();
// Sets a static field of the host class (String, boolean).
void SetHostString(const char* field, const std::string& value);
void SetHostBool(const char* field, bool value);
void SetHostNull(const char* field);  // a String field back to null
// Calls a no-argument static void method of the host class (a native of
// the library, say); false when the call threw.
bool CallHost(const char* method);

// The folder with the placeholder art under ui/ (made at build time).
const std::string& ArtDir();

// The gate alone on a free loopback port, answering with a login port and
// the given faults for its first requests.
class LocalGate {
public:
    LocalGate() = default;
    ~LocalGate();
    LocalGate(const LocalGate&) = delete;
    LocalGate& operator=(const LocalGate&) = delete;

    // Each fault is a name of gate.py's list or a JSON object (the body).
    bool Start(int loginPort, const std::vector<std::string>& faults = {});
    void Stop();
    void Discard();  // stops it and removes its folder
    int Port() const { return port_; }
    std::string Log() const;
    // The logged requests, one line each: "host=... ver=... fault=...".
    std::vector<std::string> Requests() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string dir_;
};

// One engine frame of dt seconds.
void Step(float dt = 1.f / 33.f);
// Steps frames until the condition holds, giving the HTTP client and the
// texture loader real time to answer; false after the real time limit.
bool StepUntil(const std::function<bool()>& done, float dt = 1.f / 33.f, int timeoutMs = 30000);

}  // namespace apptest

// A test that needs the JVM: skipped under the thread sanitizer (the JVM
// itself is not free of its reports).
#ifdef APP_UNDER_TSAN
#define REQUIRE_HOST() GTEST_SKIP() << "the JVM does not run under the thread sanitizer"
#else
#define REQUIRE_HOST() ASSERT_TRUE(apptest::StartHost()) << "could not start the JVM"
#endif
