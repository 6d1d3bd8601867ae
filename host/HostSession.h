#pragma once
// One headless client session: the frame loop and a readable trace of what
// happened.
//
// The session's clock is the frames' clock: each frame advances the engine
// by 1/33 s however long it took to compute, and the frames run as fast as
// the client computes them, at most kSpeedCap times faster than the wall
// clock, so that the servers' answers still get their share of a step's
// time (--real-time paces them at 1/33 s of wall clock each). While the
// session waits for nothing but the client's own wall-clock timers (the
// keep-alives it was asked to see), frames run at real time. Step budgets
// and --time-limit are in the frames' seconds; a session still running
// after kWallCeiling times its limit of wall clock fails all the same.
//
// The host plays the platform side: it hands the platform account to Main
// and the version texts to the (hidden) start-up screen, has the client's
// MyGate ask the gate, creates Main's login connection once the gate
// answered (MyGate connects it to the first server), and runs the engine's
// frames, in which Main pumps the connections. The client's own classes do
// the rest (resource check, user login, game connection, login
// to the game); the session reads how far they got from Main, the start-up
// screen's message boxes, the game connection and g_pGamePlayer, and picks
// the home province when the client asks a new player for it.
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include <string>

#include "HostOptions.h"

namespace engine {
class Node;
class Scene;
}
class HostMarketScript;
class HostShopScript;
class HostQuestScript;
class HostSocialScript;
class MyButton;
class HostTrainScript;
class HostTutorialScript;
class HostFleetScript;
class HostDriversScript;
class HostMonkey;
class HostOpsScript;
class Main;
class Preloader;
class SocketGame;

// The first visible button under the node (with the caption, when given).
MyButton* FindButton(engine::Node* node, const char* caption);

class HostSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 33.0;
    static constexpr double kSpeedCap = 8.0;
    static constexpr double kWallCeiling = 2.0;

    explicit HostSession(const HostOptions& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Runs until the session reached its point, failed or ran out of time.
    // 0 when the point was reached.
    int run();

    const HostOptions& options() const { return options_; }

    // One line of the trace on standard output.
    void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Seconds of wall clock since the session began.
    double wall() const;
    // Ends the session without reaching its point.
    void fail(const std::string& why);
    // The platform purchases the client asked this host for since the last
    // call, in order: (product id, order id).
    std::vector<std::pair<std::string, long long>> takePurchases();


private:
    void setUpClient();
    void connectLogin();
    // The gate's first answer: the login goes to its first server.
    void observeGate();
    // Reads the client's state after a frame and traces each new step.
    void observe();
    void observeLogin();
    void observeGame(SocketGame* game);
    void observeBoxes();
    void observeUpdate();
    void observeCreatePanel();
    void checkPoint();
    // The frames' clock: seconds of game time run so far.
    double elapsed() const;
    // Sleeps while the frames' clock is ahead of what the pace allows.
    void pace();
    std::string stationName(int id) const;

    HostOptions options_;
    std::unique_ptr<HostSocialScript> social_;
    std::unique_ptr<HostMarketScript> market_;
    std::unique_ptr<HostShopScript> shops_;
    std::unique_ptr<HostTrainScript> trains_;
    std::unique_ptr<HostTutorialScript> tutorial_;
    std::unique_ptr<HostQuestScript> quests_;
    std::unique_ptr<HostOpsScript> ops_;
    std::unique_ptr<HostFleetScript> fleet_;
    std::unique_ptr<HostDriversScript> drivers_;
    std::unique_ptr<HostMonkey> monkey_;
    std::chrono::steady_clock::time_point start_;
    long long frames_ = 0;
    double nextFrameAt_ = 0;  // the wall clock before which the next frame waits
    bool waitingOnClientClock_ = false;
    engine::Scene* scene_ = nullptr;
    Preloader* preloader_ = nullptr;  // held by the scene
    Main* main_ = nullptr;            // held by the scene
    bool staticLoaded_ = false;

    bool done_ = false;
    bool pointReached_ = false;
    bool failed_ = false;
    bool askedGate_ = false;
    bool loginStarted_ = false;
    bool loginConnected_ = false;
    bool resourcesChecked_ = false;
    bool profileSeen_ = false;
    bool loginReplied_ = false;
    bool synchronised_ = false;
    bool provincePicked_ = false;
    bool loggedIn_ = false;
    bool havePlayer_ = false;
    bool haveStations_ = false;
    bool haveTrains_ = false;
    std::mutex boxMutex_;
    std::vector<std::string> boxes_;  // native boxes asked for, "<text>  <code>"
    std::vector<std::pair<std::string, long long>> purchases_;  // guarded by boxMutex_
    int createPages_ = 0;
    int downloadState_ = 0;
    std::string statusSeen_;
    std::string scratchDir_;  // the writable folder made for this session, removed with it
    int keepAlives_ = 0;
    int stationCount_ = 0;
    int trainCount_ = 0;
};
