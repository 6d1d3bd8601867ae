/*
 * Gives native code the JNIEnv of its thread, and builds static method lookup and string
 * conversion on it. setJavaVM() has to run first, since getEnv() returns null until a VM is
 * stored. A thread attached here gets a thread-specific value whose destructor detaches it when it
 * exits.
 */
#include "platform/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <vector>

#include "base/Log.h"

namespace engine {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// pthread calls this only for threads with a non-null value under the key, so threads that were
// already attached when they called getEnv() are left alone.
void detachThread(void*) {
    JavaVM* vm = g_vm.load();
    if (vm) vm->DetachCurrentThread();
}

void makeKey() { pthread_key_create(&g_detachKey, detachThread); }

// Splits the code point into 6-bit groups: 0x20AC becomes E2 82 AC. Surrogates are not checked, so
// the caller must replace them first.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    pthread_once(&g_keyOnce, makeKey);
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        log("JniHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
            log("JniHelper: cannot attach the thread to the Java VM");
            return nullptr;
        }
        pthread_once(&g_keyOnce, makeKey);
        // Only a non-null value matters, as it makes detachThread run at thread exit.
        pthread_setspecific(g_detachKey, env);
        return env;
    }
    log("JniHelper: Java VM refused the environment (%d)", static_cast<int>(state));
    return nullptr;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    // On a thread attached from native code, FindClass searches the system class loader, so the
    // app's own classes may not be found there.
    jclass cls = env->FindClass(className);
    if (!cls) {
        // The exception must be cleared before further JNI calls, most of which are not allowed
        // while one is pending.
        clearException(env);
        log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearException(env);
        env->DeleteLocalRef(cls);
        log("JniHelper: static method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    // Filled in only on success; after a failure info is as the caller passed it.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) return std::string();
    return jstring2string(getEnv(), text);
}

// Works from UTF-16 units because JNI's own UTF calls give modified UTF-8, which encodes NUL and
// surrogate pairs differently.
std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    jsize length = env->GetStringLength(text);
    if (length <= 0) return std::string();
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env)) return std::string();
    std::string out;
    // Three bytes per unit is enough: a single unit needs at most 3, and a pair needs 4 for two
    // units.
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unsigned cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine
