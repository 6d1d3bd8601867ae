/*
 * Prepares a scratch folder, runs a Java entry point against local servers inside this process,
 * and hands back what it printed. The folder must be made first, since both the servers and the
 * library take their data from its resource subfolder. A run then starts the servers, passes their
 * gate to the library through environment variables, sends the process's output descriptors into
 * files for the length of the Java call, and reads those files back. The library's log can
 * afterwards be searched for art it could not find.
 */
#include "JavaRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ChildProcess.h"
#include "JvmHarness.h"
#include "platform/JniHelper.h"

namespace javahost {

// An unreadable file and an empty one both give "", so a caller cannot tell them apart.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int CallDrive(const char* className, const std::vector<std::string>& args) {
    using engine::JniHelper;
    JNIEnv* env = JniHelper::getEnv();
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(args.size()), stringClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        jstring s = env->NewStringUTF(args[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // The array keeps the string alive; dropping the local reference here stops them piling up
        // with the argument count.
        env->DeleteLocalRef(s);
    }
    engine::JniMethodInfo t;
    int rc = -1;
    if (JniHelper::getStaticMethodInfo(t, className, "drive", "([Ljava/lang/String;)I")) {
        rc = t.env->CallStaticIntMethod(t.classID, t.methodID, array);
        // After a throw the returned int means nothing, so -1 replaces it, the same result as when
        // the method is not found.
        if (JniHelper::clearException(t.env)) rc = -1;
        t.env->DeleteLocalRef(t.classID);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(stringClass);
    return rc;
}

void JavaRun::MakeResources(const char* prefix) {
    std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp fills in the X's within the buffer itself. dir_ is set only after it succeeds, so
    // TearDown has nothing to remove if it fails.
    ASSERT_NE(::mkdtemp(&tmpl[0]), nullptr);
    dir_ = tmpl;
    res_ = dir_ + "/res";
    ASSERT_EQ(e2e::ChildProcess::run({"python3", std::string(SOURCE_ROOT_DIR) + "/tools/gen_static_data.py", res_},
                                     dir_ + "/gen.out", dir_ + "/gen.err", 300),
              0)
        << Slurp(dir_ + "/gen.err");
    std::error_code ec;
    // Copied after the generator has run, so where both supply a file of the same name, the art's
    // copy stays.
    std::filesystem::copy(ART_DIR, res_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    ASSERT_FALSE(ec) << "copying the placeholder art from " << ART_DIR << ": " << ec.message();
    std::filesystem::remove(res_ + "/.stamp", ec);
}

void JavaRun::TearDown() {
    // The variable's mere presence keeps the folder, even with an empty value.
    if (!dir_.empty() && std::getenv("E2E_KEEP_LOGS") == nullptr) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

JavaRun::Run JavaRun::RunDrive(const char* className, const std::vector<std::string>& serverArgs,
                               const std::vector<std::string>& driveArgs, const std::string& shots,
                               const std::string& gateAddress) {
    Run r;
    std::vector<std::string> args = {"--data-dir", res_};
    args.insert(args.end(), serverArgs.begin(), serverArgs.end());
    if (!servers_.start(args)) {
        ADD_FAILURE() << servers_.error();
        return r;
    }
    const std::string gate = std::to_string(servers_.gatePort());
    setenv("RAILWAY_GATE_HOST", (gateAddress.empty() ? "localhost:" + gate : gateAddress).c_str(), 1);
    setenv("RAILWAY_GATE_ADDRESS", (gateAddress.empty() ? "127.0.0.1:" + gate : gateAddress).c_str(), 1);
    // The app's private folder, where updates are kept.
    setenv("RAILWAY_WRITABLE_DIR", (dir_ + "/files").c_str(), 1);
    // The library finds its resources in the working folder, as in the app's.
    if (::chdir(res_.c_str()) != 0 || JvmHarness::vm() == nullptr) {
        ADD_FAILURE() << "no working folder or JVM";
        return r;
    }
    // The trace goes to the JVM's standard output and the library's log to
    // the standard error: into files for reading.
    const std::string trace = dir_ + "/trace.txt";
    const std::string log = dir_ + "/library.log";
    // Text still buffered from before the run would otherwise be written into the trace and log
    // files.
    fflush(stdout);
    fflush(stderr);
    const int saved = dup(1);
    const int savedErr = dup(2);
    FILE* out = std::fopen(trace.c_str(), "w");
    FILE* err = std::fopen(log.c_str(), "w");
    if (out == nullptr || err == nullptr) {
        if (out != nullptr) std::fclose(out);
        if (err != nullptr) std::fclose(err);
        close(saved);
        close(savedErr);
        return r;
    }
    // Redirected at descriptor level because the JVM writes to descriptors 1 and 2 itself, past
    // this process's stdio buffers.
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    std::vector<std::string> all = {"--lib", RAILWAY_LIBRARY, "--server-log", servers_.dir() + "/servers.log",
                                    "--shots", shots};
    all.insert(all.end(), driveArgs.begin(), driveArgs.end());
    r.rc = CallDrive(className, all);
    // Flushed while the descriptors still point at the files; after the restore, buffered output
    // would miss the capture.
    fflush(stdout);
    fflush(stderr);
    dup2(saved, 1);
    dup2(savedErr, 2);
    close(saved);
    close(savedErr);
    std::fclose(out);
    std::fclose(err);
    r.trace = Slurp(trace);
    r.log = Slurp(log);
    // Repeats the captured text on the real output; the "%s" keeps percent signs in it from being
    // read as formats.
    std::printf("%s", r.trace.c_str());
    std::fprintf(stderr, "%s", r.log.c_str());
    return r;
}

std::string MissingArt(const std::string& log) {
    static const std::regex kinds[] = {
        std::regex("frame '([^']*)' missing"),
        std::regex("TextureCache: cannot load '([^']*)'"),
        std::regex("LabelBMFont: font '([^']*)' missing"),
        std::regex("AniMgr: unknown animation (\\S+)"),
    };
    // Indexed together with kinds, so both lists must keep the same order.
    static const char* const names[] = {"frame ", "picture ", "font ", "animation "};
    // The set drops repeats and sorts: "frame 'b.png' missing" logged twice and "frame 'a.png'
    // missing" once give "frame a.png" and then "frame b.png".
    std::set<std::string> found;
    for (size_t k = 0; k < sizeof kinds / sizeof kinds[0]; ++k)
        for (auto it = std::sregex_iterator(log.begin(), log.end(), kinds[k]); it != std::sregex_iterator(); ++it)
            found.insert(names[k] + (*it)[1].str());
    std::string out;
    for (const std::string& line : found) out += line + "\n";
    return out;
}

}  // namespace javahost
