#pragma once
// Calls into the Java host through JNI. The library's load hook hands over
// the JavaVM; getEnv() gives the JNIEnv of the calling thread, attaching the
// thread to the VM when needed (threads attached here are detached when
// they end). getStaticMethodInfo looks up a static method by class name
// ("com/example/Host"), method name and descriptor ("([BI)V"); on failure
// the pending Java exception is cleared and false returned.
//
//   JniMethodInfo t;
//   if (JniHelper::getStaticMethodInfo(t, "com/pelmor/JniTavi", "OpenTavi", "(I)V")) {
//       t.env->CallStaticVoidMethod(t.classID, t.methodID, 1);
//       t.env->DeleteLocalRef(t.classID);
//   }
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // Null without a VM or when the thread cannot be attached (logged).
    static JNIEnv* getEnv();

    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // The text of a Java string as UTF-8 (characters outside the basic
    // plane as 4-byte sequences; unpaired surrogates become U+FFFD). A null
    // string gives the empty text.
    static std::string jstring2string(jstring text);
    static std::string jstring2string(JNIEnv* env, jstring text);

    // Describes (logs) and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};

}  // namespace engine
