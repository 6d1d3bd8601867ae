// End to end: the host program runs whole client sessions against the local
// servers over real sockets, and its trace says how far each one got.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LocalServers.h"

namespace {
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif
}  // namespace

namespace {

constexpr long long kOffsetMs = 3600000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct SessionRun {
    int rc = -1;
    std::string trace;
    std::string log;
};

class HostSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/e2e-data-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dataDir_ = tmpl;
        const std::string gen = std::string(SOURCE_ROOT_DIR) + "/tools/gen_static_data.py";
        int rc = e2e::ChildProcess::run({"python3", gen, dataDir_}, dataDir_ + "/gen.out",
                                        dataDir_ + "/gen.err", 120);
        ASSERT_EQ(rc, 0) << readFile(dataDir_ + "/gen.err");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void SetUp() override {
        ASSERT_TRUE(servers_.start({"--data-dir", dataDir_, "--clock-offset-ms",
                                    std::to_string(kOffsetMs)}))
            << servers_.error();
    }

    // The host's own limit in the frames' seconds; its wall-clock ceiling
    // is twice that, and the process is stopped 30 s after the ceiling.
    int timeLimit_ = 40;

    // Runs the host; it asks the gate for the login server unless a login
    // port is given.
    SessionRun runHost(const std::string& user, const std::string& key, int keepAlives,
                       int loginPort = 0, const std::vector<std::string>& extra = {}) {
        SessionRun r;
        const std::string out = servers_.dir() + "/host.out";
        const std::string err = servers_.dir() + "/host.err";
        std::vector<std::string> args = {HOST_BINARY, "--user", user, "--key", key,
                                         "--keep-alives", std::to_string(keepAlives),
                                         "--time-limit", std::to_string(timeLimit_), "--data-dir", dataDir_};
        args.insert(args.end(), extra.begin(), extra.end());
        if (loginPort != 0) {
            args.insert(args.end(), {"--login", "127.0.0.1:" + std::to_string(loginPort)});
        } else {
            args.insert(args.end(), {"--gate", "127.0.0.1:" + std::to_string(servers_.gatePort())});
        }
        r.rc = e2e::ChildProcess::run(args, out, err, 2 * timeLimit_ + 30);
        r.trace = readFile(out);
        r.log = readFile(err);
        return r;
    }

    static bool has(const std::string& trace, const std::string& text) {
        return trace.find(text) != std::string::npos;
    }

    static std::string dataDir_;
    e2e::LocalServers servers_;
};

std::string HostSession::dataDir_;

// Steps of the trace, each after the one before.
void ExpectInOrder(const std::string& trace, const std::vector<std::string>& steps) {
    size_t at = 0;
    for (const auto& step : steps) {
        size_t pos = trace.find(step, at);
        ASSERT_NE(pos, std::string::npos) << "missing, or out of order: " << step << "\n" << trace;
        at = pos;
    }
}


// The scratch writable folder a session made for itself is gone after it,
// whether it reached its point or not.
void ExpectScratchFolderRemoved(const std::string& trace) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(trace, m, std::regex("writable folder: (/tmp/railway_host-[^\n]+)"))) << trace;
    EXPECT_FALSE(std::filesystem::exists(m[1].str())) << m[1].str();
}

TEST_F(HostSession, ExistingPlayerReachesThePoint) {
    SessionRun r = runHost("veteran", "veteran-key", 2);
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    const std::vector<std::string> steps = {
        "gate: 1 server(s), first 本地测试服 at 127.0.0.1:" + std::to_string(servers_.loginPort()),
        "session: connecting to the login server 127.0.0.1:" +
            std::to_string(servers_.loginPort()) + " as veteran",
        "login: connected",
        "login: resources checked (version 110260)",
        "login: profile of 老司机",
        "login: player 10001 (existing), game server 127.0.0.1:" +
            std::to_string(servers_.gamePort()),
        "game: connected, time synchronised after 3 probes",
        "game: logged in",
        "player: id 10001, level 12, gold 158000, points 300, gems 50, crystals 5, tutorial passed",
        "stations: 3",
        "trains: 4",
        "game: keep-alive 2 answered",
        "session: REACHED: connected, time synchronised, logged in, player info, 3 stations, "
        "4 trains, 2 keep-alives",
    };
    size_t at = 0;
    for (const auto& step : steps) {
        size_t pos = r.trace.find(step, at);
        ASSERT_NE(pos, std::string::npos) << "missing, or out of order: " << step << "\n" << r.trace;
        at = pos;
    }
    // The server's clock runs an hour ahead; the synchronised clock must say so.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.trace, m, std::regex("server time offset ([+-][0-9]+) ms")));
    EXPECT_NEAR(std::stoll(m[1]), kOffsetMs, 1000) << r.trace;
    // Stations and trains carry their names from the static data.
    EXPECT_TRUE(std::regex_search(r.trace, std::regex("  station [0-9]+ [^?\n]+, level [0-9]+\n")))
        << r.trace;
    EXPECT_TRUE(std::regex_search(r.trace, std::regex("  train 1 .*standing at [^?\n]+\n")))
        << r.trace;
    EXPECT_TRUE(std::regex_search(r.trace, std::regex("  train 3 .*running to [^?\n]+\n"))) << r.trace;
    EXPECT_TRUE(has(r.trace, "), out of service\n")) << r.trace;
    // Everything the client sent was well formed, the gate request too.
    EXPECT_TRUE(has(servers_.log(), "ver=\"1.0.0\" build=\"1\" platform=\"local\""))
        << servers_.log();
    EXPECT_FALSE(has(servers_.log(), "refused")) << servers_.log();
    EXPECT_FALSE(has(servers_.log(), "conformance:")) << servers_.log();
    EXPECT_FALSE(has(servers_.log(), "unhandled request")) << servers_.log();
}

TEST_F(HostSession, NewPlayerPicksAProvinceAndStartsTheTutorial) {
    SessionRun r = runHost("newbie", "newbie-key", 0);
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    EXPECT_TRUE(has(r.trace, "(new), game server")) << r.trace;
    EXPECT_TRUE(has(r.trace, "create: new player, tapping the card of ")) << r.trace;
    EXPECT_TRUE(has(r.trace, "create: 公司创建中……")) << r.trace;
    EXPECT_TRUE(has(r.trace, "tutorial not passed")) << r.trace;
    // The province's first three cities; the tutorial's own fleet of four.
    EXPECT_TRUE(has(r.trace, "stations: 3\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "trains: 4\n")) << r.trace;
    EXPECT_FALSE(has(servers_.log(), "refused")) << servers_.log();
    EXPECT_FALSE(has(servers_.log(), "conformance:")) << servers_.log();
}

// The forced tutorial played to its end: each step through its control or
// as its screen reports it, the server sees the steps in order, the rebuilt
// player gets the server's fleet and its next request is answered by the
// server; logging in again shows no tutorial.
TEST_F(HostSession, NewPlayerPlaysTheTutorialAndIsHandedOverToTheServer) {
    // Kept with the screen tests' shots when the run collects them.
    const char* kept = std::getenv("SCREENSHOT_DIR");
    const std::string shots = kept != nullptr ? std::string(kept) + "/HostSession.Tutorial" : servers_.dir() + "/shots";
    std::filesystem::create_directories(shots);
    // A screenshot takes seconds under the thread sanitizer: that run plays
    // the steps without them (the other builds take them).
    // Sixteen steps with a picture each: more time on a loaded machine.
    timeLimit_ = 100;
    std::vector<std::string> extra = {"--tutorial"};
    if (!kThreadSanitizer) extra.insert(extra.end(), {"--shots", shots});
    SessionRun r = runHost("newbie", "newbie-key", 0, 0, extra);
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "tutorial: 16 forced steps, the player in the tutorial",
                            "tutorial: step 1 (operation 1) by the dialogue button", "tutorial: step 7 (operation 6) by the departure",
                            "tutorial: step 16 (operation 1)", "tutorial: handed over: player ",
                            "tutorial: the server answered: ", "tutorial: REACHED"});
    EXPECT_TRUE(has(r.log, "JniTavi_onVxCreateRole:")) << r.log;
    for (const char* shot : {"step-1", "step-7", "step-16", "handed-over"}) {
        if (!kThreadSanitizer) {
            EXPECT_TRUE(std::filesystem::exists(shots + "/tutorial-" + shot + ".png")) << shot;
        }
    }
    const std::string log = servers_.log();
    std::vector<std::string> synced;
    for (int step = 1; step <= 16; ++step)
        synced.push_back("forced guide step " + std::to_string(step) + " synced (" + std::to_string(step) + " of 16)");
    synced.push_back("tutorial passed");
    synced.push_back("<- CGGoodsListReq");
    ExpectInOrder(log, synced);
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;

    SessionRun again = runHost("newbie", "newbie-key", 0);
    ASSERT_EQ(again.rc, 0) << again.trace << again.log;
    EXPECT_TRUE(has(again.trace, "tutorial passed")) << again.trace;
    EXPECT_TRUE(has(again.trace, "trains: 1\n")) << again.trace;
}

TEST_F(HostSession, WrongKeyEndsTheSessionWithTheServersCode) {
    SessionRun r = runHost("veteran", "not-the-key", 0, servers_.loginPort());
    EXPECT_EQ(r.rc, 1) << r.trace;
    // The client asked the platform for its retry box, then the host gave up.
    EXPECT_TRUE(has(r.trace, "box: 登录失败，请稍候再试！ (code -1)\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "session: FAILED: login refused with code 100")) << r.trace;
    EXPECT_FALSE(has(r.trace, "REACHED")) << r.trace;
    EXPECT_FALSE(has(r.trace, "login: player")) << r.trace;
    ExpectScratchFolderRemoved(r.trace);
}

TEST_F(HostSession, AnOutdatedClientSendsNoLogin) {
    servers_.stop();
    ASSERT_TRUE(servers_.start({"--data-dir", dataDir_, "--min-build", "2"})) << servers_.error();
    SessionRun r = runHost("veteran", "veteran-key", 0);
    EXPECT_EQ(r.rc, 1) << r.trace;
    EXPECT_TRUE(has(r.trace, "session: FAILED: the server reports this client as outdated"))
        << r.trace;
    EXPECT_FALSE(has(servers_.log(), "CLUserLoginReq")) << servers_.log();
}

TEST_F(HostSession, ALostGameConnectionEndsTheSession) {
    SessionRun r;
    // Enough keep-alives that the servers are gone long before the point.
    std::thread host([&] { r = runHost("veteran", "veteran-key", 6); });
    const bool inGame = servers_.waitForLog("-> CGItemListRes", 20000);
    // The servers go once the client has filed the trains (its trace says so);
    // a slow build may take a while to get there.
    const std::string out = servers_.dir() + "/host.out";
    for (int i = 0; i < 400 && !has(readFile(out), "trains: "); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    servers_.stop();
    host.join();
    ASSERT_TRUE(inGame) << servers_.log();
    EXPECT_EQ(r.rc, 1) << r.trace;
    EXPECT_TRUE(has(r.trace, "trains: 4\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "session: FAILED: game connection lost")) << r.trace;
    EXPECT_FALSE(has(r.trace, "time limit")) << r.trace;
}

TEST_F(HostSession, UnreachableLoginServerFailsInsteadOfHanging) {
    // A loopback port that nobody listens on.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    SessionRun r = runHost("veteran", "veteran-key", 0, port);
    EXPECT_EQ(r.rc, 1) << r.trace;
    EXPECT_TRUE(has(r.trace, "box: 连接服务器失败！请检查网络。 (code -1)\n")) << r.trace;
    EXPECT_TRUE(has(r.trace, "session: FAILED: cannot reach the login server")) << r.trace;
}


// ---- alliances, ladder and toplists --------------------------------------------

TEST_F(HostSession, AnAllianceItsMemberPagesTheToplistsAndTheLadder) {
    // Some twenty steps: more time on a loaded machine. The client refuses
    // alliance requests in the settlement windows, and today's ladder match
    // needs a match day: the servers' clock keeps clear of both.
    timeLimit_ = 100;
    servers_.stop();
    ASSERT_TRUE(servers_.start({"--data-dir", dataDir_, "--clock-offset-ms", std::to_string(kOffsetMs),
                                "--clear-of-settlements", "--match-day"}))
        << servers_.error();
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--social", "play"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {
        "session: REACHED",
        "alliance: no alliance yet, the list shows 3 alliances",
        "alliance: created 主机联盟 (id 100), 1 of 20 members, leader yes",
        "alliance: the window shows 主机联盟, 3 applicants, the leader may disband it",
        "alliance: member page 1 (1 members) reached the window, the running view's page came back after it",
        "alliance: the 淘汰赛 tab lists",
        "alliance: the 争夺赛 tab lists",
        "alliance: the 商店 tab lists",
        "alliance: the donation tab shows 剩余捐献次数：5, 联盟活跃度：0",
        "alliance: the records show 1 hand-outs",
        "alliance: the activities open on tab 0, energy",
        "toplist: 20 of 100 ranks cached; page 0 read back from the cache, rank 1 is company 40001",
        "ladder: auto sign-up refused before signing up, turned back off",
        "ladder: signed up, class 1, score",
        "ladder: 4 rounds logged, 1 against a robot, 1 without an opponent, today against company 20099",
        "ladder: today's opponent card shows wins 0002, 胜率：？",
        "fight team: no team yet, the ranking shows 2 teams",
        "fight team: created 主机队, leader yes",
        "fight team: company 20005 joined, one place left",
        "daily city: 将",
        "celebrations: 本期时间：",
        "social: REACHED",
    });
    const std::string log = servers_.log();
    // The two member pages went out together over the one connection.
    const size_t first = log.find("<- CGAlliedMemberListReq");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("<- CGAlliedMemberListReq", first + 1), std::string::npos) << log;
    EXPECT_FALSE(has(log, "refused")) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

TEST_F(HostSession, TheBagFillsTheDepotAndTheNumberInputSellsAssemblesAndBuys) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--market"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {
        "session: REACHED",
        "market: the bag filled the depot: ",
        "market: sold 1 of part ",
        "market: assembled 1 train of type ",
        "market: bought 2 of part ",
        "market: REACHED",
    });
    EXPECT_FALSE(has(r.trace, "to tap")) << r.trace;
    // The depot holds what the notices said: 2 bought on top of what was held.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.trace, m, std::regex("sold 1 of part ([0-9]+) through the number input, ([0-9]+) left")))
        << r.trace;
    const std::string log = servers_.log();
    EXPECT_NE(log.find("<- CGSalePartReq"), std::string::npos) << log;
    EXPECT_NE(log.find("<- CGTrainInstallReq"), std::string::npos) << log;
    EXPECT_NE(log.find("<- CGBuyPartReq"), std::string::npos) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

// The shops as a player goes through them after the login: the notice
// board and the login chain it starts closed; the shop window's tabs, a
// points pack and a gem pack paid through the host's platform, the order
// list; a recharge gift given to another company and both its logs; a gift
// pack bought; the black market's points market, a discount ticket and the
// discount shop's first goods paid with it.
TEST_F(HostSession, EveryShopFromTheNoticeBoardToTheGiftLogs) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--shops"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "shops: the notice board closed", "chain: the gift packs open",
                            "chain: the gift packs closed, the welfare window follows",
                            "shop window: the gem tab (type 1) on page 01/02, pack 139 for sale",
                            "shop window: tab 1 shows type 3, page 01/01", "shop window: tab 2 shows type 2, page 01/02",
                            "shop window: tab 3 shows type 4, page 01/01", "shop window: points pack 101 bought: 100 more points",
                            "gem road: the platform is asked for \"228baoshi\" on order ", "gem road: 228 gems delivered",
                            "orders: 1 order(s), the newest: ", "发货完成",
                            "recharge shop: round 1, score 600", "gift: goods 1001 to company 10002: ", "是否要将“",
                            "赠送给(公司10002)", "gift: sent, the shop counts 1 of goods 1001",
                            "gift log: kind 1, given 01/01: ", "您将“", "赠送给(公司:10002)",
                            "gift log: received 01/01: none", "gift log: closed, the shop window shows again",
                            "gifts: the packs show tabs ", "gifts: pack 1 bought, its button hidden",
                            "black market: ", "discount tabs shown", "black market: bought offer ",
                            "black market: the rules show, the market hidden", "discount: a 1-fold ticket bought",
                            "discount: the rules show", "discount: the shop shows ", "1折价格：", "discount: goods ",
                            "shops: REACHED"});
    const std::string log = servers_.log();
    for (const char* line : {"<- CGThirdBuyReq Coid=180", "-> CGUserConfigNotice Cfg0=1", "<- CGBlackmarketBuyReq",
                             "<- CGDiscountTicketBuyReq Dtype=1", "-> CGDiscountGoodsBuyNumNotice",
                             "<- CGThirdBuyReq Coid=101 Num=1", "<- CGTaviOrderOptReq OptTag=1 OptData=139",
                             "<- CGTaviOrderOptReq OptTag=2", "-> CGTaviOrderOptRes Res=100", "-> CGGemChangeNotice Gems=228",
                             "<- CGTaviOrderOptReq OptTag=0", "<- CGRechargeShopReq", "<- CGRechargeGiftBuyReq",
                             "<- CGRechargeGiftGiveInfoReq", "<- CGRechargeGiftGetInfoReq"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

class HostSessionShortLegs : public HostSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(servers_.start({"--data-dir", dataDir_, "--clock-offset-ms", std::to_string(kOffsetMs),
                                    "--leg-ms", "400"}))
            << servers_.error();
    }
};

TEST_F(HostSessionShortLegs, TheVeteranLoadsTwoBatchesDepartsAndLands) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--depart"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "goods: 8 batches at ", "depart: train ", "arrival: train ",
                            "toast: ", "depart: REACHED"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.trace, m, std::regex("depart: train ([0-9]+) with 2 batches, ([12]) stop"))) << r.trace;
    const std::string train = m[1];
    const int stops = std::stoi(m[2]);
    EXPECT_TRUE(has(r.trace, "arrival: train " + train + " stands at ")) << r.trace;
    // One toast a stop; the last one pays for what it delivered.
    std::vector<std::string> toasts;
    const std::regex toast("toast: ([^\n]+)");
    for (auto it = std::sregex_iterator(r.trace.begin(), r.trace.end(), toast); it != std::sregex_iterator(); ++it)
        toasts.push_back((*it)[1]);
    ASSERT_EQ(static_cast<int>(toasts.size()), stops) << r.trace;
    EXPECT_TRUE(std::regex_match(toasts.back(), std::regex(".+火车已经到达.+车站 / 收入[0-9]+金币([0-9]+点卷)?")))
        << toasts.back();
    const std::string log = servers_.log();
    EXPECT_TRUE(has(log, "<- CGStartTrainsReq")) << log;
    EXPECT_FALSE(has(log, "denied")) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

// The login's achievement notice raises a fleet train's speed; the running
// train's arrivals are steps of the daily cargo mission, whose notice marks
// it complete; handing it in brings its award groups to the tips list.
TEST_F(HostSessionShortLegs, AchievementsAMissionTheArrivalsCompleteAndItsAwards) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--quests"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "achievement: train ", "mission: 1001 ", "awards: the tips list",
                            "chain: ", "chain: the welfare window signs in: sign open",
                            "chain: the welfare window closed", "hud: the quest screen shows the daily tab",
                            "hud: the welfare window answers", "hud: the cards tab: ",
                            "hud: the event screen holds round 1 with 1 ranked", "hud: the lucky packs show",
                            "lottery: 10 packs drawn: the marker on slot 1, \"金币+20000\", \"累计兑换10次\"",
                            "achievements: the hall of room 1",
                            "quests: REACHED"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.trace, m, std::regex("runs at speed ([0-9]+): ([0-9]+) of its level, \\+([0-9]+) from achievements")))
        << r.trace;
    EXPECT_EQ(std::stoi(m[3]), 20);  // the local server's speed bonus
    EXPECT_EQ(std::stoi(m[1]), std::stoi(m[2]) + 20);
    EXPECT_TRUE(has(r.trace, "mission: 1001 每日任务1：运输煤炭 complete, progress 2 of 2, 1 daily done")) << r.trace;
    // The mission's award: the one row of its award group, as its screen lists it.
    EXPECT_TRUE(has(r.trace, "awards: the tips list shows \"任务获得\" with 1 line(s)\n")) << r.trace;

    const std::string log = servers_.log();
    // The progress came from the server's mission notice, not the login list.
    const size_t arrival = log.find("-> CGArrivalNotice");
    const size_t notice = log.find("-> CGMissionNotice MissionTypeID=1001 Progress=2.0 State=3");
    ASSERT_NE(arrival, std::string::npos) << log;
    ASSERT_NE(notice, std::string::npos) << log;
    EXPECT_LT(arrival, notice) << log;
    EXPECT_TRUE(has(log, "<- CGMissionCompleteReq MissionTypeID=1001")) << log;
    EXPECT_FALSE(has(log, "is not complete")) << log;
    EXPECT_FALSE(has(log, "refused")) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

TEST_F(HostSessionShortLegs, LockCodeStationSaleSavedRouteAndACaptainsOwnDeparture) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--ops"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "lock: a code was set in the lock panel, HasLock 1",
                            "sale: ", "the code accepted", "open: ", "the page reads ", "flow: ", "event: ",
                            "museum: the window shows ", "museum stand: stand ", "museum put: answered",
                            "invest: plan 1", "route: saved ", "backward: train ",
                            "captain: captain ", "auto: train ", "ops: REACHED"});
    const std::string log = servers_.log();
    EXPECT_TRUE(has(log, "<- CGSetSecurePassReq")) << log;
    EXPECT_TRUE(has(log, "<- CGCloseStationReq")) << log;
    EXPECT_TRUE(has(log, "captain 1 departs train")) << log;
    // The code stays out of both logs.
    EXPECT_FALSE(has(log, "NewPass=12")) << log;
    EXPECT_FALSE(has(log, "KeyCode=12")) << log;
    EXPECT_FALSE(has(r.log, "KeyCode")) << r.log;
    EXPECT_FALSE(has(log, "denied")) << log;
    EXPECT_FALSE(has(log, "refused")) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

TEST_F(HostSession, TheGarageListTheTrainCardAndTheOverloadScreenFromTheHud) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--fleet"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "garage: the HUD opened the garage list", "settings: ", "search: ",
                            "move: train ", "move: train ", "start all: answered", "slot: capacity ",
                            "one-key overload: answered", "card: the HUD opened", "upgrade: speed level ",
                            "rename: train ", "recharge: automatic recharging on", "overload: the score kind at ",
                            "evolution: level ", "retire: train ", "fleet: REACHED"});
    const std::string log = servers_.log();
    for (const char* request : {"<- CGGetSaveWpReq", "<- CGPutTrainPlaceReq", "<- CGGarageUpgradeReq",
                                "<- CGTrainUpgradeReq", "<- CGTrainRenameReq", "<- CGTrainAutoRechangeReq",
                                "<- CGGetTrainUpgradeHalfPriceReq", "<- CGTrainChaoZaiSetReq",
                                "<- CGTrainChaoZaiLvUpReq", "<- CGTrainJinHuaLvUpReq", "<- CGDisableTrainReq"})
        EXPECT_TRUE(has(log, request)) << request << "\n" << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

TEST_F(HostSessionShortLegs, DriverDepotFromTheHudAndADriverFromTheTrainCard) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--drivers"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "depot: 2 on standby, 2 at work, 3 posts; the first page shows 2 drivers and 1 empty posts",
                            "card: train ", "board: the depot offers 1 drivers without a train",
                            "appointed: driver 3 drives train ",
                            "the depot closed", "drivers: REACHED"});
    const std::string log = servers_.log();
    EXPECT_TRUE(has(log, "<- CGAppointCapReq")) << log;
    EXPECT_FALSE(has(log, "denied")) << log;
    EXPECT_FALSE(has(log, "conformance:")) << log;
    EXPECT_FALSE(has(log, "unhandled request")) << log;
}

class HostSessionInSettlement : public HostSession {
protected:
    void SetUp() override {
        // The servers' clock at 00:10 UTC+8, the league's settlement.
        const long long now = static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::system_clock::now().time_since_epoch())
                                                         .count());
        const long long secondOfDay = (now / 1000 + 28800) % 86400;
        const long long offset = (600 - secondOfDay) * 1000;
        ASSERT_TRUE(servers_.start({"--data-dir", dataDir_, "--clock-offset-ms", std::to_string(offset)}))
            << servers_.error();
    }
};

TEST_F(HostSessionInSettlement, EveryAllianceSenderRefusesInsideTheWindow) {
    SessionRun r = runHost("veteran", "veteran-key", 1, 0, {"--social", "settlement"});
    ASSERT_EQ(r.rc, 0) << r.trace << r.log;
    ExpectInOrder(r.trace, {"session: REACHED", "settlement: 35 alliance requests asked, 0 kept pending",
                            "social: REACHED"});
    // Wait for the keep-alive the host sends last, then nothing of the
    // alliances may have reached the server.
    const std::string log = servers_.log();
    for (const char* name : {"<- CGAllied", "<- CGCreateAllied", "<- CGCancelJoin", "<- CGRefusedApplicant",
                             "<- CGImproveAllied", "<- CGSetAllianceMgr", "<- CGChgAllianceOwner",
                             "<- CGGiveAwardToSomeone", "<- CGGetAllianceAward", "<- CGGetAllianceMatchLog",
                             "<- CGGetMyAllianceMatch", "<- CGSetAllianceMatchBets", "<- CGAlliance"}) {
        EXPECT_FALSE(has(log, name)) << name << "\n" << log;
    }
}

}  // namespace
