/*
 * Runs JniHelper against a real JVM inside the test process: the tests look up static methods of
 * the Java class enginetest/Recorder, call them through the JNIEnv that comes back and compare the
 * results. The fixture gets the VM from JvmHarness and throws away what takeCalls() returns before
 * a test starts, so a later takeCalls() shows what that test sent. A successful lookup hands over
 * a local class reference in classID, which the tests delete after the call. Failed lookups,
 * pending Java exceptions and a second thread are covered as well.
 */
#include "platform/JniHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "JvmHarness.h"
#include "base/Log.h"

using engine::JniHelper;
using engine::JniMethodInfo;

// The JVM installs its own SIGSEGV handler (null checks, safepoints); the
// address sanitizer must let it; the JVM's own allocations are not ours.
extern "C" const char* __asan_default_options() { return "allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"; }

#include "UnderTsan.h"

namespace {

const char* kRecorder = "enginetest/Recorder";

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef UNDER_TSAN
        // libjvm itself is not free of reports under the thread sanitizer.
        GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the VM
        // without checking it again.
        ASSERT_NE(JvmHarness::vm(), nullptr) << "could not start the JVM";
        takeCalls();
    }

    // Calls Recorder.takeCalls() and returns the texts joined by '\n'.
    static std::string takeCalls() {
        JniMethodInfo t;
        // "?" differs from the empty string that a null or empty array gives, so a failed lookup
        // cannot pass for "nothing was recorded".
        if (!JniHelper::getStaticMethodInfo(t, kRecorder, "takeCalls", "()[Ljava/lang/String;")) return "?";
        auto array = static_cast<jobjectArray>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
        std::string out;
        jsize n = array ? t.env->GetArrayLength(array) : 0;
        for (jsize i = 0; i < n; ++i) {
            auto s = static_cast<jstring>(t.env->GetObjectArrayElement(array, i));
            // The test is on the index and not on the text so far, so an empty first entry keeps
            // its place: "" and "x" give "\nx".
            if (i) out += '\n';
            out += JniHelper::jstring2string(t.env, s);
            // There is no Java caller to return to here, so local references are not released by
            // themselves while the thread stays attached; the loop frees them one by one.
            t.env->DeleteLocalRef(s);
        }
        if (array) t.env->DeleteLocalRef(array);
        t.env->DeleteLocalRef(t.classID);
        return out;
    }

    // Passes a text as a byte array of exactly its length, as the host bridge does.
    static void recordBytes(const char* text, int number) {
        JniMethodInfo t;
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but
        // not the test that called it.
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "recordBytes", "([BI)V"));
        // The terminating NUL is not counted, so Java receives the text's bytes alone and a length
        // of 0 for "".
        jsize len = static_cast<jsize>(std::strlen(text));
        jbyteArray bytes = t.env->NewByteArray(len);
        t.env->SetByteArrayRegion(bytes, 0, len, reinterpret_cast<const jbyte*>(text));
        t.env->CallStaticVoidMethod(t.classID, t.methodID, bytes, number);
        t.env->DeleteLocalRef(bytes);
        t.env->DeleteLocalRef(t.classID);
    }
};

}  // namespace

TEST_F(JniHelperTest, CallsAStaticMethodAndGetsTheResult) {
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "add", "(II)I"));
    EXPECT_NE(t.env, nullptr);
    EXPECT_EQ(t.env->CallStaticIntMethod(t.classID, t.methodID, 40, 2), 42);
    t.env->DeleteLocalRef(t.classID);
    EXPECT_EQ(JniHelper::getEnv(), t.env);
    EXPECT_EQ(JniHelper::getJavaVM(), JvmHarness::vm());
}

TEST_F(JniHelperTest, JavaRecordsWhatNativeCodeSent) {
    recordBytes("非常抱歉", -3);
    recordBytes("", 0);
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "recordLong", "(JZ)V"));
    // The call is variadic, so the argument must already have the width that the descriptor names:
    // J takes 64 bits, and 1234567890123 does not fit in 32.
    t.env->CallStaticVoidMethod(t.classID, t.methodID, static_cast<jlong>(1234567890123LL), JNI_TRUE);
    t.env->DeleteLocalRef(t.classID);
    // 4 CJK characters are 12 UTF-8 bytes; the empty text is an empty array.
    EXPECT_EQ(takeCalls(), "非常抱歉|-3|12\n|0|0\n1234567890123|true");
}

TEST_F(JniHelperTest, ConvertsJavaStringsToUtf8) {
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "greet", "(Ljava/lang/String;)Ljava/lang/String;"));
    jstring name = t.env->NewStringUTF("张三");
    auto result = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID, name));
    // JNI's own modified UTF-8 would write this character as two surrogates of 3 bytes each, 6 in
    // total; standard UTF-8 is expected here.
    EXPECT_EQ(JniHelper::jstring2string(result), "你好，张三 \xF0\x9F\x98\x80");  // the emoji as 4 bytes
    t.env->DeleteLocalRef(result);
    t.env->DeleteLocalRef(name);
    t.env->DeleteLocalRef(t.classID);

    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "oddText", "()Ljava/lang/String;"));
    auto odd = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
    // The length 7 counts a, the three bytes of U+FFFD, b, the NUL and c; without it the string
    // would end at the NUL. The literal is split before b because b is a hex digit and would join
    // the escape.
    EXPECT_EQ(JniHelper::jstring2string(odd), std::string("a\xEF\xBF\xBD" "b\0c", 7));
    t.env->DeleteLocalRef(odd);
    t.env->DeleteLocalRef(t.classID);
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniHelperTest, MissingClassOrMethodFailsWithTheExceptionCleared) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"com/pelmor/NoSuchClass", "OpenTavi", "(I)V"},
        {kRecorder, "noSuchMethod", "()V"},
        {kRecorder, "add", "(I)I"},      // wrong descriptor
        {kRecorder, "count", "(I)V"},    // wrong descriptor
        {kRecorder, "add", "not a descriptor"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        JniMethodInfo t;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(t, c.cls, c.method, c.signature)) << c.method;
        // In the last four cases the class itself exists, so this also checks that no half-filled
        // result is left when the method lookup fails.
        EXPECT_EQ(t.classID, nullptr);
        EXPECT_EQ(t.methodID, nullptr);
        EXPECT_TRUE(capture.contains("not found")) << c.method;
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // Most JNI calls are not allowed while an exception is pending, so one left behind here
        // would spoil the next case.
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
    }
    // The VM still works afterwards, and an exception thrown by Java can be cleared.
    JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "fail", "()Z"));
    EXPECT_EQ(t.env->CallStaticBooleanMethod(t.classID, t.methodID), JNI_FALSE);
    // True means that an exception was pending; it has to be cleared before the next lookup or
    // call.
    EXPECT_TRUE(JniHelper::clearException(t.env));
    EXPECT_FALSE(t.env->ExceptionCheck());
    t.env->DeleteLocalRef(t.classID);
}

TEST_F(JniHelperTest, OtherThreadsAreAttachedAndDetached) {
    JNIEnv* mainEnv = JniHelper::getEnv();
    JNIEnv* threadEnv = nullptr;
    int sum = 0;
    // The worker stores its results and the main thread checks them after join(), which makes the
    // writes visible. If the lookup fails, sum stays 0 and threadEnv null, and the checks below
    // fail.
    std::thread worker([&] {
        JniMethodInfo t;
        if (JniHelper::getStaticMethodInfo(t, kRecorder, "add", "(II)I")) {
            threadEnv = t.env;
            sum = t.env->CallStaticIntMethod(t.classID, t.methodID, 2, 3);
            t.env->DeleteLocalRef(t.classID);
        }
    });
    worker.join();
    EXPECT_EQ(sum, 5);
    EXPECT_NE(threadEnv, nullptr);
    // A JNIEnv belongs to one thread. The worker's pointer is compared here but must not be used,
    // since its thread has ended.
    EXPECT_NE(threadEnv, mainEnv);
    // The worker's attachment ended with the thread: the VM can still be used.
    JniMethodInfo t;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(t, kRecorder, "count", "()I"));
    if (t.classID) t.env->DeleteLocalRef(t.classID);
}
