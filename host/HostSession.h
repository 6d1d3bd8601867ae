#pragma once
// One headless client session: the frame loop at 1/33 s, the login
// connection, the game connection and a readable trace of what happened.
// It stands in for the start-up screen and the root game layer until those
// exist, and drives the two connections the way they would.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "HostOptions.h"

class ClientSocket;
class HostLoginSocket;
class HostGameSocket;
class HostGateClient;
class CLUserLoginRes;
class CGPlayerInfoNotice;
class CGStationListNotice;
class CGItemListRes;
class CGArrivalNotice;

class HostSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 33.0;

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
    // Ends the session without reaching its point.
    void fail(const std::string& why);

    // Steps reported by the gate client and the connections.
    void onGateAnswer(int servers, const std::string& name, const std::string& domain, int port,
                      bool maintenance);
    void onGateFailed(const std::string& why);
    void onLoginConnected();
    void onResourceChecked(int bytes);
    void onProfile(const std::string& nickname);
    // Takes the login reply over and opens the game connection.
    void onLoginReply(CLUserLoginRes* reply);
    void onGameConnected(int probes);
    void onLoggedIn();
    void onPlayerInfo(const CGPlayerInfoNotice& info);
    void onStations(const CGStationListNotice& list);
    void onItems(const CGItemListRes& items);
    void onArrival(const CGArrivalNotice& notice);
    void onKeepAlive();

    const std::string& nickname() const { return nickname_; }

private:
    void connectLogin();
    void checkConnections();
    void releaseRetired();
    void giveUp(ClientSocket*& socket);
    void checkPoint();
    double elapsed() const;
    std::string stationName(int id) const;

    HostOptions options_;
    std::chrono::steady_clock::time_point start_;
    HostGateClient* gate_ = nullptr;
    HostLoginSocket* login_ = nullptr;
    HostGameSocket* game_ = nullptr;
    std::vector<ClientSocket*> retired_;
    std::string nickname_;
    bool staticLoaded_ = false;

    bool done_ = false;
    bool failed_ = false;
    bool loginReplied_ = false;
    bool synchronised_ = false;
    bool loggedIn_ = false;
    bool havePlayer_ = false;
    bool haveStations_ = false;
    bool haveTrains_ = false;
    int keepAlives_ = 0;
    int stationCount_ = 0;
    int trainCount_ = 0;
};
