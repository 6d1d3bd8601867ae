/*
 * Lets the tests run the application's JNI side against a real JVM and its login against a gate
 * process on this machine. StartHost comes first: it binds the native functions to the Java host
 * class, whose static methods and fields the other host helpers then use. LocalGate runs a Python
 * script as a child process and exchanges its fault list, ready notice and log with it through
 * files in a temporary folder. Step and StepUntil drive the engine's frames, the latter until a
 * condition holds or real time runs out.
 */
#include "AppTestKit.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "JvmHarness.h"
#include "platform/HttpClient.h"
#include "platform/JniHelper.h"
#include "platform/Json.h"
#include "scene/Director.h"
#include "sprites/TextureCache.h"

// Passed to the spawn call so that the child gets this process's environment. POSIX leaves it to
// the program to declare this variable.
extern char** environ;

// The JVM installs its own SIGSEGV handler (null checks, safepoints); the
// address sanitizer must let it; the JVM's own allocations are not ours.
extern "C" const char* __asan_default_options() { return "allow_user_segv_handler=1"; }
// One pattern per line: the leak sanitizer skips leaks whose call stack touches one of these
// libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

// The library's exports, linked into this program from the classes library.
extern "C" {
// Functions with C linkage carry no parameter types in their names, so the linker cannot notice a
// mismatch. These declarations have to agree with the definitions and with the signature strings
// below, as jlong and jboolean do with (JZ)V.
void Java_com_pelmor_JniTavi_LoginSuccess(JNIEnv*, jclass, jstring, jstring, jstring, jstring);
void Java_com_pelmor_JniTavi_LoginFail(JNIEnv*, jclass);
void Java_com_pelmor_JniTavi_ReTry(JNIEnv*, jclass);
void Java_com_pelmor_JniTavi_Exit(JNIEnv*, jclass);
void Java_com_pelmor_JniTavi_OpenUpdateUrl(JNIEnv*, jclass);
void Java_com_pelmor_JniTavi_PutTaviUserInfo(JNIEnv*, jclass, jint, jstring, jstring, jint, jint, jint, jstring,
                                             jboolean);
void Java_com_pelmor_JniTavi_BuyProductResult(JNIEnv*, jclass, jlong, jboolean);
void Java_com_pelmor_JniTavi_SetVersionInfo(JNIEnv*, jclass, jstring, jstring, jboolean);
}

using engine::JniHelper;

namespace apptest {

namespace {

const char* const kHost = "com/pelmor/JniTavi";

// The JVM searches native methods in the libraries Java has loaded. These functions are linked
// into the program itself, so they are bound to the class by hand.
bool registerNatives() {
    JNIEnv* env = JniHelper::getEnv();
    if (env == nullptr) return false;
    jclass cls = env->FindClass(kHost);
    if (cls == nullptr) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        JniHelper::clearException(env);
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("LoginSuccess"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_LoginSuccess)},
        {const_cast<char*>("LoginFail"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_LoginFail)},
        {const_cast<char*>("ReTry"), const_cast<char*>("()V"), reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_ReTry)},
        {const_cast<char*>("Exit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_Exit)},
        {const_cast<char*>("OpenUpdateUrl"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_OpenUpdateUrl)},
        {const_cast<char*>("PutTaviUserInfo"),
         const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;IIILjava/lang/String;Z)V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_PutTaviUserInfo)},
        {const_cast<char*>("BuyProductResult"), const_cast<char*>("(JZ)V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_BuyProductResult)},
        {const_cast<char*>("SetVersionInfo"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Z)V"),
         reinterpret_cast<void*>(&Java_com_pelmor_JniTavi_SetVersionInfo)},
    };
    const bool ok = env->RegisterNatives(cls, methods, sizeof methods / sizeof methods[0]) == 0;
    JniHelper::clearException(env);
    env->DeleteLocalRef(cls);
    return ok;
}

// Takes over the local reference to the array and deletes it at the end, so the caller must not
// use it afterwards. A null array gives an empty list.
std::vector<std::string> strings(JNIEnv* env, jobject array) {
    std::vector<std::string> out;
    if (array == nullptr) return out;
    auto* items = static_cast<jobjectArray>(array);
    const jsize n = env->GetArrayLength(items);
    for (jsize i = 0; i < n; ++i) {
        auto* s = static_cast<jstring>(env->GetObjectArrayElement(items, i));
        out.push_back(JniHelper::jstring2string(env, s));
        // Released in each round, so that a long array does not fill the table of local
        // references.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return out;
}

std::vector<std::string> callArrayMethod(const char* method) {
    engine::JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, kHost, method, "()[Ljava/lang/String;")) return {};
    jobject array = t.env->CallStaticObjectMethod(t.classID, t.methodID);
    // Cleared before the array is read. After an exception the array is null, and the result is an
    // empty list.
    JniHelper::clearException(t.env);
    std::vector<std::string> out = strings(t.env, array);
    t.env->DeleteLocalRef(t.classID);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

bool StartHost() {
    // The static runs the start and the registration once per process, and a failure is remembered
    // as well. The recorded calls are taken on each successful call, so a test begins without
    // those of the one before.
    static const bool started = JvmHarness::vm() != nullptr && registerNatives();
    if (started) TakeCalls();
    return started;
}

std::vector<std::string> TakeCalls() { return callArrayMethod("takeCalls"); }

std::vector<std::string> CallsOf(const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& call : callArrayMethod("peekCalls")) {
        // Accepts the bare name or the name followed by a bar and arguments. Comparing one
        // character beyond the name keeps "Exit" from matching "ExitNow|1".
        if (call == name || call.compare(0, name.size() + 1, name + "|") == 0) out.push_back(call);
    }
    return out;
}

// A result of -1 means that the method was not found; otherwise the number is the one Java
// returned.
int RunPending() {
    engine::JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, kHost, "runPending", "()I")) return -1;
    const int n = t.env->CallStaticIntMethod(t.classID, t.methodID);
    JniHelper::clearException(t.env);
    t.env->DeleteLocalRef(t.classID);
    return n;
}

// Needs a successful StartHost and the name of a static String field of the host class.
void SetHostString(const char* field, const std::string& value) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass(kHost);
    jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    jstring text = env->NewStringUTF(value.c_str());
    env->SetStaticObjectField(cls, id, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
}

// Java sees a null reference here, which is not the same as the empty string SetHostString can
// set.
void SetHostNull(const char* field) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass(kHost);
    jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    env->SetStaticObjectField(cls, id, nullptr);
    env->DeleteLocalRef(cls);
}

void SetHostBool(const char* field, bool value) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass(kHost);
    jfieldID id = env->GetStaticFieldID(cls, field, "Z");
    env->SetStaticBooleanField(cls, id, value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(cls);
}

// False means either that there is no such method or that it threw. The exception is cleared, so
// later JNI calls can go on.
bool CallHost(const char* method) {
    engine::JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, kHost, method, "()V")) return false;
    t.env->CallStaticVoidMethod(t.classID, t.methodID);
    const bool threw = JniHelper::clearException(t.env);
    t.env->DeleteLocalRef(t.classID);
    return !threw;
}

const std::string& ArtDir() {
    static const std::string dir = ART_DIR;
    return dir;
}

LocalGate::~LocalGate() { Discard(); }

// Stops the gate and removes its folder: a table of cases starts one gate
// after another on the same object.
void LocalGate::Discard() {
    // The process is stopped before its folder goes, as its log lies in there. After Stop alone
    // the log can still be read; after this it is gone.
    Stop();
    if (!dir_.empty()) {
        // With an error code the removal reports failure without throwing, which matters because
        // the destructor comes through here.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}

bool LocalGate::Start(int loginPort, const std::vector<std::string>& faults) {
    Discard();
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/app-gate-XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) return false;
    dir_ = tmpl;
    std::string list = "[";
    for (const std::string& f : faults) {
        if (list.size() > 1) list += ",";
        // An entry that starts with a brace goes in as a JSON object, others as quoted strings:
        // slow and {"a":1} become ["slow",{"a":1}]. Plain entries must need no escaping.
        list += !f.empty() && f[0] == '{' ? f : "\"" + f + "\"";
    }
    list += "]";
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the child starts.
    std::ofstream(dir_ + "/faults.json") << list;
    std::vector<std::string> args = {"python3",       std::string(SOURCE_ROOT_DIR) + "/tools/servers/gate.py",
                                     "--login-port",  std::to_string(loginPort),
                                     "--faults-file", dir_ + "/faults.json",
                                     "--ready-file",  dir_ + "/ready.json",
                                     "--log-file",    dir_ + "/gate.log"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until the spawn is done.
    // The null at the end marks where the list stops.
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // Marks that there is no child, so that Stop does nothing later.
        pid_ = -1;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        rapidjson::Document doc;
        const std::string text = readFile(dir_ + "/ready.json");
        // The file may be missing or half written at this moment. Both fail here, and the next
        // round tries again 30 ms later, for up to 20 seconds.
        if (!text.empty() && engine::Json::parse(text, doc)) {
            port_ = engine::Json::getInt(doc, "gate", 0);
            if (port_ > 0) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The folder stays, so the gate's log can still be read after a failed start.
    Stop();
    return false;
}

void LocalGate::Stop() {
    // Beyond skipping a gate that is not running, this guards the kill below: a pid of 0 would
    // signal the own process group, and -1 every process it may reach. Waiting after the signal
    // reaps the child and makes sure it has ended.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string LocalGate::Log() const { return dir_.empty() ? std::string() : readFile(dir_ + "/gate.log"); }

std::vector<std::string> LocalGate::Requests() const {
    std::vector<std::string> out;
    std::istringstream in(Log());
    std::string line;
    const std::string mark = "gate request ";
    while (std::getline(in, line)) {
        const size_t at = line.find(mark);
        // Keeps what follows the mark, whatever stands before it: "x gate request login" gives
        // "login".
        if (at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    }
    return out;
}

void Step(float dt) { engine::Director::shared().step(dt); }

// The deadline counts real time while dt is the engine's time per frame, so many engine seconds
// can pass within a short wait.
bool StepUntil(const std::function<bool()>& done, float dt, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Finishing texture loads before each frame keeps the result independent of how fast the
        // loading threads run.
        engine::TextureCache::shared().waitForAsyncLoads();
        Step(dt);
        // Frames run without pause unless a request is open; then a short sleep gives the reply
        // real time to arrive.
        if (engine::HttpClient::shared().pendingRequestCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

}  // namespace apptest
