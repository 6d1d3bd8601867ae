// The main road as on the phone: a real JVM runs the host's driver, which
// loads the library, creates the surface, runs the frames and taps what
// shows, from the splash through the start button, the platform login and
// the consent dialog to the local login and game servers; a company's
// player then sends a train with two batches from the map to an arrival, a
// new player picks the home province by taps until the company is created
// and plays the forced tutorial.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "JvmHarness.h"
#include "JavaRun.h"
#include "LocalServers.h"
#include "platform/JniHelper.h"

// The JVM handles its own SIGSEGV. The library it loads carries a second
// copy of the engine's globals. No leak check at the exit: the leak
// checker's tracer cannot always stop the JVM's threads and now and then
// crashes on a loaded machine; the client's code is leak-checked by the
// other test programs.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:detect_odr_violation=0:detect_leaks=0";
}

#include "UnderTsan.h"

namespace {

// Where each step of a text list appears in the trace, in order; the first
// one missing or out of order is named.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& steps) {
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << step;
        at = found + step.size();
    }
}

struct Played {
    int rc = -1;
    std::string trace;
    std::string log;
    std::string dir;
};

// Generates the resources, starts the local servers and plays one road with
// the driver in this process's JVM.
class DriverRoad : public javahost::JavaRun {
protected:
    void SetUp() override { MakeResources("javahost"); }

    // gate: the gate's address the library is given ("" for the servers' own).
    Played play(const std::vector<std::string>& serverArgs, const std::vector<std::string>& driverArgs,
                const std::string& gateAddress = "") {
        Played p;
        p.dir = dir_;
        const Run r = RunDrive("com/pelmor/host/Driver", serverArgs, driverArgs, dir_ + "/shots", gateAddress);
        p.rc = r.rc;
        p.trace = r.trace;
        p.log = r.log;
        return p;
    }

    // The step pictures in order of their numbers.
    std::vector<std::string> shots() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_ + "/shots", ec)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

};

}  // namespace

// A company's player: the map, the station where a train stands, two
// batches of one city tapped aboard, the depart button, the city on the map,
// the departure the server took and the arrival's toast. Panels still in
// their stand-in form that show on the way are named by the driver, which
// then ends with 1; nothing else may fail.
TEST_F(DriverRoad, ACompanysPlayerSendsATrainWithTwoBatchesAndSeesItArrive) {
#ifdef UNDER_TSAN
    GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
    // An update announced by the login server, one file of it answered 404 once.
    Played p = play({"--leg-ms", "3000", "--update", "--content-faults", R"({"/ui/pos.plist": ["404"]})"},
                    {"--user", "veteran", "--key", "veteran-key", "--expect-update", "--time-limit", "240"});
    ExpectInOrder(p.trace, {"splash: logo, sky and train shown", "gate: answered", "start: tapped",
                            "platform login: answered with account veteran", "consent: agreed",
                            "update: 正在更新资源完成", "update: done, ", "1 of them 404 and fetched again",
                            "game: logged in", "map: ", "station: entered ",
                            "station: 2 batches to ", "station: tapping the depart button",
                            "route: planning; tapping the destination", "route: tapping the depart button",
                            "depart: the server took the start", "arrival: ", "火车已经到达"});
    EXPECT_EQ(p.trace.find("FAILED at"), std::string::npos);
    if (p.rc != 0) {
        EXPECT_NE(p.trace.find("FAILED: stand-in panels on the road: "), std::string::npos) << "rc " << p.rc;
    }
    const std::string log = servers_.log();
    const size_t start = log.find("<- CGStartTrainsReq TrainID=");
    ASSERT_NE(start, std::string::npos) << log;
    EXPECT_NE(log.find("LoadedGoodsIDList=[{'GoodsID': ", start), std::string::npos);
    EXPECT_NE(log.find("-> CGArrivalNotice", start), std::string::npos);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("conformance:"), std::string::npos) << log;
    std::vector<std::string> steps;
    for (const std::string& shot : shots())
        if (shot.find("-failed") == std::string::npos && shot.find("-least-form") == std::string::npos) {
            steps.push_back(shot.substr(3));
        }
    const std::vector<std::string> want = {"splash.png", "start.png", "consent.png", "update.png", "login.png",
                                           "map.png", "station.png", "route.png", "running.png", "arrival.png"};
    EXPECT_EQ(steps, want);
    // Every frame, picture, font and animation of the road is in the art.
    EXPECT_EQ(javahost::MissingArt(p.log), "");
}

// A new player picks the home province by taps until the company is created,
// then plays the forced tutorial by what its overlay shows (the dialogue's
// button, the ring's hole, what the arrow points at, the box's "是") until
// the server records every step and the rebuilt player's goods list is
// answered by the server.
TEST_F(DriverRoad, ANewPlayerPicksTheHomeProvinceAndPlaysTheTutorialByTaps) {
#ifdef UNDER_TSAN
    GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
    Played p = play({}, {"--size", "1280x720", "--user", "newbie", "--key", "newbie-key", "--province", "天津",
                         "--tutorial", "--time-limit", "240"});
    EXPECT_EQ(p.rc, 0) << servers_.log();
    std::vector<std::string> lines = {"surface 1280x720 created", "splash: logo, sky and train shown",
                                      "gate: answered", "start: tapped", "platform login: answered with account newbie",
                                      "consent: agreed", "update: nothing to fetch",
                                      "create: new player, the provinces shown", "create: tapping the card of 天津 at (",
                                      "create: \"从天津起家！\" shown", "create: tapping 确定 at (",
                                      "create: \"公司创建中……\" shown",
                                      "game: the company was created; the game data replaced the choice"};
    // Each step by what a player taps: the city the map centres, the first
    // figure, the ring over the depart button, the speed-up and its box, the
    // train list and the train standing where the second batch waits.
    const char* const taps[] = {"\"开始吧\"",        "\"下一步\"",       "\"station:天津\"",  "\"goods to 天津西\"",
                                "\"the ring's hole\"", "\"station:天津西\"", "\"the ring's hole\"", "\"the ring's hole\"",
                                "\"是\"",             "\"the ring's hole\"", "\"train cell 0\"",  "\"goods to 天津\"",
                                "\"the ring's hole\"", "\"station:天津\"",  "\"the ring's hole\"", "\"知道了！\""};
    for (int i = 0; i < 16; ++i)
        lines.push_back("tutorial: step " + std::to_string(i + 1) + " of 16 done by " + taps[i] + " at (");
    lines.insert(lines.end(), {"tutorial: all 16 steps done; the platform was told of the new role (onVxCreateRole|",
                               "tutorial: handed over; tapping \"station:", "tutorial: the server answered the goods list",
                               "REACHED: the road's 10 steps done"});
    ExpectInOrder(p.trace, lines);
    const std::string log = servers_.log();
    EXPECT_NE(log.find("gate request host=localhost:" + std::to_string(servers_.gatePort())), std::string::npos)
        << log;
    EXPECT_NE(log.find("<- CLResourceVerReq"), std::string::npos);
    // The province of the tapped card, asked for once; the new company's data follows.
    const size_t login = log.find("<- CGLoginToGameReq");
    ASSERT_NE(login, std::string::npos) << log;
    EXPECT_NE(log.find("ProvinceID=2", login), std::string::npos) << log;
    EXPECT_EQ(log.find("<- CGLoginToGameReq", login + 1), std::string::npos) << log;
    EXPECT_NE(log.find("-> CGStationListNotice", login), std::string::npos) << log;
    // The steps in order, then the server's own answer to the rebuilt player.
    std::vector<std::string> synced;
    for (int step = 1; step <= 16; ++step)
        synced.push_back("forced guide step " + std::to_string(step) + " synced (" + std::to_string(step) + " of 16)");
    synced.insert(synced.end(), {"tutorial passed", "<- CGGoodsListReq", "-> CGGoodsListRes RefreshStatus=1"});
    ExpectInOrder(log, synced);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("conformance:"), std::string::npos) << log;
    EXPECT_EQ(javahost::MissingArt(p.log), "");
    std::vector<std::string> want = {"01-splash.png",          "02-start.png",  "03-consent.png",
                                     "04-update.png",          "05-create-cards.png", "06-create-confirm.png",
                                     "07-create-creating.png", "08-company.png"};
    char name[32];
    for (int step = 1; step <= 15; ++step) {
        std::snprintf(name, sizeof name, "%02d-tutorial-%02d.png", 8 + step, step);
        want.push_back(name);
    }
    want.insert(want.end(), {"24-tutorial.png", "25-handed-over.png"});
    EXPECT_EQ(shots(), want);
}

// Roads that cannot be done end non-zero at their step, naming the text the
// client showed.
struct Refusal {
    const char* name;
    std::vector<std::string> serverArgs;
    std::vector<std::string> driverArgs;
    bool gateDown;
    const char* step;
    const char* text;
};

class DriverRefusal : public DriverRoad, public ::testing::WithParamInterface<Refusal> {};

// A loopback address nothing listens on.
std::string ClosedAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return "127.0.0.1:1";
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    std::string out = "127.0.0.1:1";
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        out = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }
    ::close(fd);
    return out;
}

TEST_P(DriverRefusal, EndsAtItsStepWithTheClientsText) {
#ifdef UNDER_TSAN
    GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
    const Refusal& c = GetParam();
    std::vector<std::string> args = {"--user", "veteran", "--time-limit", "120"};
    args.insert(args.end(), c.driverArgs.begin(), c.driverArgs.end());
    Played p = play(c.serverArgs, args, c.gateDown ? ClosedAddress() : "");
    EXPECT_EQ(p.rc, 1);
    EXPECT_NE(p.trace.find(std::string("FAILED at step ") + c.step + ": "), std::string::npos) << p.trace;
    EXPECT_NE(p.trace.find(c.text), std::string::npos) << p.trace;
    EXPECT_EQ(p.trace.find("REACHED"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Road, DriverRefusal,
    ::testing::Values(
        Refusal{"GateDown", {}, {"--key", "veteran-key"}, true, "start", "服务器连接失败！请检查网络。"},
        Refusal{"BuildBelowTheMinimum", {"--min-build", "5"}, {"--key", "veteran-key", "--build", "1"}, false,
                "update", "非常抱歉，游戏版本已过期，无法进入游戏！请更新游戏版本！"},
        Refusal{"WrongKey", {}, {"--key", "not-the-key"}, false, "update", "登录失败，请稍候再试！"},
        Refusal{"StartRefused", {"--refuse-starts"}, {"--key", "veteran-key", "--time-limit", "120"}, false,
                "running", "the server refused the start: -> CGStartTrainsRes TrainID="},
        // The game server goes down once the player is on the map: the
        // countdown to the reconnections shows, and they fail.
        Refusal{"GameServerDown", {"--stop-game-on", "CGGoodsListReq"}, {"--key", "veteran-key"}, false, "station",
                "connection: \"网络异常，将于"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
