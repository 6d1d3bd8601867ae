#include "HostSession.h"

#include <cstdarg>
#include <cstdio>
#include <thread>

#include "HostGameSocket.h"
#include "HostGateClient.h"
#include "HostLoginSocket.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

HostSession::HostSession(const HostOptions& options)
    : options_(options), start_(std::chrono::steady_clock::now()) {}

HostSession::~HostSession() {
    if (gate_ != nullptr) {
        gate_->detach();
        gate_->release();
        gate_ = nullptr;
    }
    ClientSocket* s = login_;
    giveUp(s);
    login_ = nullptr;
    s = game_;
    giveUp(s);
    game_ = nullptr;
    releaseRetired();
    if (g_pGamePlayer != nullptr) {
        delete g_pGamePlayer;
        g_pGamePlayer = nullptr;
    }
    if (staticLoaded_) StaticMgr::Shutdown();
}

double HostSession::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void HostSession::trace(const char* format, ...) {
    char line[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    std::printf("[%7.3f] %s\n", elapsed(), line);
    std::fflush(stdout);
}

void HostSession::fail(const std::string& why) {
    if (done_) return;
    trace("session: FAILED: %s", why.c_str());
    failed_ = true;
    done_ = true;
}

std::string HostSession::stationName(int id) const {
    const StaticStationBean* row = StaticMgr::GetStation(id);
    if (row == nullptr || row->Name.empty()) return "?";
    return row->Name;
}

int HostSession::run() {
    if (!options_.dataDir.empty()) {
        engine::FileUtils::shared().setResourceRoot(options_.dataDir);
        StaticMgr::init();
        staticLoaded_ = true;
        const auto* trains = StaticMgr::GetTrainVec();
        trace("static data: %s (%d train types)", options_.dataDir.c_str(),
              trains != nullptr ? static_cast<int>(trains->GetVec().size()) : 0);
    }
    if (!options_.gateHost.empty()) {
        char url[256];
        std::snprintf(url, sizeof url,
                      "http://%s:%d/wztaviweb/gate.jsp?tm=%lld&ver=%s&build=%d&platform=%s",
                      options_.gateHost.c_str(), options_.gatePort,
                      static_cast<long long>(Func::MillisecondNow()), options_.version.c_str(),
                      options_.build, options_.channel.c_str());
        trace("gate: asking %s:%d for the login servers", options_.gateHost.c_str(),
              options_.gatePort);
        gate_ = new HostGateClient(*this);
        gate_->fetch(url);
    } else {
        connectLogin();
    }

    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(kFrameSeconds);
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(director.getAnimationInterval()));
    auto next = std::chrono::steady_clock::now();
    while (!done_) {
        if (elapsed() > options_.timeLimit) {
            fail("time limit of " + std::to_string(static_cast<int>(options_.timeLimit)) +
                 " s reached");
            break;
        }
        if (login_ != nullptr) login_->Update();
        if (game_ != nullptr && !done_) game_->Update();
        releaseRetired();
        if (!done_) checkConnections();
        // The engine's frame: scheduled updates, actions, work posted to the
        // main thread and the autorelease drain.
        director.mainLoop();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return failed_ ? 1 : 0;
}

void HostSession::giveUp(ClientSocket*& socket) {
    if (socket == nullptr) return;
    socket->Close();
    retired_.push_back(socket);
    socket = nullptr;
}

void HostSession::releaseRetired() {
    for (ClientSocket* s : retired_) s->release();
    retired_.clear();
}

void HostSession::checkConnections() {
    auto lost = [](ClientSocket* s) {
        int st = s->GetConnectStatus();
        return st == ClientSocket::CS_FAILED || st == ClientSocket::CS_CLOSED;
    };
    if (login_ != nullptr && lost(login_)) {
        fail(loginReplied_ ? "login connection lost" : "cannot reach the login server");
    } else if (game_ != nullptr && lost(game_)) {
        fail("game connection lost");
    }
}

void HostSession::connectLogin() {
    trace("session: connecting to the login server %s:%d as %s", options_.loginHost.c_str(),
          options_.loginPort, options_.user.c_str());
    login_ = new HostLoginSocket(*this);
}

void HostSession::onGateAnswer(int servers, const std::string& name, const std::string& domain,
                               int port, bool maintenance) {
    trace("gate: %d server(s), first %s at %s:%d%s", servers, name.c_str(), domain.c_str(), port,
          maintenance ? " (under maintenance)" : "");
    if (login_ != nullptr || done_) return;
    options_.loginHost = domain;
    options_.loginPort = port;
    connectLogin();
}

void HostSession::onGateFailed(const std::string& why) { fail("gate request failed: " + why); }

void HostSession::onLoginConnected() { trace("login: connected"); }

void HostSession::onResourceChecked(int bytes) {
    const int version = options_.build * 100000 + options_.resourceVersion;
    if (bytes == 0) {
        trace("login: resources up to date (version %d)", version);
    } else if (bytes > 0) {
        fail("the server offers a resource update of " + std::to_string(bytes) +
             " bytes; this host does not download updates");
    } else {
        fail("the server reports this client (version " + std::to_string(version) +
             ") as outdated");
    }
}

void HostSession::onProfile(const std::string& nickname) {
    nickname_ = nickname;
    trace("login: profile of %s", nickname.c_str());
}

void HostSession::onLoginReply(CLUserLoginRes* reply) {
    loginReplied_ = true;
    trace("login: player %d %s, game server %s:%u", reply->GetPlayerID(),
          reply->GetUserStatus() == 1 ? "(existing)" : "(new)", reply->GetIp().c_str(),
          static_cast<unsigned>(static_cast<unsigned short>(reply->GetPort())));
    // The login connection has done its work once the game connection exists.
    ClientSocket* s = login_;
    login_ = nullptr;
    giveUp(s);
    game_ = new HostGameSocket(*this, reply);
}

void HostSession::onGameConnected(int probes) {
    synchronised_ = true;
    const long long offset = static_cast<long long>(game_->SvrTm() - Func::MillisecondNow());
    trace("game: connected, time synchronised after %d probes, server time offset %+lld ms",
          probes, offset);
}

void HostSession::onLoggedIn() {
    loggedIn_ = true;
    trace("game: logged in");
}

void HostSession::onPlayerInfo(const CGPlayerInfoNotice& info) {
    if (g_pGamePlayer == nullptr) g_pGamePlayer = new GamePlayer();
    g_pGamePlayer->SetSocketGame(game_);
    havePlayer_ = true;
    trace("player: id %d, level %d, gold %.0f, points %d, gems %d, crystals %d, tutorial %s",
          info.GetPlayerID(), info.GetLevel(), info.GetGold(), info.GetToken(), info.GetRmb(),
          info.GetCrystal(), info.GetIsPassGuide() == 1 ? "passed" : "not passed");
    checkPoint();
}

void HostSession::onStations(const CGStationListNotice& list) {
    haveStations_ = true;
    stationCount_ = list.GetStationListLen();
    trace("stations: %d", stationCount_);
    CGStationListElement** items = list.GetPStationList();
    for (int i = 0; items != nullptr && i < stationCount_; ++i) {
        if (items[i] == nullptr) continue;
        trace("  station %d %s, level %d", items[i]->GetStationID(),
              stationName(items[i]->GetStationID()).c_str(), items[i]->GetLevel());
    }
    checkPoint();
}

void HostSession::onItems(const CGItemListRes& items) {
    if (items.GetPacketType() != 1) {
        trace("items: bag %d, %d parts, %d captains", items.GetPacketType(),
              items.GetItemListPartLen(), items.GetItemListCaptainLen());
        return;
    }
    haveTrains_ = true;
    trainCount_ = items.GetItmeListTrainLen();
    trace("trains: %d", trainCount_);
    CGItemListElement** bag = items.GetPItemList();
    CGItemListElementTrain** trains = items.GetPItmeListTrain();
    const int n = std::min(trainCount_, items.GetItemListLen());
    if (n != trainCount_) trace("  (%d bag items for %d trains)", items.GetItemListLen(), trainCount_);
    for (int i = 0; bag != nullptr && trains != nullptr && i < n; ++i) {
        if (bag[i] == nullptr || trains[i] == nullptr) continue;
        const CGItemListElementTrain& t = *trains[i];
        const StaticTrainBean* type = StaticMgr::GetTrain(t.GetTrainTypeID());
        std::string state = t.GetDestStationID() != 0
                                ? "running to " + stationName(t.GetDestStationID())
                                : "standing at " + stationName(t.GetSrcStationID());
        trace("  train %d %s (type %d %s), %s", bag[i]->GetInBagID(),
              t.GetTrainName().c_str(), t.GetTrainTypeID(),
              type != nullptr ? type->Name.c_str() : "?", state.c_str());
    }
    checkPoint();
}

void HostSession::onArrival(const CGArrivalNotice& notice) {
    trace("arrival: train %d at stop %d, %.0f gold", notice.GetTrainID(),
          notice.GetStationIndex(), notice.GetGold());
}

void HostSession::onKeepAlive() {
    ++keepAlives_;
    trace("game: keep-alive %d answered", keepAlives_);
    checkPoint();
}

void HostSession::checkPoint() {
    if (done_) return;
    if (!(synchronised_ && loggedIn_ && havePlayer_ && haveStations_ && haveTrains_ &&
          keepAlives_ >= options_.keepAlives)) {
        return;
    }
    trace("session: REACHED: connected, time synchronised, logged in, player info, "
          "%d stations, %d trains, %d keep-alives",
          stationCount_, trainCount_, keepAlives_);
    done_ = true;
}
