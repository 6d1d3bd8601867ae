// The bridge against a host class that lacks methods and throws: every
// failure is cleared where it arises, so the next call still arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmHarness.h"
#include "app/JniTavi.h"
#include "base/Log.h"
#include "platform/JniHelper.h"

// The JVM handles some segmentation faults itself as part of normal running, so the address
// sanitizer must let it install its own SIGSEGV handler.
extern "C" const char* __asan_default_options() { return "allow_user_segv_handler=1"; }
// Leaks whose stack passes through the JVM's own libraries are left out of the leak report; others
// still fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"; }

#include "UnderTsan.h"

using engine::JniHelper;

namespace {

// Returns the calls the Java host has recorded since the last time it was asked, oldest first. A
// failed method lookup also gives an empty list.
std::vector<std::string> takeCalls() {
    engine::JniMethodInfo t;
    std::vector<std::string> out;
    if (!JniHelper::getStaticMethodInfo(t, "com/pelmor/JniTavi", "takeCalls", "()[Ljava/lang/String;")) return out;
    auto array = static_cast<jobjectArray>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
    // The null test comes first because GetArrayLength must not be given a null array.
    for (jsize i = 0; array != nullptr && i < t.env->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(t.env->GetObjectArrayElement(array, i));
        out.push_back(JniHelper::jstring2string(t.env, s));
        // Local references are not released automatically while native code keeps running outside
        // a Java call, so each is dropped here.
        t.env->DeleteLocalRef(s);
    }
    if (array != nullptr) t.env->DeleteLocalRef(array);
    t.env->DeleteLocalRef(t.classID);
    return out;
}

class OddHost : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef UNDER_TSAN
        GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
        ASSERT_NE(JvmHarness::vm(), nullptr);
        // Throws away calls recorded by an earlier test, so the exact comparisons below start from
        // an empty record.
        takeCalls();
    }
};

}  // namespace

TEST_F(OddHost, AMissingOrThrowingMethodNeverBreaksTheNextCall) {
    JNIEnv* env = JniHelper::getEnv();
    engine::LogCapture logs;
    JniTavi_OpenTavi(1);  // not in this host class
    EXPECT_FALSE(env->ExceptionCheck());
    JniTavi_GetVersionInfo();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"GetVersionInfo"});

    JniTavi_OpenMsgBox("服务器连接失败！请检查网络。", -1);  // throws in Java
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logs.contains("OpenMsgBox threw"));
    JniTavi_Logout();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"OpenMsgBox|服务器连接失败！请检查网络。", "Logout"}));

    EXPECT_FALSE(JniTavi_CheckForbidden("禁词")) << "false when the host has no such method";
    // 5000000000 does not fit in 32 bits, so a narrowed amount would show up in the record.
    JniTavi_Buy("56baoshi", 5000000000LL);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Buy|56baoshi|5000000000"});
}
