/*
 * Runs the game client without a window: it builds the scene, logs in directly or through the
 * gate, and then turns frames until the session is done. After each frame it compares the client's
 * state with flags of what it has already seen, traces what is new, and fails on refusals, lost
 * connections and native message boxes. When login, player, stations, trains and keep-alives are
 * in, it starts the requested scripts and plays them one after another. Frame time drives the
 * trace and the limits, while a wall-clock ceiling catches a session whose frames have become
 * slow.
 */
#include "HostSession.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "HostQuestScript.h"
#include "HostFleetScript.h"
#include "HostOpsScript.h"
#include "HostDriversScript.h"
#include "HostMonkey.h"
#include "HostScript.h"
#include "HostTrainScript.h"
#include "HostMarketScript.h"
#include "HostShopScript.h"
#include "HostTutorialScript.h"
#include "HostSocialScript.h"
#include "app/CreateCellRenderer.h"
#include "app/CreatePanel.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "app/MyIapDelegate.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "data/SocketLogin.h"
#include "data/TrainData.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/OffThreadWork.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/AnimationCache.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

namespace {

// The start-up screen's box for a refused user login (code 100 only).
const char* const kLoginRefusedBox = "登录失败，请稍候再试！";
// Main's box for a login connection that failed.
const char* const kConnectFailedBox = "连接服务器失败！请检查网络。";

}  // namespace

// The first visible button under the node (with the caption, when given).
MyButton* FindButton(engine::Node* node, const char* caption) {
    // A hidden node rules out its whole subtree, so a button on a hidden layer is not found even
    // if its own flag says visible.
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* button = dynamic_cast<MyButton*>(node)) {
        // A null caption accepts whichever button comes first; otherwise the label's text must
        // match exactly, and a button without a label is passed over.
        if (caption == nullptr ||
            (button->GetLabel() != nullptr && std::string(button->GetLabel()->GetString()) == caption)) {
            return button;
        }
    }
    // Depth first in child order, so "first" means first in the tree and not nearest on the
    // screen.
    for (engine::Node* child : node->getChildren()) {
        if (MyButton* found = FindButton(child, caption)) return found;
    }
    return nullptr;
}


// The start time is taken here, so wall() also counts the set-up before the first frame.
HostSession::HostSession(const HostOptions& options)
    : options_(options), start_(std::chrono::steady_clock::now()) {
    // Diagnostics still go to standard error; the bridge's native boxes are
    // also taken from them (this host has no Java side to receive them).
    engine::setLogSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        static const std::string kBox = "xxxx JniTavi_OpenMsgBox:";
        if (line.compare(0, kBox.size(), kBox) == 0) {
            // The lock covers just the list, which observeBoxes empties from the frame loop. The
            // text after the prefix is stored whole and is split there.
            std::lock_guard<std::mutex> lock(boxMutex_);
            boxes_.push_back(line.substr(kBox.size()));
        }
        // A platform purchase: "<product id>  <order id>".
        static const std::string kBuy = "xxxx JniTavi_Buy:";
        if (line.compare(0, kBuy.size(), kBuy) == 0) {
            const std::string rest = line.substr(kBuy.size());
            // Searched from the end, so a product id may itself hold two blanks. For example "pack
            // 42" has its gap at 4 and gives "pack" and order 42, read from position 6. A line
            // without the gap is dropped.
            const size_t gap = rest.rfind("  ");
            if (gap != std::string::npos) {
                std::lock_guard<std::mutex> lock(boxMutex_);
                purchases_.emplace_back(rest.substr(0, gap), std::atoll(rest.c_str() + gap + 2));
            }
        }
    });
}

// The order of the steps below matters, because the player, the scene and the shared caches still
// refer to one another while they are taken down.
HostSession::~HostSession() {
    // The sink captures this object, so it goes first: a line logged during the rest of the
    // clean-up must not reach members that are being destroyed.
    engine::setLogSink(nullptr);
    // The player first: it still reaches Main's message boxes.
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    // The scene takes Main (which closes and releases its connections) and
    // the start-up screen with it.
    engine::Director::shared().reset();
    // Gives back the reference that setUpClient took. It comes after the director's reset, so the
    // scene stays alive until the director has let go of it.
    if (scene_ != nullptr) scene_->release();
    scene_ = nullptr;
    // These two were held through the scene, so the pointers are just cleared and not released a
    // second time.
    main_ = nullptr;
    preloader_ = nullptr;
    MyGate::Purge();
    MyDownLoader::SetShared(nullptr);
    // Matches the init in run, which happens only when a resource folder was given.
    if (staticLoaded_) StaticMgr::Shutdown();
    // Textures made at run time (a button's generated images) go with the caches.
    engine::AnimationCache::shared().removeAllAnimations();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    // A scratch folder this session made itself goes with it; one the
    // caller named stays.
    if (!scratchDir_.empty()) {
        // The error_code form reports a failure instead of throwing, which a destructor must not
        // let out.
        std::error_code ec;
        std::filesystem::remove_all(scratchDir_, ec);
        if (ec) std::fprintf(stderr, "host: cannot remove %s: %s\n", scratchDir_.c_str(), ec.message().c_str());
    }
}

// Swaps the list out under the lock, so a purchase is handed out once and one logged meanwhile
// waits for the next call.
std::vector<std::pair<std::string, long long>> HostSession::takePurchases() {
    std::vector<std::pair<std::string, long long>> out;
    std::lock_guard<std::mutex> lock(boxMutex_);
    out.swap(purchases_);
    return out;
}

// Taken from the steady clock, so a change of the system time during a session cannot shift the
// limits.
double HostSession::wall() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Session time is counted in frames and not measured: at 1/33 s a frame, 330 frames read as 10 s
// however long they really took. The trace stamps, the time limit and the scripts' step budgets
// use this clock.
double HostSession::elapsed() const { return static_cast<double>(frames_) * kFrameSeconds; }

void HostSession::pace() {
    // Each frame takes at least its share of wall clock; a frame that took
    // longer gives no credit to the ones after it.
    // What another thread does (an HTTP request, a picture's decoding, the
    // resource download) takes real time: meanwhile the frames run at the
    // phone's pace.
    const bool offThread = engine::HttpClient::shared().pendingRequestCount() > 0 ||
                           engine::TextureCache::shared().pendingAsyncLoads() > 0 || engine::OffThreadWork::any();
    // A cap of 1.0 means real time and kSpeedCap the fast run. Without the slower pace, frame time
    // would race ahead of work that takes real seconds, and the budgets would run out before an
    // answer could arrive.
    const double cap = options_.realTime || waitingOnClientClock_ || offThread ? 1.0 : kSpeedCap;
    const double now = wall();
    // The max drops any backlog. With a frame of 0.030 s and a cap of 1, a time now of 5.000 and a
    // last due time of 4.000 give 4.970 + 0.030 = 5.000, so no sleep. A last due time of 4.990
    // gives 5.020 and a sleep of 0.020 s.
    nextFrameAt_ = std::max(nextFrameAt_, now - kFrameSeconds / cap) + kFrameSeconds / cap;
    if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

void HostSession::trace(const char* format, ...) {
    char line[1024];
    va_list ap;
    va_start(ap, format);
    // Cuts a line longer than the buffer instead of overrunning it, so very long texts appear
    // shortened in the trace.
    vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    std::printf("[%7.3f] %s\n", elapsed(), line);
    // Flushed line by line, so the trace is complete up to the last event even if the process
    // dies.
    std::fflush(stdout);
}

void HostSession::fail(const std::string& why) {
    // The first failure wins: later ones are often its consequences and would hide the cause in
    // the trace.
    if (done_) return;
    trace("session: FAILED: %s", why.c_str());
    failed_ = true;
    // Setting this ends the frame loop after the current frame, and the observers that check it
    // stop reading the client.
    done_ = true;
}

// Gives "?" without static data, for an unknown id and for an empty name, so it can go into a
// trace line as it is.
std::string HostSession::stationName(int id) const {
    const StaticStationBean* row = staticLoaded_ ? StaticMgr::GetStation(id) : nullptr;
    if (row == nullptr || row->Name.empty()) return "?";
    return row->Name;
}

// The start-up scene with the start-up screen and Main in it, as after the
// platform login: the account is Main's, the version texts the screen's.
void HostSession::setUpClient() {
    scene_ = engine::Scene::create();
    // The session keeps its own reference, because the destructor resets the director first and
    // releases the scene afterwards.
    scene_->retain();
    preloader_ = Preloader::create();
    // The build number goes in as text; observeLogin reads it back from this screen to work out
    // the resource version.
    preloader_->SetVersionTexts(options_.version, std::to_string(options_.build), options_.channel);
    // This host plays no splash: the screen stays hidden (and so idle) and
    // only keeps the texts and boxes.
    preloader_->setVisible(false);
    scene_->addChild(preloader_, 10);
    main_ = Main::create();
    scene_->addChild(main_, 100);
    engine::Director::shared().runWithScene(scene_);
}

// Prepares the folders and static data before the client is made, then starts the login and turns
// frames until a result. Returns 0 for a session that reached its end and 1 for a failed one.
int HostSession::run() {
    std::string writable = options_.writableDir;
    if (writable.empty()) {
        // mkdtemp writes the folder's real name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/railway_host-XXXXXX";
        if (::mkdtemp(tmpl) == nullptr) {
            fail("no writable folder");
            return 1;
        }
        writable = tmpl;
        // Set just for a folder made here; the destructor removes whatever this names, so a folder
        // given by the caller must not be stored in it.
        scratchDir_ = writable;
    }
    engine::FileUtils::shared().createDirectories(writable);
    // The path gets its closing slash here, while the trace and the clean-up use the name without
    // it.
    engine::FileUtils::shared().setWritablePath(writable + "/");
    trace("writable folder: %s", writable.c_str());
    if (!options_.dataDir.empty()) {
        engine::FileUtils::shared().setResourceRoot(options_.dataDir);
        StaticMgr::init();
        // Guards the later table lookups: without a resource folder the trace shows ids with "?"
        // for the names.
        staticLoaded_ = true;
        const auto* trains = StaticMgr::GetTrainVec();
        trace("static data: %s (%d train types)", options_.dataDir.c_str(),
              trains != nullptr ? static_cast<int>(trains->GetVec().size()) : 0);
    }
    setUpClient();
    if (!options_.gateHost.empty()) {
        // The client's own gate client asks; its first answer makes the
        // (hidden) start button, and the login connection goes to its first
        // server.
        const std::string gate = options_.gateHost + ":" + std::to_string(options_.gatePort);
        trace("gate: asking %s for the login servers", gate.c_str());
        // Both host entries get the same address, as the command line names just one gate.
        MyGate::SetGateHosts(gate, gate);
        MyGate* gateClient = MyGate::Shared();
        // Joins the running scene, so that the gate client is part of what the frame loop drives.
        scene_->addChild(gateClient, 200);
        // Lets observeGate act. The login is then started from there, once the answer has come in.
        askedGate_ = true;
        gateClient->HttpGateInfo();
    } else {
        // Without a gate, the named login server is set directly, and the login starts before the
        // first frame.
        MyGate::Shared()->SetLoginServer(options_.loginHost, options_.loginPort);
        connectLogin();
    }

    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(kFrameSeconds);
    while (!done_) {
        // Two limits guard the loop: this one on frame time, and the next on real time for frames
        // that take far longer than they should.
        if (elapsed() > options_.timeLimit) {
            fail("time limit of " + std::to_string(static_cast<int>(options_.timeLimit)) + " s reached");
            break;
        }
        if (wall() > options_.timeLimit * kWallCeiling) {
            fail("wall-clock ceiling of " + std::to_string(static_cast<int>(options_.timeLimit * kWallCeiling)) +
                 " s reached");
            break;
        }
        // The engine's frame: scheduled updates (Main pumps the connections
        // and drives the downloader), actions, work posted to the main thread
        // (the gate answer) and the autorelease drain.
        director.mainLoop(static_cast<float>(kFrameSeconds));
        ++frames_;
        // Looks at the client after its frame is complete, so the state read here already includes
        // the work posted to the main thread.
        observe();
        pace();
    }
    trace("session: %lld frames in %.1f s of wall clock", frames_, wall());
    return failed_ ? 1 : 0;
}

void HostSession::connectLogin() {
    trace("session: connecting to the login server %s:%d as %s", options_.loginHost.c_str(),
          options_.loginPort, options_.user.c_str());
    // Set before the login goes out, so observeGate cannot start a second one in a later frame.
    loginStarted_ = true;
    // The platform login's hand-over: its gem packs, the account, the
    // information screen and a login connection to the gate's first server.
    MyIapDelegate::shared()->init();
    main_->DoLogin(options_.user, options_.key, options_.ext, options_.extKey);
}

void HostSession::observeGate() {
    // The hidden start menu is the sign that the gate has answered, since the client builds it
    // from that answer. Before that there is nothing to read, and after the login has started the
    // answer is no longer needed.
    if (!askedGate_ || loginStarted_ || preloader_->GetStartMenu() == nullptr) return;
    const WzGateBean& answer = MyGate::Shared()->GetCgb();
    if (answer.svrs.empty()) {
        fail("the gate lists no login server");
        return;
    }
    const WzGateSvrsBean& first = answer.svrs.front();
    trace("gate: %d server(s), first %s at %s:%d%s", static_cast<int>(answer.svrs.size()),
          first.name.c_str(), first.domain.c_str(), first.port,
          answer.svrs.back().isProtect == 1 ? " (under maintenance)" : "");
    // Overwrites the session's own copy of the options, so connectLogin names the server really
    // used and not the default one.
    options_.loginHost = first.domain;
    options_.loginPort = first.port;
    connectLogin();
}

// Runs once a frame, from the earliest stage of the session to the latest. The checks of done_ in
// between matter, because any of the observers may fail the session.
void HostSession::observe() {
    if (done_) return;
    observeGate();
    observeLogin();
    SocketGame* game = main_->GetSocketGame();
    if (!done_ && game != nullptr) observeGame(game);
    // Comes before the test for a lost connection, so that a box from the client, which tells
    // more, gives the reason for the failure.
    observeBoxes();
    // Once the login reply has been seen, a missing game socket can only mean that the connection
    // has gone; before that it is the normal state.
    if (!done_ && loginReplied_ && main_->GetSocketGame() == nullptr) {
        fail("game connection lost");
    }
    checkPoint();
}

void HostSession::observeLogin() {
    // Every event below has a flag that is set on first sight, so a state that lasts for many
    // frames is traced once.
    if (!loginConnected_ && preloader_->getHaveConnect()) {
        loginConnected_ = true;
        trace("login: connected");
    }
    if (!resourcesChecked_ && main_->GetReplaceLoadResCount() > 0) {
        resourcesChecked_ = true;
        // Combines the downloader's resource version with the build text held by the start-up
        // screen, through the client's own rule.
        const int version = SocketLogin::CurVerNumber(
            MyDownLoader::Shared()->GetLocalResVersionNumber(), preloader_->GetBuildStr());
        trace("login: resources checked (version %d)", version);
    }
    observeUpdate();
    if (!profileSeen_ && main_->GetQquin() != nullptr) {
        profileSeen_ = true;
        trace("login: profile of %s", main_->GetQquin()->GetNickname().c_str());
    }
    SocketGame* game = main_->GetSocketGame();
    // The login reply is read from the game socket object, so it can be seen as soon as that
    // object exists and holds one.
    if (!loginReplied_ && game != nullptr && game->GetLoginRes() != nullptr) {
        loginReplied_ = true;
        const CLUserLoginRes& reply = *game->GetLoginRes();
        // The port goes through an unsigned 16-bit value, so one held as a negative number prints
        // correctly: -25536 becomes 40000.
        trace("login: player %d %s, game server %s:%u", reply.GetPlayerID(),
              reply.GetUserStatus() == 1 ? "(existing)" : "(new)", reply.GetIp().c_str(),
              static_cast<unsigned>(static_cast<unsigned short>(reply.GetPort())));
    }
}

// Follows the game connection from time synchronisation to the train list. The flags set here are
// what checkPoint needs before it calls the session ready.
void HostSession::observeGame(SocketGame* game) {
    if (!synchronised_ && game->IsSyncDone()) {
        synchronised_ = true;
        // Server time minus local time in milliseconds: a plus sign means the server's clock is
        // ahead of this machine.
        const long long offset = static_cast<long long>(game->SvrTm() - Func::MillisecondNow());
        trace("game: connected, time synchronised after %d probes, server time offset %+lld ms",
              game->GetProbeCount(), offset);
    }
    // A new player: the client asks for the home province.
    observeCreatePanel();
    // Zero means accepted and a positive code refused. A negative value matches neither branch, so
    // the session simply looks again in the next frame.
    const int code = game->GetLoginToGameCode();
    if (!loggedIn_ && code == 0) {
        loggedIn_ = true;
        trace("game: logged in");
    } else if (!loggedIn_ && code > 0) {
        fail("login to the game refused with code " + std::to_string(code));
        return;
    }
    // The player object can exist before its information has arrived, so both are tested.
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    if (!havePlayer_ && info != nullptr) {
        havePlayer_ = true;
        trace("player: id %d, level %d, gold %.0f, points %d, gems %d, crystals %d, tutorial %s",
              info->GetPlayerID(), info->GetLevel(), info->GetGold(), info->GetToken(),
              info->GetRmb(), info->GetCrystal(),
              info->GetIsPassGuide() == 1 ? "passed" : "not passed");
    }
    const CGStationListNotice* stations = game->GetStationList();
    if (!haveStations_ && stations != nullptr) {
        haveStations_ = true;
        // Kept for the summary line of checkPoint. It is the count the server announced, even if
        // some entries turn out to be empty.
        stationCount_ = stations->GetStationListLen();
        trace("stations: %d", stationCount_);
        CGStationListElement* const* items = stations->GetPStationList();
        for (int i = 0; items != nullptr && i < stationCount_; ++i) {
            if (items[i] == nullptr) continue;
            trace("  station %d %s, level %d", items[i]->GetStationID(),
                  stationName(items[i]->GetStationID()).c_str(), items[i]->GetLevel());
        }
    }
    // The trains the player filed from the train list, in service first.
    std::vector<TrainData*> fleet;
    if (g_pGamePlayer != nullptr) {
        // A copy, so adding the backup trains to it leaves the player's own list as it is.
        fleet = g_pGamePlayer->GetTrainDataArray();
        const std::vector<TrainData*>& backup = g_pGamePlayer->GetBackupTrainDataVec();
        fleet.insert(fleet.end(), backup.begin(), backup.end());
    }
    // Waits for at least one train, which makes a non-empty fleet a condition for reaching the
    // point.
    if (!haveTrains_ && !fleet.empty()) {
        haveTrains_ = true;
        trainCount_ = static_cast<int>(fleet.size());
        trace("trains: %d", trainCount_);
        for (TrainData* train : fleet) {
            const CGItemListElementTrain* t = train->GetTrainElement();
            if (t == nullptr) continue;
            const StaticTrainBean* type = staticLoaded_ ? StaticMgr::GetTrain(t->GetTrainTypeID()) : nullptr;
            // The service flag decides first, since a train out of service has no journey to
            // report. After that a destination of 0 means the train is standing at its source
            // station.
            std::string state = t->GetInService() != TRAIN_IN_SERVICE ? "out of service"
                                : t->GetDestStationID() != 0
                                    ? "running to " + stationName(t->GetDestStationID())
                                    : "standing at " + stationName(t->GetSrcStationID());
            trace("  train %d %s (type %d %s), %s", train->GetInBagID(), t->GetTrainName().c_str(),
                  t->GetTrainTypeID(), type != nullptr ? type->Name.c_str() : "?", state.c_str());
        }
    }
    // Catches up one by one, so a count that jumps from 1 to 3 between two frames still traces
    // answers 2 and 3.
    while (keepAlives_ < game->GetKeepAliveCount()) {
        ++keepAlives_;
        trace("game: keep-alive %d answered", keepAlives_);
    }
}

// The information screen's status line (connecting, the update's progress)
// and the update itself.
void HostSession::observeUpdate() {
    MyLabelTTF* status = main_->GetInfoStatusLabel();
    const std::string text = status != nullptr ? status->GetString() : "";
    // The label is read every frame, but a line is written just when its text changes; an empty
    // text does not reset what was last seen.
    if (!text.empty() && text != statusSeen_) {
        statusSeen_ = text;
        trace("info: %s", text.c_str());
    }
    MyDownLoader* mdl = main_->GetMdl();
    const int state = mdl != nullptr ? mdl->GetState() : MyDownLoader::DL_IDLE;
    // The states are traced on change. A state that begins and ends within one frame is not seen
    // here, as this runs once after each frame.
    if (state == downloadState_) return;
    downloadState_ = state;
    const CLResourceVerRes* reply = mdl->GetReply();
    if (state == MyDownLoader::DL_RUNNING && reply != nullptr) {
        trace("update: version %d, %d files, %d bytes from %s", reply->GetVersion(), reply->GetFileListLen(),
              reply->GetBytes(), reply->GetBaseUrl().c_str());
    } else if (state == MyDownLoader::DL_APPLIED) {
        trace("update: applied, resources now at version %d (%.0f bytes fetched)",
              mdl->GetLocalResVersionNumber(), mdl->GetDownloadedBytes());
    } else if (state == MyDownLoader::DL_FAILED) {
        trace("update: could not start, going on with the resources at hand");
    }
}

// The home-province choice, played as a player would: page to the card of
// the province, tap it, then tap "确定".
void HostSession::observeCreatePanel() {
    // Makes at most one move per frame and then returns, so the client can react to a tap before
    // the next look at its panel.
    CreatePanel* panel = main_->GetCreatePanel();
    // While the pages slide the cards are moving, so a tap has to wait until they stand still.
    if (provincePicked_ || panel == nullptr || panel->IsSliding() || !panel->isVisible()) return;
    if (panel->GetChoiceLayer()->isVisible()) {
        MyPageList* list = panel->GetPageList();
        for (ICellRenderer* cell : list->GetCells()) {
            auto* card = dynamic_cast<CreateCellRenderer*>(cell);
            // Cells of another type or without a province are skipped, and the match goes by
            // province id and not by position.
            if (card == nullptr || card->GetProvince() == nullptr ||
                card->GetProvince()->ProvinceID != options_.province) {
                continue;
            }
            trace("create: new player, tapping the card of %s (page %d of %d)", card->GetProvince()->Name.c_str(),
                  list->GetCurPage(), list->GetTotalPage());
            // The card's own button is tapped, whatever its caption. The confirm layer is then
            // handled in a later frame.
            engine::tapNode(FindButton(card, nullptr));
            return;
        }
        // Allows 64 page turns, counts 0 to 63, so a list that keeps claiming a next page ends in
        // the failure below and not in an endless loop.
        if (list->HasNextPage() && createPages_++ < 64) {
            engine::tapNode(panel->GetNextButton());
            return;
        }
        fail("no card for the home province " + std::to_string(options_.province));
        return;
    }
    if (panel->GetConfirmLayer()->isVisible()) {
        trace("create: %s, tapping 确定", panel->GetConfirmLabel()->GetString());
        engine::tapNode(FindButton(panel->GetConfirmLayer(), "确定"));
        // The label is read again after the tap, so this line shows what the client made of the
        // choice.
        trace("create: %s", panel->GetConfirmLabel()->GetString());
        // Stops further taps, since the panel may stay visible until the server answers.
        provincePicked_ = true;
    }
}

// The native message boxes the client asked the platform for.
void HostSession::observeBoxes() {
    std::vector<std::string> boxes;
    {
        // Holds the lock just for the swap, so the tracing and failing below, which may log, run
        // without it.
        std::lock_guard<std::mutex> lock(boxMutex_);
        boxes.swap(boxes_);
    }
    // Boxes that come up after the session is decided are taken off the list and dropped.
    if (done_ || boxes.empty()) return;
    // "<text>  <code>"
    const std::string& line = boxes.back();
    // Split at the last double blank, so the text may contain blanks of its own: "try  again  -3"
    // gives "try  again" and the code "-3". Without a gap the code shows as "?".
    const size_t gap = line.rfind("  ");
    const std::string text = gap == std::string::npos ? line : line.substr(0, gap);
    const std::string code = gap == std::string::npos ? "?" : line.substr(gap + 2);
    trace("box: %s (code %s)", text.c_str(), code.c_str());
    // The code is tested before the texts, so an outdated client is named as such whatever the box
    // says.
    if (code == "-3") {
        fail("the server reports this client as outdated");
    } else if (text == kLoginRefusedBox) {
        fail("login refused with code 100");
    } else if (text == kConnectFailedBox) {
        // The client shows the same box in both cases; whether a connection was seen earlier tells
        // a lost one from one never made.
        fail(loginConnected_ ? "login connection lost" : "cannot reach the login server");
    } else {
        // A box that fits none of the cases above also ends the session, because there is no
        // player to answer it.
        fail("the client gave up: " + text);
    }
}

// Decides when the login part is complete, then hands the remaining frames to the requested
// scripts.
void HostSession::checkPoint() {
    if (done_) return;
    const bool ready = synchronised_ && loggedIn_ && havePlayer_ && haveStations_ && haveTrains_;
    // The keep-alives come on the client's wall clock: nothing else to wait for.
    waitingOnClientClock_ = ready && keepAlives_ < options_.keepAlives;
    if (!ready || keepAlives_ < options_.keepAlives) return;
    // The scripts are made once, on reaching the point, when the player and Main's connection are
    // there for them to use.
    if (!pointReached_) {
        pointReached_ = true;
        trace("session: REACHED: connected, time synchronised, logged in, player info, "
              "%d stations, %d trains, %d keep-alives",
              stationCount_, trainCount_, keepAlives_);
        if (!options_.social.empty())
            social_.reset(new HostSocialScript(*this, options_.social == "settlement"));
        if (options_.depart) trains_.reset(new HostTrainScript(*this, main_));
        if (options_.tutorial) tutorial_.reset(new HostTutorialScript(*this));
        if (options_.quests) quests_.reset(new HostQuestScript(*this, main_));
        if (options_.ops) ops_.reset(new HostOpsScript(*this, main_));
        if (options_.fleet) fleet_.reset(new HostFleetScript(*this, main_));
        if (options_.drivers) drivers_.reset(new HostDriversScript(*this, main_));
        if (options_.market) market_.reset(new HostMarketScript(*this));
        if (options_.shops) shops_.reset(new HostShopScript(*this, main_));
        if (options_.monkey) {
            // The random taps need screens from the first action on, so they are made here and not
            // in a step of their own.
            HostScript::GiveScreens(*this, main_);
            monkey_.reset(new HostMonkey(*this, main_, options_.monkeySeed, options_.monkeyTaps));
        }
    }
    // The scripts run one after another, in this order and not in the order of the command line.
    // Each returns here until it is over, and a finished one answers true at once in later frames,
    // so the chain moves on to the next.
    if (tutorial_ != nullptr && !tutorial_->Step(elapsed())) return;
    if (trains_ != nullptr && !trains_->Step(elapsed())) return;
    if (quests_ != nullptr && !quests_->Step(elapsed())) return;
    if (ops_ != nullptr && !ops_->Step(elapsed())) return;
    if (fleet_ != nullptr && !fleet_->Step(elapsed())) return;
    if (drivers_ != nullptr && !drivers_->Step(elapsed())) return;
    if (market_ != nullptr && !market_->Step(elapsed())) return;
    if (shops_ != nullptr && !shops_->Step(elapsed())) return;
    if (monkey_ != nullptr && !monkey_->Step()) return;
    // The social script comes last. With no social script, the session ends as soon as the ones
    // before it are over, or at the point itself when none was asked for.
    if (social_ == nullptr || social_->Step(elapsed())) done_ = true;
}
