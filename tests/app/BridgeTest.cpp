// The bridge to the Java host in a real JVM: the fifteen calls into Java at
// their descriptors, the exports the host calls, the library's exported
// names, the retry flag, the launch and the renderer's re-creation path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "AppTestKit.h"
#include "ChildProcess.h"
#include "app/AppDelegate.h"
#include "app/JniTavi.h"
#include "app/Main.h"
#include "app/MyGate.h"
#include "app/MyIapDelegate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "platform/Application.h"
#include "platform/JniHelper.h"
#include "scene/Director.h"
#include "scene/GraphicsContext.h"
#include "scene/NotificationCenter.h"
#include "scene/Scene.h"
#include "data/SocketLogin.h"
#include "util/ScreenGlobals.h"

using engine::JniHelper;

namespace {

// Reads the whole file as raw bytes in chunks of up to 4096. A file that cannot be opened gives
// the same empty string as an empty file, so callers check for an empty result.
std::string readAll(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Runs a program and returns its standard output.
std::string output(const std::vector<std::string>& args) {
    // mkstemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/app-out-XXXXXX";
    const int fd = ::mkstemp(tmpl);
    // Only the unique name is wanted. The descriptor is closed at once and the path is handed to
    // the child process.
    if (fd >= 0) ::close(fd);
    const int rc = e2e::ChildProcess::run(args, tmpl, "/dev/null", 60);
    // A non-zero exit code gives an empty string even if something was printed. The tests that use
    // this assert that the text is not empty before they parse it.
    std::string out = rc == 0 ? readAll(tmpl) : "";
    std::remove(tmpl);
    return out;
}

// Runs each test against the one host class, whose static fields outlive a test. The host's
// answers are switched off for the test and back on afterwards, so a test that wants them turns
// them on itself.
class BridgeTest : public ::testing::Test {
protected:
    // REQUIRE_HOST returns from SetUp when it skips or fails, so the calls below it run only with
    // a JVM. GoogleTest still runs TearDown after a skip, which is why that checks IsSkipped
    // first.
    void SetUp() override {
        REQUIRE_HOST();
        apptest::CallHost("reset");
        apptest::SetHostBool("answers", false);
    }
    void TearDown() override {
        if (IsSkipped()) return;  // no host to reset
        apptest::SetHostBool("answers", true);
        apptest::SetHostBool("consentGiven", false);
        apptest::CallHost("reset");
    }
};

// Calls a static native of the host class with arguments.
template <class... Args>
void callNative(const char* name, const char* signature, Args... args) {
    // ASSERT_TRUE returns from this helper only; the calling test goes on after a failed lookup,
    // with the failure recorded.
    engine::JniMethodInfo t;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(t, "com/pelmor/JniTavi", name, signature));
    // The arguments pass through C varargs, where nothing converts them to the descriptor's types.
    // The caller must pass the exact width, such as a jlong for J; a plain int there would be read
    // wrongly.
    t.env->CallStaticVoidMethod(t.classID, t.methodID, args...);
    EXPECT_FALSE(JniHelper::clearException(t.env));
    // This is native code that was not called from Java, so no return to Java frees the local
    // class reference; it is deleted by hand.
    t.env->DeleteLocalRef(t.classID);
}

// Builds the Java string from UTF-16 units with an explicit length. NewStringUTF would expect
// modified UTF-8, which has no 4-byte form for an emoji. The caller gets a local reference and
// deletes it.
jstring utf16(const std::u16string& text) {
    JNIEnv* env = JniHelper::getEnv();
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

}  // namespace

TEST_F(BridgeTest, EachCallReachesTheHostWithItsValuesAndLogLine) {
    struct Case {
        std::function<void()> call;
        std::string recorded;
        std::string logLine;
    };
    // Both start as the opposite of the expected answer, so the checks after the loop pass only if
    // the host's result was really assigned.
    bool forbidden = false, allowed = true;
    // The large numbers show a lost width: 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, and 4294967296 is 2^32, which becomes 0 when cut to 32 bits. The -1 values show that
    // the sign survives.
    const Case cases[] = {
        {[] { JniTavi_OpenMsgBox("测试", -1); }, "OpenMsgBox|测试#6|-1", "xxxx JniTavi_OpenMsgBox:测试  -1"},
        {[] { JniTavi_OpenTavi(1); }, "OpenTavi|1", "xxxx JniTavi_OpenTavi:1"},
        {[] { JniTavi_OpenTaviCenter(); }, "OpenTaviCenter", "xxxx JniTavi_OpenTaviCenter"},
        {[] { JniTavi_SetHaveLogin(true); }, "SetHaveLogin|true", "xxxx JniTavi_SetHaveLogin"},
        {[] { JniTavi_AgreeZCXY(); }, "AgreeZCXY", "xxxx JniTavi_AgreeZCXY"},
        {[] { JniTavi_Logout(); }, "Logout", "xxxx JniTavi_Logout"},
        {[] { JniTavi_GetUserInfo("", 0); }, "GetUserInfo|#0|0", "xxxx JniTavi_GetUserInfo:  0"},
        {[] { JniTavi_Buy("56baoshi", 9007199254740993LL); }, "Buy|56baoshi#8|9007199254740993",
         "xxxx JniTavi_Buy:56baoshi  9007199254740993"},
        {[] { JniTavi_GetVersionInfo(); }, "GetVersionInfo", "xxxx JniTavi_GetVersionInfo"},
        {[] { JniTavi_onVxCreateRole(70001); }, "onVxCreateRole|70001", "xxxx JniTavi_onVxCreateRole:70001"},
        {[] { JniTavi_onVxEnterServer(70001, 12, 300); }, "onVxEnterServer|70001|12|300",
         "xxxx JniTavi_onVxEnterServer:70001, 12, 300"},
        {[] { JniTavi_onVxLevelUp(70001, 13, -1); }, "onVxLevelUp|70001|13|-1",
         "xxxx JniTavi_onVxLevelUp:70001, 13, -1"},
        {[] { JniTavi_OpenUrl("http://x/论坛", 0); }, "OpenUrl|http://x/论坛#15|0", "xxxx JniTavi_OpenUrl"},
        {[] { JniTavi_OptLocalPush(1, 4294967296LL, "火车到站"); }, "OptLocalPush|1|4294967296|火车到站#12",
         "xxxx JniTavi_OptLocalPush flag=1"},
        {[&] { forbidden = JniTavi_CheckForbidden("禁词"); }, "CheckForbidden|禁词#6", "xxxx JniTavi_CheckForbidden"},
        {[&] { allowed = JniTavi_CheckForbidden("好"); }, "CheckForbidden|好#3", "xxxx JniTavi_CheckForbidden"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, since some rows share a log line: both CheckForbidden rows
        // expect the same one.
        engine::LogCapture logs;
        c.call();
        EXPECT_EQ(apptest::TakeCalls(), std::vector<std::string>{c.recorded});
        EXPECT_TRUE(logs.contains(c.logLine)) << c.logLine;
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck()) << c.recorded;
    }
    EXPECT_TRUE(forbidden) << "the host's answer comes back";
    EXPECT_FALSE(allowed);
}

// Compares the compiled class with the descriptors the native side looks up. Text goes into Java
// as a byte array, [B, while the natives the host calls take java.lang.String; J marks the 64-bit
// values.
TEST_F(BridgeTest, TheHostClassHasTheMethodsAtTheirDescriptors) {
    const std::string listing = output({JAVAP_EXECUTABLE, "-s", "-classpath", JAVA_TEST_CLASS_PATH, "com.pelmor.JniTavi"});
    ASSERT_FALSE(listing.empty());
    // "  public static void OpenMsgBox(byte[], int);" then "    descriptor: ([BI)V"
    std::map<std::string, std::string> descriptors;
    // javap prints a member on one line and its descriptor on the next, so the loop remembers the
    // last static method name until its descriptor arrives.
    std::istringstream in(listing);
    std::string line, method;
    while (std::getline(in, line)) {
        const size_t paren = line.find('(');
        if (line.find("descriptor:") != std::string::npos) {
            // Skips the colon and the blank after it, so "descriptor: ([BI)V" is stored as
            // "([BI)V".
            if (!method.empty()) descriptors[method] = line.substr(line.find(':') + 2);
            // Forgetting the name keeps the descriptor of a following field or instance method
            // from replacing this method's entry.
            method.clear();
        } else if (paren != std::string::npos && line.find("static") != std::string::npos) {
            // Searches backwards from the parenthesis, so blanks between the parameters do not
            // matter: "public static void OpenMsgBox(byte[], int);" gives OpenMsgBox.
            const size_t space = line.rfind(' ', paren);
            method = line.substr(space + 1, paren - space - 1);
        }
    }
    const std::map<std::string, std::string> want = {
        {"OpenMsgBox", "([BI)V"},        {"OpenTavi", "(I)V"},           {"OpenTaviCenter", "()V"},
        {"SetHaveLogin", "(Z)V"},        {"AgreeZCXY", "()V"},           {"Logout", "()V"},
        {"GetUserInfo", "([BI)V"},       {"Buy", "([BJ)V"},              {"GetVersionInfo", "()V"},
        {"onVxCreateRole", "(I)V"},      {"onVxEnterServer", "(III)V"},  {"onVxLevelUp", "(III)V"},
        {"OpenUrl", "([BI)V"},           {"OptLocalPush", "(IJ[B)V"},    {"CheckForbidden", "([B)Z"},
        {"LoginSuccess", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"LoginFail", "()V"},            {"ReTry", "()V"},               {"Exit", "()V"},
        {"OpenUpdateUrl", "()V"},
        {"PutTaviUserInfo", "(ILjava/lang/String;Ljava/lang/String;IIILjava/lang/String;Z)V"},
        {"BuyProductResult", "(JZ)V"},   {"SetVersionInfo", "(Ljava/lang/String;Ljava/lang/String;Z)V"},
    };
    // operator[] yields an empty string for a method the class lacks, so that fails as a mismatch.
    // Further methods in the class are not checked.
    for (const auto& w : want) EXPECT_EQ(descriptors[w.first], w.second) << w.first;
}

TEST_F(BridgeTest, TheLibraryExportsExactlyTheLoadHookAndTheNatives) {
    const std::string listing = output({"nm", "-D", "--defined-only", RAILWAY_LIBRARY});
    ASSERT_FALSE(listing.empty());
    std::set<std::string> names;
    // nm prints an address, a kind letter and a name for each defined symbol, so three reads split
    // by white space take one line.
    std::istringstream in(listing);
    std::string address, kind, name;
    while (in >> address >> kind >> name) names.insert(name);
    const std::set<std::string> want = {
        "JNI_OnLoad",
        "Java_com_pelmor_JniTavi_LoginSuccess",
        "Java_com_pelmor_JniTavi_LoginFail",
        "Java_com_pelmor_JniTavi_ReTry",
        "Java_com_pelmor_JniTavi_Exit",
        "Java_com_pelmor_JniTavi_OpenUpdateUrl",
        "Java_com_pelmor_JniTavi_PutTaviUserInfo",
        "Java_com_pelmor_JniTavi_BuyProductResult",
        "Java_com_pelmor_JniTavi_SetVersionInfo",
        "Java_com_pelmor_host_Renderer_nativeInit",
        "Java_com_pelmor_host_Renderer_nativeRender",
        "Java_com_pelmor_host_Renderer_nativeTouch",
        "Java_com_pelmor_host_Renderer_nativeInsertText",
        "Java_com_pelmor_host_Renderer_nativeOnPause",
        "Java_com_pelmor_host_Renderer_nativeOnResume",
        "Java_com_pelmor_host_Renderer_nativeWaitsOffThread",
        "Java_com_pelmor_host_Renderer_nativeScreenshot",
        "Java_com_pelmor_host_Renderer_nativeFind",
        "Java_com_pelmor_host_Renderer_nativeQuery",
    };
    // The sets must be equal in both directions: a native that lost its export fails, and so does
    // any other symbol that becomes visible. A new native has to be added to the list above.
    EXPECT_EQ(names, want);
}

TEST_F(BridgeTest, PlatformUserInfoArrivesAsRealUtf8) {
    // Creating the player also creates the head-info cache that the export writes to. The host's
    // answers are off in this fixture, so only the call below fills it.
    g_pGamePlayer = new GamePlayer();
    jstring name = utf16(u"列车🚄");
    jstring avatar = utf16(u"http://a/1.png");
    jstring distance = utf16(u"3.5km");
    callNative("PutTaviUserInfo", "(ILjava/lang/String;Ljava/lang/String;IIILjava/lang/String;Z)V", 7, name, avatar,
               12, 1, 5, distance, JNI_TRUE);
    for (jstring s : {name, avatar, distance}) JniHelper::getEnv()->DeleteLocalRef(s);
    const TaviUserInfo_t* put = g_pGamePlayer->GetPhiMgr()->GetSelfMui();
    ASSERT_NE(put, nullptr) << "the own info is kept";
    // The emoji is U+1F684, held in Java as the pair D83D DE84. Modified UTF-8 would encode each
    // half in three bytes, ED A0 BD ED BA 84; the expected result is the four bytes F0 9F 9A 84.
    EXPECT_EQ(put->name, "\xE5\x88\x97\xE8\xBD\xA6\xF0\x9F\x9A\x84") << "the emoji as 4 bytes";
    EXPECT_EQ(put->avatarUrl, "http://a/1.png");
    EXPECT_EQ(put->level, 12);
    EXPECT_EQ(put->gender, 1);
    EXPECT_EQ(put->third, 5);
    EXPECT_EQ(put->distance, "3.5km");
    delete g_pGamePlayer;
    g_pGamePlayer = nullptr;

    // Without the head-info cache the export does nothing.
    jstring again = utf16(u"x");
    callNative("PutTaviUserInfo", "(ILjava/lang/String;Ljava/lang/String;IIILjava/lang/String;Z)V", 8, again, again,
               0, 0, 0, again, JNI_FALSE);
    JniHelper::getEnv()->DeleteLocalRef(again);
}

TEST_F(BridgeTest, TheHostNamesTheOwnAccountAsAPhonesPlatformDoes) {
    struct Case {
        const char* userName;  // null: the host's default, the account id
        const char* want;
    };
    // The null case has to come first: userName is a static field of the host, and the second case
    // sets it without any reset in between.
    const Case cases[] = {{nullptr, "veteran"}, {"铁路大亨", "铁路大亨"}};
    apptest::SetHostBool("answers", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        apptest::SetHostString("uid", "veteran");
        if (c.userName != nullptr) apptest::SetHostString("userName", c.userName);
        (void)apptest::TakeCalls();
        g_pGamePlayer = new GamePlayer();  // its head-info cache asks for the own info
        EXPECT_EQ(apptest::CallsOf("GetUserInfo"), std::vector<std::string>{"GetUserInfo|#0|0"});
        // The host records the request at once but only queues its answer, so the own info stays
        // null until RunPending delivers it.
        EXPECT_EQ(g_pGamePlayer->GetPhiMgr()->GetSelfMui(), nullptr) << "answered before the next frame";
        apptest::RunPending();
        const TaviUserInfo_t* own = g_pGamePlayer->GetPhiMgr()->GetSelfMui();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->name, c.want);
        EXPECT_EQ(own->avatarUrl, "");
        // Each case needs a new player, because the null check above holds only for a cache that
        // has not been answered yet.
        delete g_pGamePlayer;
        g_pGamePlayer = nullptr;
    }
    // Puts the static field back to null, so later tests see the host's default name again.
    apptest::SetHostNull("userName");
}

TEST_F(BridgeTest, PurchaseResultsKeepTheirSixtyFourBitOrder) {
    MyIapDelegate::Purge();
    // 1099511627776 is 2^40, so an order number cut to 32 bits would arrive as 5. The -2 below
    // checks that a negative number keeps its sign.
    callNative("BuyProductResult", "(JZ)V", static_cast<jlong>(1099511627776LL + 5), JNI_TRUE);
    callNative("BuyProductResult", "(JZ)V", static_cast<jlong>(-2), JNI_FALSE);
    // No player to report them to yet: both are kept, in order.
    const std::vector<std::pair<int64_t, bool>> kept{{1099511627781LL, true}, {-2, false}};
    EXPECT_EQ(MyIapDelegate::shared()->GetKeptResults(), kept);
    // Drops the two kept results so that they are not carried into another test.
    MyIapDelegate::Purge();
}

// Flag 1 opens a new login connection, flag 2 asks the gate once, and 0 and 7 do neither. Each
// case raises ReTry through the host class, the way the real host does.
TEST_F(BridgeTest, RetryFollowsTheFlag) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    Preloader* preloader = Preloader::create();
    preloader->setVisible(false);
    scene->addChild(preloader);
    Main* main = Main::create();
    scene->addChild(main, 100);
    // Port 1 on the loopback address keeps the gate and login attempts on this machine; the test
    // counts attempts and needs no answer.
    MyGate::SetGateHosts("127.0.0.1:1", "127.0.0.1:1");
    MyGate::Shared()->SetLoginServer("127.0.0.1", 1);

    struct Case {
        int flag;
        bool newLogin;
        int gateRequests;
    };
    for (const Case c : {Case{0, false, 0}, Case{1, true, 0}, Case{2, false, 1}, Case{7, false, 0}}) {
        JniTavi_SetReTryFlag(c.flag);
        SocketLogin* before = main->GetSocketLogin();
        // The attempt count grows over the whole loop, so each case compares the difference and
        // not the total.
        const int attempts = MyGate::Shared()->GetAttemptCount();
        engine::LogCapture logs;
        ASSERT_TRUE(apptest::CallHost("ReTry"));
        EXPECT_TRUE(logs.contains("xxxx java2Cxx ReReTry"));
        // Counts as a new login only if the pointer changed and is not null; a login that was
        // merely dropped gives false.
        EXPECT_EQ(main->GetSocketLogin() != before && main->GetSocketLogin() != nullptr, c.newLogin) << c.flag;
        EXPECT_EQ(MyGate::Shared()->GetAttemptCount() - attempts, c.gateRequests) << c.flag;
    }
    // The login is dropped while main's scene is still running, and then the director, the gate
    // and the flag are put back. They are shared by the whole program and would otherwise reach
    // the next test.
    main->SetSocketLogin(nullptr);
    engine::Director::shared().reset();
    MyGate::Purge();
    JniTavi_SetReTryFlag(0);
}

// Uses no host fixture, so it resets the shared objects itself. The reload counts checked below
// are exact only from that clean start.
TEST(Launch, TheFirstSurfaceLaunchesASecondOnlyReloads) {
    engine::Director::shared().reset();
    engine::GraphicsContext::shared().reset();
    engine::NotificationCenter::shared().reset();
    AppRendererInit(1280, 720);
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    engine::Director& director = engine::Director::shared();
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 33);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.getOpenGLView().getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(director.getWinSize().width, SCR_W);
    EXPECT_FLOAT_EQ(director.getWinSize().height, SCR_H);
    EXPECT_NE(g_pPreloader, nullptr) << "the start-up scene runs";
    Preloader* first = g_pPreloader;

    // The same call again stands for a surface that was lost and made anew. It must keep the
    // delegate and the scene, and reload textures, shaders and default state exactly once.
    AppRendererInit(1280, 720);
    EXPECT_EQ(engine::Application::getInstance(), app) << "no second delegate";
    EXPECT_EQ(g_pPreloader, first) << "no game code on re-creation";
    const engine::GraphicsContext& gl = engine::GraphicsContext::shared();
    EXPECT_EQ(gl.textureReloads(), 1);
    EXPECT_EQ(gl.shaderReloads(), 1);
    EXPECT_EQ(gl.stateCacheInvalidations(), 1);
    EXPECT_EQ(gl.defaultRestores(), 1);
    EXPECT_TRUE(engine::NotificationCenter::shared().wasPosted("event_come_to_foreground"));
    engine::Director::shared().reset();
    SetScreenGlobals(960, 640);
}

TEST_F(BridgeTest, BackgroundAndForeground) {
    engine::Director::shared().reset();
    AppRendererInit(960, 640);
    // Discards what the launch itself recorded, so the count below covers only the move to the
    // background.
    apptest::TakeCalls();
    engine::Application::getInstance()->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::shared().isAnimating());
    // The 37 come-back reminders (no player: no train reminders), then the commit.
    const std::vector<std::string> pushes = apptest::TakeCalls();
    // 37 reminders and one commit make 38. The calls before the last use flag 1 at the front of
    // the list, and flag 10 closes it.
    ASSERT_EQ(pushes.size(), 38u);
    EXPECT_EQ(pushes.front().substr(0, 15), "OptLocalPush|1|");
    EXPECT_EQ(pushes.back(), "OptLocalPush|10|0|NONE#4");
    engine::Application::getInstance()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::shared().isAnimating());
    EXPECT_EQ(apptest::TakeCalls(), std::vector<std::string>{"OptLocalPush|100|0|NONE#4"});
    engine::Director::shared().reset();
}
