#pragma once
// Starts one real JVM per test program (a JVM cannot be started twice in a
// process) with the compiled test classes on its class path, and hands it
// to JniHelper as the library's load hook would. Needs the CMake helper
// add_java_test_classes (tests/platform/JavaTestClasses.cmake).
#include <jni.h>

#include <string>

#include "platform/JniHelper.h"

class JvmHarness {
public:
    // The VM, started on first use; null when it could not be started.
    static JavaVM* vm() {
        static JavaVM* started = start();
        return started;
    }

private:
    static JavaVM* start() {
        static std::string classPath = std::string("-Djava.class.path=") + JAVA_TEST_CLASS_PATH;
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave SIGINT/SIGTERM/SIGQUIT alone
        // The tours' heap: without a cap the JVM grows it to hundreds of MiB before it collects.
        options[2].optionString = const_cast<char*>("-Xmx192m");
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        engine::JniHelper::setJavaVM(vm);
        return vm;
    }
};
