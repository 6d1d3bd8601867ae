#pragma once
// UNDER_TSAN is defined when the thread sanitizer instruments this build
// (g++ names it with a macro, clang with a feature): the JVM does not run
// under it, so the tests that start one skip there.
#if defined(__SANITIZE_THREAD__)
#define UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UNDER_TSAN 1
#endif
#endif
