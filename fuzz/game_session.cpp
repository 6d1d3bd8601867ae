// The whole game as a hostile game server meets it. Each input logs a player
// in on an in-memory game connection with the generated static data (the
// game's own tables, tools/gen_static_data.py), builds the HUD, the map and
// the UI root, opens the panels the input names, then hands the client the
// input's frames one by one through the real frame reader and handlers,
// running engine frames between them. Nothing may crash, overrun, leak or
// trip a check of the undefined-behaviour sanitizer.
//
// One game is built for a run of inputs (kInputsPerGame); each input
// starts with every pop-up and box closed.
//
// Input: byte 0 the number of panels to open (low 3 bits), one byte per
// panel (an opener of the UI root, by index); then frames of u16 body
// length, u16 message id, body; the byte after each frame, when there is
// one, the frames to run after it (low 3 bits, plus one).
//
// With FUZZ_SEED_DIR set, the program first writes one input per incoming
// game message into that folder: no panel, one well-formed frame whose
// numbers, times, strings and lists (two elements each) look like a real
// server's.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Frames.h"
#include "PlaceholderArt.h"
#include "TestGlobals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "platform/FileUtils.h"
#include "scene/ChinaMap.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

// The game runs here without the placeholder art the test kit installs at
// each reset: the fuzzer feeds frames, not pictures, and decoding the art's
// sheets would take most of an input's time.
void testkit::PlaceholderArt::Install() {}

namespace {

constexpr int64_t kNow = 1767225600000LL;  // the test clock at the start of every input
constexpr float kFrame = 1.f / 33.f;

std::string g_dataDir;

// ---- plausible values for the seeds and the login -------------------------------

// Picks values by field name: real station and train type ids, times around
// the clock, small counts and levels.
class Filler {
public:
    Filler() {
        for (StaticStationBean* s : StaticMgr::GetStationVec()->GetVec())
            if (s != nullptr && stations_.size() < 8) stations_.push_back(s->StationID);
        for (StaticTrainBean* t : StaticMgr::GetTrainVec()->GetVec())
            if (t != nullptr && trains_.size() < 8) trains_.push_back(t->TrainTypeID);
        if (stations_.empty()) stations_.push_back(1);
        if (trains_.empty()) trains_.push_back(1);
    }
    unsigned char u8(const char* name) { return static_cast<unsigned char>(Small(name)); }
    short u16(const char* name) {
        if (Has(name, "Station")) return static_cast<short>(stations_[n_++ % stations_.size()]);
        if (Has(name, "TrainType") || Has(name, "TypeID") || Has(name, "TypeId"))
            return static_cast<short>(trains_[n_++ % trains_.size()]);
        return static_cast<short>(Small(name));
    }
    int i32(const char* name) {
        if (Has(name, "PlayerID") || Has(name, "PlayerId")) return 10001 + (n_++ % 3);
        if (Has(name, "Gold") || Has(name, "Income") || Has(name, "Money")) return 5000;
        return Small(name);
    }
    double f64(const char* name) {
        if (Has(name, "Tm") || Has(name, "Time") || Has(name, "DT") || Has(name, "Date"))
            return static_cast<double>(kNow + ((n_++ % 2) ? 3600000 : -3600000));
        if (Has(name, "Gold") || Has(name, "Income") || Has(name, "Exp")) return 12345.0;
        return static_cast<double>(Small(name));
    }
    std::string str(const char*) { return "测试" + std::to_string(n_++ % 10); }
    int count(const char*) { return 2; }

private:
    static bool Has(const char* name, const char* part) { return std::strstr(name, part) != nullptr; }
    int Small(const char* name) {
        if (Has(name, "Level") || Has(name, "Lv")) return 5;
        return 1 + (n_++ % 3);
    }
    std::vector<int> stations_;
    std::vector<int> trains_;
    unsigned n_ = 0;
};

// Filling<M>::Run sets every field of M by name; Fill(m, f) calls it.
template <class M>
struct Filling;
template <class M>
void Fill(M& m, Filler& f) {
    Filling<M>::Run(m, f);
}

#define CATALOG_FILL_DECL_(P, Name) \
    template <>                     \
    struct Filling<P##Name>;
#define MSG(P, Id, Const, Name, Kind) CATALOG_FILL_DECL_(P, Name)
#define ELEM(P, Name) CATALOG_FILL_DECL_(P, Name)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

#define CATALOG_FILL_HEAD_(P, Name)                  \
    template <>                                      \
    struct Filling<P##Name> {                        \
        static void Run(P##Name& m, Filler& f) {     \
            (void)m;                                 \
            (void)f;
#define MSG(P, Id, Const, Name, Kind) CATALOG_FILL_HEAD_(P, Name)
#define ELEM(P, Name) CATALOG_FILL_HEAD_(P, Name)
#define END_MSG() \
    }             \
    }             \
    ;
#define END_ELEM() END_MSG()
#define F_U8(F) m.Set##F(f.u8(#F));
#define F_U16(F) m.Set##F(f.u16(#F));
#define F_I32(F) m.Set##F(f.i32(#F));
#define F_F64(F) m.Set##F(f.f64(#F));
#define F_STR(F) m.Set##F(f.str(#F));
#define F_LIST(F, E)                                   \
    {                                                  \
        const int n = f.count(#F);                     \
        E** p = new E*[n];                             \
        for (int i = 0; i < n; ++i) {                  \
            p[i] = new E();                            \
            Fill(*p[i], f);                            \
        }                                              \
        m.SetP##F(p);                                  \
        m.Set##F##Len(n);                              \
    }
#define F_EMB(F, E)       \
    {                     \
        E* e = new E();   \
        Fill(*e, f);      \
        m.SetP##F(e);     \
    }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

template <class M>
std::string FilledFrame() {
    M m;
    Filler f;
    Fill(m, f);
    return testkit::Bytes(testkit::GameFrame(m));
}

// A seed: no panel, the frame as u16 body length, u16 id, body.
void WriteSeeds(const std::string& dir) {
    std::filesystem::create_directories(dir);
    int written = 0;
#define IN_MSG(P, Id, Const, Name)                                                         \
    {                                                                                      \
        const std::string frame = FilledFrame<P##Name>();                                  \
        const size_t body = frame.size() - 4;                                              \
        std::string seed(1, '\0');                                                         \
        seed += static_cast<char>(body >> 8);                                              \
        seed += static_cast<char>(body & 0xff);                                            \
        seed += frame.substr(2);                                                           \
        std::ofstream(dir + "/" #Name, std::ios::binary) << seed;                          \
        ++written;                                                                         \
    }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    fprintf(stderr, "game_session: %d seeds in %s\n", written, dir.c_str());
}

// ---- the panels an input may open -----------------------------------------------------

using Opener = void (*)(MainPanel*);

// Openers of the registry whose parameters are all numbers (a tab, a kind,
// a train's bag id): called with 1 for each.
template <class... A>
constexpr bool AllNumbers() {
    return (std::is_arithmetic<A>::value && ...);
}
std::vector<Opener>& Openers() {
    static std::vector<Opener> list;
    return list;
}

template <class T, T F>
struct OpenerCall;
template <class... A, void (MainPanel::*F)(A...)>
struct OpenerCall<void (MainPanel::*)(A...), F> {
    static void Call(MainPanel* p) {
        if constexpr (AllNumbers<A...>()) (p->*F)(static_cast<A>(1)...);
    }
    static constexpr bool kUsable = AllNumbers<A...>();
};

void CollectOpeners() {
#define ROW(Class, Getter, Proto, Z, C1, C2, Flags, Opener, ...)                         \
    if (OpenerCall<decltype(&MainPanel::Opener), &MainPanel::Opener>::kUsable)                                    \
        Openers().push_back(&OpenerCall<decltype(&MainPanel::Opener), &MainPanel::Opener>::Call);
#include "ui/MainPanelPanels.def"
}

// ---- one logged-in game ----------------------------------------------------------------

struct Game {
    Main* main = nullptr;
    MainPanel* panel = nullptr;
    SocketGame* socket = nullptr;
};

void Frame(Game& g, float dt = kFrame) {
    if (g.main != nullptr && !g.main->isUpdateScheduled()) g.main->update(dt);
    Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
    engine::Director::shared().step(dt);
}

void Put(Game& g, MsgBean& msg) {
    if (g_pMain == nullptr || g_pMain->GetSocketGame() != g.socket) return;
    g.socket->PutFrame(testkit::Bytes(testkit::GameFrame(msg)));
}

void LogIn(Game& g) {
    testkit::ResetGlobals();
    SoundFactory::init();
    SetScreenSize(960.f, 640.f);
    Func::SetTestNow(kNow);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    g.main = Main::create();
    scene->addChild(g.main);
    GameSceneLayer* layer = GameSceneLayer::create();
    g.main->addChild(layer, 10);
    g.main->SetSceneLayer(layer);
    if (ChinaMap* map = layer->GetMapLayer()) map->InitShow();
    g.panel = MainPanel::create();
    g.main->addChild(g.panel, 20);
    g.main->SetMainPanel(g.panel);

    ClientSocket::SetMemoryLinks(true);
    auto* login = new CLUserLoginRes();
    login->SetPlayerID(10001);
    login->SetUserStatus(1);
    login->SetIp("127.0.0.1");
    login->SetPort(9);
    login->SetToken("tok");
    login->SetMd5chk("md5");
    g.socket = new SocketGame(login);
    g.socket->SetIsSyncTime(false);
    g.main->SetSocketGame(g.socket);
    Frame(g);  // the link comes up: the login-to-game request goes out

    CGLoginToGameRes accepted;
    Put(g, accepted);
    Filler f;
    CGPlayerInfoNotice info;
    Fill(info, f);
    info.SetPlayerID(10001);
    info.SetIsPassGuide(1);
    info.SetLevel(30);
    info.SetGold(1e6);
    info.SetToken(500);
    info.SetRmb(300);
    info.SetCrystal(40);
    Put(g, info);
    CGStationListNotice stations;
    Fill(stations, f);
    Put(g, stations);
    CGItemListRes trains;
    Fill(trains, f);
    trains.SetPacketType(BagType_Train);
    Put(g, trains);
    for (int i = 0; i < 3; ++i) Frame(g);
    (void)g.socket->TakeSent();
}

void LogOut(Game& g) {
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    if (g_pMain != nullptr) g_pMain->SetSocketGame(nullptr);
    testkit::ResetGlobals();
    g = Game{};
}

void Init() {
    engine::setLogSink([](const std::string&) {});
    char tmpl[] = "/tmp/fuzz-game-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) abort();
    g_dataDir = tmpl;
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_dataDir, ec);
    });
    const std::string cmd = std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + g_dataDir +
                            " >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
        fprintf(stderr, "game_session: %s failed\n", cmd.c_str());
        abort();
    }
    engine::FileUtils& fu = engine::FileUtils::shared();
    fu.setResourceRoot(g_dataDir);
    fu.setWritablePath(g_dataDir + "/");
    StaticMgr::init();
    CollectOpeners();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Init();
    if (const char* dir = getenv("FUZZ_SEED_DIR")) WriteSeeds(dir);
    return 0;
}

// Building the game takes long (every panel's text is drawn); one game
// serves this many inputs, each starting on the bare map with the HUD, and
// a fresh one is built after them or once an input lost the player or the
// connection.
constexpr int kInputsPerGame = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game g;
    static int inputs = 0;
    const bool lost = g.main == nullptr || g_pMain != g.main || g_pGamePlayer == nullptr ||
                      g.main->GetSocketGame() != g.socket || g.main->GetMainPanel() != g.panel;
    if (lost || inputs >= kInputsPerGame) {
        if (g.main != nullptr) LogOut(g);
        LogIn(g);
        inputs = 0;
    }
    ++inputs;
    engine::TouchInjector::shared().cancelAll();
    g.panel->ShowPublicButton();
    if (MyMsgBox* box = g.main->GetMbx()) {
        for (int i = 0; i < 8 && box->GetShow(); ++i) box->SetShow(false, true);
    }
    Frame(g);
    size_t pos = 0;
    if (pos < size) {
        const int panels = data[pos++] & 7;
        for (int i = 0; i < panels && pos < size; ++i) {
            const size_t at = data[pos++] % (Openers().empty() ? 1 : Openers().size());
            if (!Openers().empty() && g_pMain != nullptr && g_pMain->GetMainPanel() == g.panel) {
                Openers()[at](g.panel);
                Frame(g);
            }
        }
    }
    while (pos + 4 <= size) {
        size_t len = static_cast<size_t>(data[pos] << 8 | data[pos + 1]);
        const int id = data[pos + 2] << 8 | data[pos + 3];
        pos += 4;
        if (len > size - pos) len = size - pos;
        if (len > 65535 - 4) len = 65535 - 4;
        std::string frame;
        const size_t total = len + 4;
        frame += static_cast<char>(total >> 8);
        frame += static_cast<char>(total & 0xff);
        frame += static_cast<char>(id >> 8);
        frame += static_cast<char>(id & 0xff);
        frame.append(reinterpret_cast<const char*>(data + pos), len);
        pos += len;
        int frames = 1;
        if (pos < size) frames = (data[pos++] & 7) + 1;
        // A handler may have dropped the connection (a kick, a relogin).
        if (g_pMain != nullptr && g_pMain->GetSocketGame() == g.socket) g.socket->PutFrame(frame);
        for (int i = 0; i < frames; ++i) Frame(g);
    }
    for (int i = 0; i < 5; ++i) Frame(g);
    if (g_pMain == g.main && g.main->GetSocketGame() == g.socket) (void)g.socket->TakeSent();
    return 0;
}
