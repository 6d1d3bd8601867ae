// The tour of every screen as on the phone: a real JVM runs the host's tour,
// which logs in as the main road does, enters the home station and opens
// each feature screen by the control a player taps, takes its picture,
// plays its main action and closes it again; a low-level player finds his
// locked menu buttons locked. Faults planted in the HUD, the game server and
// the UI root end the tour at the stop they break.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "JvmHarness.h"
#include "JavaRun.h"
#include "LocalServers.h"
#include "platform/JniHelper.h"
#include "ui/AllPanels.h"
#include "ui/LeastPanel.h"

#if defined(__SANITIZE_THREAD__)
#define TOUR_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOUR_UNDER_TSAN 1
#endif
#endif

namespace {

// Whether each panel class of the UI root is still a stand-in, as built.
const std::map<std::string, bool>& StandInClasses() {
    static const std::map<std::string, bool> all = {
#define FIXED(Class, Getter) {#Class, std::is_base_of<LeastForm, Class>::value},
#define ROW(Class, Getter, ...) {#Class, std::is_base_of<LeastForm, Class>::value},
#define HAND(Class, Getter, ...) {#Class, std::is_base_of<LeastForm, Class>::value},
#include "ui/MainPanelPanels.def"
    };
    return all;
}

struct Toured {
    int rc = -1;
    std::string trace;
    std::string log;  // the library's
    std::string shots;
};

class TourRun : public javahost::JavaRun {
protected:
    void SetUp() override {
#ifdef TOUR_UNDER_TSAN
        GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
        MakeResources("tour");
    }
    void TearDown() override {
        unsetenv("RAILWAY_PLANT_KEEP_MASK");
        JavaRun::TearDown();
    }

    Toured tour(const std::vector<std::string>& serverArgs, const std::vector<std::string>& tourArgs) {
        Toured t;
        t.shots = dir_ + "/shots";
        // Today's ladder match and the alliance screens are on the tour: the
        // game server's day is never the ladder's rest day, and its clock
        // skips the alliance settlement windows.
        std::vector<std::string> servers = {"--leg-ms", "3000", "--match-day", "--clear-of-settlements"};
        servers.insert(servers.end(), serverArgs.begin(), serverArgs.end());
        std::vector<std::string> args = {"--time-limit", "200"};
        args.insert(args.end(), tourArgs.begin(), tourArgs.end());
        const Run r = RunDrive("com/pelmor/host/Tour", servers, args, t.shots);
        t.rc = r.rc;
        t.trace = r.trace;
        t.log = r.log;
        return t;
    }

    // The pictures of the stops, without those of a failure.
    std::vector<std::string> pictures(const std::string& folder) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename();
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png" && name.find("-failed") == std::string::npos)
                out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The server log lines that refuse or flag what the client sent.
    std::vector<std::string> flagged() const {
        std::vector<std::string> out;
        std::istringstream in(servers_.log());
        for (std::string line; std::getline(in, line);)
            if (line.find("refused") != std::string::npos || line.find("conformance:") != std::string::npos ||
                line.find("unhandled request") != std::string::npos)
                out.push_back(line);
        return out;
    }

};

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

// The main actions of the driver depot, the station management and the
// quests as the game server logged them, for the stops of a run: the
// request with what the screen chose and the answer that took it.
struct ActionLog {
    const char* stop;
    std::vector<const char*> lines;   // patterns, in the log's order
};

const ActionLog kActionLogs[] = {
    {"driver-depot-driver-on-duty",
     {R"(<- CGCapSetWorkReq CaptainID=1 IsWork=1)", R"(-> CGTokenChangeNotice )", R"(-> CGCapSetWorkRes Res=0)"}},
    {"station-passenger-flow-closed",
     {R"(<- CGSetStationComeReq StationID=\d+ IsOpenCome=0)", R"(-> CGSetStationComeRes Res=0)",
      R"(<- CGSetStationComeReq StationID=\d+ IsOpenCome=1)", R"(-> CGSetStationComeRes Res=0)"}},
    {"station-upgraded", {R"(<- CGStationUpgradeReq StationID=\d+)", R"(-> CGStationUpgradeRes Res=0)"}},
    {"daily-quest-claimed",
     {R"(<- CGMissionCompleteReq MissionTypeID=1002)", R"(-> CGMissionCompleteRes Res=0)",
      R"(-> CGAwardGettedNotice )", R"(-> CGMissionNotice MissionTypeID=1002 Progress=[0-9.]+ State=3)"}},
    {"main-quest-claimed",
     {R"(<- CGMissionCompleteReq MissionTypeID=102)", R"(-> CGMissionCompleteRes Res=0)",
      R"(-> CGAwardGettedNotice )", R"(-> CGMissionNotice MissionTypeID=102 Progress=[0-9.]+ State=3)"}},
};

// The first pattern not found in the log after the one before it, or "".
std::string MissingInOrder(const std::string& log, const std::vector<const char*>& patterns) {
    std::smatch m;
    std::string rest = log;
    for (const char* p : patterns) {
        if (!std::regex_search(rest, m, std::regex(p))) return p;
        rest = m.suffix();
    }
    return "";
}

}  // namespace

// What the tour calls real is real, what it calls a stand-in is one, and
// a tour ends 0 exactly when it met no stand-in.
static void ExpectTrueToTheBuild(const Toured& t) {
    const std::vector<std::string> real = Matches(t.trace, R"(tour: [a-z0-9-]+: ([A-Za-z]+) shows)");
    const std::vector<std::string> standIns = Matches(t.trace, R"(STAND-IN ([A-Za-z]+) shown)");
    const std::vector<std::string> onTheWay = Matches(t.trace, R"(LEAST FORM on the road: ([A-Za-z]+) )");
    for (const std::string& panel : real) {
        auto it = StandInClasses().find(panel);
        if (it != StandInClasses().end()) {
            EXPECT_FALSE(it->second) << panel << " is a stand-in";
        }
    }
    for (const std::string& panel : standIns) {
        auto it = StandInClasses().find(panel);
        ASSERT_NE(it, StandInClasses().end()) << panel;
        EXPECT_TRUE(it->second) << panel << " is built, not a stand-in";
    }
    if (standIns.empty() && onTheWay.empty()) {
        EXPECT_EQ(t.rc, 0);
        EXPECT_NE(t.trace.find("REACHED: the tour's "), std::string::npos);
    } else {
        EXPECT_EQ(t.rc, 1);
        EXPECT_NE(t.trace.find("FAILED: stand-in screens on the tour: "), std::string::npos);
    }
}

// The veteran's tour, in five runs of the table: every stop reached, every
// real screen shown with its picture and closed again, the stand-ins named
// and only those, nothing the client sent refused, and the stack and the
// mask empty at the end.
class TourPart : public TourRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(TourPart, TheVeteranReachesEveryScreenAndClosesItAgain) {
    Toured t = tour({}, {"--user", "veteran", "--key", "veteran-key", "--part", GetParam()});
    EXPECT_EQ(t.trace.find("FAILED at"), std::string::npos);
    EXPECT_NE(t.trace.find("station: "), std::string::npos);
    const std::vector<std::string> real = Matches(t.trace, R"(tour: [a-z0-9-]+: ([A-Za-z]+) shows)");
    EXPECT_FALSE(real.empty()) << t.trace;
    ExpectTrueToTheBuild(t);
    // Every real screen the tour opened went again.
    const std::vector<std::string> closed = Matches(t.trace, R"(tour: ([A-Za-z]+) (?:closed|had closed))");
    for (const std::string& panel : real) {
        if (StandInClasses().count(panel) != 0) {
            EXPECT_NE(std::find(closed.begin(), closed.end(), panel), closed.end()) << panel << " not closed";
        }
    }
    EXPECT_TRUE(flagged().empty()) << flagged().front();
    // Every frame, picture, font and animation of the screens is in the art.
    EXPECT_EQ(javahost::MissingArt(t.log), "");
    // What a stop of this run typed on the keyboard went out in its request.
    const std::pair<const char*, const char*> typed[] = {
        {"chat-world-line-sent", "<- CGSendChatReq Channel=0 Content='大家好123'"},
        {"transport-event-gift-sent", "<- CGTaskGiftBuyReq KeyCode=<hidden> GoodsId=1 ToPlayer=10003"},
        {"lock-code-set", " lock code set"},
    };
    for (const auto& c : typed) {
        if (t.trace.find(std::string("tour: ") + c.first + ": typing") != std::string::npos) {
            EXPECT_NE(servers_.log().find(c.second), std::string::npos) << c.first;
        }
    }
    for (const ActionLog& a : kActionLogs) {
        if (t.trace.find(std::string("tour: ") + a.stop + ": ") == std::string::npos) continue;
        EXPECT_EQ(MissingInOrder(servers_.log(), a.lines), "") << a.stop;
    }
    // A picture per stop, each on the contact sheet.
    const std::vector<std::string> shots = pictures(t.shots);
    EXPECT_GE(shots.size(), real.size());
    const std::string sheet = javahost::Slurp(t.shots + "/index.html");
    ASSERT_FALSE(sheet.empty());
    for (const std::string& shot : shots) EXPECT_NE(sheet.find("src=\"" + shot + "\""), std::string::npos) << shot;
}

static std::string PartName(const ::testing::TestParamInfo<const char*>& info) {
    return std::string("Part") + info.param[0] + "Of5";
}

INSTANTIATE_TEST_SUITE_P(Tour, TourPart, ::testing::Values("1/5", "2/5", "3/5", "4/5", "5/5"), PartName);

// Below level 10 the alliance, toplist and ladder buttons stay
// locked: a tap opens nothing; what his level opens does open.
TEST_F(TourRun, ALowLevelPlayersLockedMenusStayLocked) {
    Toured t = tour({}, {"--user", "rookie", "--key", "rookie-key", "--rookie"});
    EXPECT_EQ(t.trace.find("FAILED at"), std::string::npos);
    ExpectTrueToTheBuild(t);
    EXPECT_EQ(Matches(t.trace, R"(tour: locked-([A-Za-z]+): [^\n]* stays locked)").size(), 3u) << t.trace;
    EXPECT_NE(t.trace.find("tour: rookie-daily-city: DailyCityPanel shows"), std::string::npos);
    EXPECT_TRUE(flagged().empty()) << flagged().front();
    EXPECT_EQ(javahost::MissingArt(t.log), "");
    const std::vector<std::string> shots = pictures(t.shots);
    EXPECT_NE(std::find_if(shots.begin(), shots.end(),
                           [](const std::string& s) { return s.find("rookie-locked-menus") != std::string::npos; }),
              shots.end());
}

// A member of an alliance finds its own window behind the alliance button:
// each tab, the records and activities, a donation the server counts, and
// the window closed again with nothing left on screen.
TEST_F(TourRun, AnAllianceMemberToursTheAlliancesWindow) {
    Toured t = tour({}, {"--user", "member", "--key", "member-key", "--member"});
    EXPECT_EQ(t.trace.find("FAILED at"), std::string::npos);
    ExpectTrueToTheBuild(t);
    EXPECT_NE(t.trace.find("tour: alliance-donated: 剩余捐献次数：4 shows; CGAllianceMemberDonateReq answered"),
              std::string::npos)
        << t.trace;
    EXPECT_NE(t.trace.find("tour: AllianceDetailPanel closed; no pop-up and no mask left"), std::string::npos);
    EXPECT_TRUE(flagged().empty()) << flagged().front();
    EXPECT_EQ(javahost::MissingArt(t.log), "");
    const std::vector<std::string> shots = pictures(t.shots);
    EXPECT_GE(shots.size(), Matches(t.trace, R"(tour: ([a-z0-9-]+): [^\n]* shows)").size());
}

// A train on its way over the home station covers the station's marker,
// so a tap on the station may open the train's running view instead: the
// tour goes back to the map and taps the station again, as a player does.
// Planted: the running train (on a long leg) tapped on purpose.
TEST_F(TourRun, ARunningViewOpenedOnTheWayToTheStationIsLeftAgain) {
    Toured t = tour({"--leg-ms", "120000"}, {"--user", "veteran", "--key", "veteran-key", "--plant", "passing-train",
                                             "--from", "train-card"});
    EXPECT_EQ(t.rc, 0) << t.trace;
    EXPECT_NE(t.trace.find("planted: a running train tapped on the map"), std::string::npos) << t.trace;
    EXPECT_NE(t.trace.find("its running view left by \"btn_ico_return_up.png\""), std::string::npos) << t.trace;
    EXPECT_NE(t.trace.find("map: back to the map by \"btn_ico_map.png\""), std::string::npos) << t.trace;
    const std::vector<std::string> home = Matches(t.trace, R"(map: trains stand at (\S+))");
    const std::vector<std::string> entered = Matches(t.trace, R"(station: (\S+) entered)");
    ASSERT_EQ(home.size(), 1u) << t.trace;
    EXPECT_EQ(entered, home) << t.trace;
    EXPECT_TRUE(flagged().empty()) << flagged().front();
}

// Planted faults: each ends the tour non-zero at the stop it breaks, with
// what broke it.
struct Planted {
    const char* name;
    std::vector<std::string> serverArgs;
    std::vector<std::string> tourArgs;
    const char* keepMask;   // the panel whose close leaves the mask, or null
    const char* stop;
    const char* text;
};

class TourPlanted : public TourRun, public ::testing::WithParamInterface<Planted> {};

TEST_P(TourPlanted, EndsTheTourAtItsStop) {
    const Planted& c = GetParam();
    if (c.keepMask != nullptr) setenv("RAILWAY_PLANT_KEEP_MASK", c.keepMask, 1);
    std::vector<std::string> args = {"--user", "veteran", "--key", "veteran-key"};
    args.insert(args.end(), c.tourArgs.begin(), c.tourArgs.end());
    Toured t = tour(c.serverArgs, args);
    EXPECT_EQ(t.rc, 1);
    EXPECT_NE(t.trace.find(std::string("FAILED at step ") + c.stop + ": "), std::string::npos) << t.trace;
    EXPECT_NE(t.trace.find(c.text), std::string::npos) << t.trace;
    EXPECT_EQ(t.trace.find("REACHED"), std::string::npos);
    // The contact sheet is written for a failed tour too.
    EXPECT_NE(javahost::Slurp(t.shots + "/index.html").find("NOT every stop reached"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Tour, TourPlanted,
    ::testing::Values(
        Planted{"MenuButtonHidden", {}, {"--plant", "fold", "--from", "fight-team-ranking-tab"}, nullptr,
                "fight-team-ranking-tab",
                "not reached: \"btn_ico_qualifier_up.png\" is not shown"},
        Planted{"ServerReplyRefused", {"--refuse", "CGWeeklyIncomeToplistBeginnerReq"}, {}, nullptr, "toplist-weekly-income-tab",
                "refused CGWeeklyIncomeToplistBeginnerReq as asked"},
        Planted{"CloseLeavesTheMask", {}, {}, "ToplistPanel", "ToplistPanel-closed",
                "closing ToplistPanel left the mask on screen"}),
    [](const ::testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

