// The whole start-up as on the phone: a real JVM runs the host's driver,
// which loads the library, creates the surface, runs the frames and taps
// what shows, from the splash through the start button, the platform login
// and the consent dialog to the local login and game servers, where a new
// player picks the home province by taps until the company is created.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "JvmHarness.h"
#include "LocalServers.h"
#include "platform/JniHelper.h"

// The JVM handles its own SIGSEGV; its allocations are not ours. The library
// it loads carries a second copy of the engine's globals.
extern "C" const char* __asan_default_options() { return "allow_user_segv_handler=1:detect_odr_violation=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

#if defined(__SANITIZE_THREAD__)
#define UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UNDER_TSAN 1
#endif
#endif

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Driver.drive(args) in this JVM; its exit code, or -1.
int drive(const std::vector<std::string>& args) {
    using engine::JniHelper;
    JNIEnv* env = JniHelper::getEnv();
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(args.size()), stringClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        jstring s = env->NewStringUTF(args[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    engine::JniMethodInfo t;
    int rc = -1;
    if (JniHelper::getStaticMethodInfo(t, "com/pelmor/host/Driver", "drive", "([Ljava/lang/String;)I")) {
        rc = t.env->CallStaticIntMethod(t.classID, t.methodID, array);
        if (JniHelper::clearException(t.env)) rc = -1;
        t.env->DeleteLocalRef(t.classID);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(stringClass);
    return rc;
}

}  // namespace

TEST(Driver, TheGameStartsFromTheJavaHostUpToANewPlayersCompany) {
#ifdef UNDER_TSAN
    GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
    char tmpl[] = "/tmp/javahost-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string res = dir + "/res";
    ASSERT_EQ(e2e::ChildProcess::run({"python3", std::string(SOURCE_ROOT_DIR) + "/tools/gen_static_data.py", res},
                                     dir + "/gen.out", dir + "/gen.err", 120),
              0)
        << readFile(dir + "/gen.err");
    ASSERT_EQ(e2e::ChildProcess::run({ART_TOOL, res}, dir + "/art.out", dir + "/art.err", 120), 0)
        << readFile(dir + "/art.err");

    e2e::LocalServers servers;
    ASSERT_TRUE(servers.start({"--data-dir", res})) << servers.error();
    const std::string gate = std::to_string(servers.gatePort());
    setenv("RAILWAY_GATE_HOST", ("localhost:" + gate).c_str(), 1);
    setenv("RAILWAY_GATE_ADDRESS", ("127.0.0.1:" + gate).c_str(), 1);
    // The library finds its resources in the working folder, as in the app's.
    ASSERT_EQ(::chdir(res.c_str()), 0);

    ASSERT_NE(JvmHarness::vm(), nullptr);
    // The trace goes to the JVM's standard output: into a file for reading.
    const std::string trace = dir + "/trace.txt";
    fflush(stdout);
    const int saved = dup(1);
    FILE* out = std::fopen(trace.c_str(), "w");
    ASSERT_NE(out, nullptr);
    dup2(fileno(out), 1);
    const int rc = drive({"--lib", RAILWAY_LIBRARY, "--size", "1280x720", "--user", "newbie", "--key", "newbie-key",
                          "--province", "天津", "--until-log", servers.dir() + "/servers.log",
                          "CGLoginToGameRes ErrorCode=0", "--time-limit", "60", "--shots", dir + "/shots"});
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(out);
    const std::string text = readFile(trace);
    std::printf("%s", text.c_str());

    EXPECT_EQ(rc, 0) << servers.log();
    for (const char* step : {"surface 1280x720 created", "splash: logo, sky and train shown",
                             "start: the gate answered; start button shown", "start: tapped",
                             "platform login: opened; the host answers with account newbie",
                             "consent: \"隐私政策及用户协议\" shown", "consent: agreed", "hand-over: the game logs in",
                             "create: new player, the provinces shown; tapping the card of 天津 at (",
                             "create: \"从天津起家！\" shown; tapping 确定 at (", "create: \"公司创建中……\" shown",
                             "game: the company was created; the game data replaced the choice",
                             "REACHED: CGLoginToGameRes ErrorCode=0"}) {
        EXPECT_NE(text.find(step), std::string::npos) << step;
    }
    const std::string log = servers.log();
    EXPECT_NE(log.find("gate request host=localhost:" + gate), std::string::npos) << log;
    EXPECT_NE(log.find("<- CLResourceVerReq"), std::string::npos);
    // The province of the tapped card, asked for once; the new company's data follows.
    const size_t login = log.find("<- CGLoginToGameReq");
    ASSERT_NE(login, std::string::npos) << log;
    EXPECT_NE(log.find("ProvinceID=2", login), std::string::npos) << log;
    EXPECT_EQ(log.find("<- CGLoginToGameReq", login + 1), std::string::npos) << log;
    EXPECT_NE(log.find("-> CGStationListNotice", login), std::string::npos) << log;
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    for (const char* shot : {"01_splash.png", "02_start.png", "03_consent.png", "04_create_cards.png",
                             "05_create_confirm.png", "06_create_creating.png", "07_reached.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + "/shots/" + shot)) << shot;
    }
    if (std::getenv("E2E_KEEP_LOGS") == nullptr) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
