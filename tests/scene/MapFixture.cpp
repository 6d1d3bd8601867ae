/*
 * Prepares a playable map scene for tests and offers the helpers that drive and inspect it. The
 * static tables are generated once per suite into a temporary directory and extended with test
 * rows; each test then copies them into its own resource root, loads them and builds the scene
 * tree on top. Drawn pictures stand in for art and are registered before the views are created.
 * Helpers then add stations and trains through the player, move clock and frames together, and
 * convert between map and screen points.
 */
#include "MapFixture.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Screenshot.h"
#include "TestGlobals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/ChinaMapBg.h"
#include "scene/Engine.h"
#include "scene/GameSceneLayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace maptest {

// Shared by the tests of a suite: set in SetUpTestSuite, read by each SetUp and deleted in
// TearDownTestSuite, so tests must not write into it.
std::string MapFixture::s_generated;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which AppendRows then reports as having no
// closing bracket.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Appends rows (JSON arrays, comma-separated) to a generated table.
void AppendRows(const std::string& file, const std::string& rows) {
    std::string text = ReadAll(file);
    // The last bracket closes the outer array, so new rows go just before it: "[[1],[2]]" with
    // "[3]" becomes "[[1],[2],[3]" plus a newline and "]". The leading comma requires the table to
    // hold at least one row already.
    size_t end = text.rfind(']');
    ASSERT_NE(end, std::string::npos) << file;
    text.insert(end, "," + rows + "\n");
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // table is complete on disk before anyone copies it.
    std::ofstream(file, std::ios::binary) << text;
}

std::string StationRow(int id, const char* name, int cls, int x, int y) {
    char row[256];
    // A name too long for the buffer would be cut instead of overrunning it, leaving the JSON row
    // unclosed, so names have to stay short.
    std::snprintf(row, sizeof row, "[%d,\"%s\",\"\",\"\",%d,%d,%d,100,\"\",\"\",0,0,1]", id, name, cls, x, y);
    return row;
}

// A train row of 39 columns: name, range, speed; the rest 0 or empty.
std::string TrainRow(int id, int range) {
    std::string row = "[" + std::to_string(id) + ",\"测试列车\",\"\"";
    // The opening text holds columns 0 to 2 and the loop adds 36 more, which gives 39. Columns 12
    // and 13 are strings and must be quoted even when empty.
    for (int c = 3; c <= 38; ++c) {
        if (c == 12 || c == 13) row += ",\"\"";
        else if (c == 6) row += "," + std::to_string(range);
        else if (c == 7) row += ",300";
        else row += ",0";
    }
    return row + "]";
}

using Pixel = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB, straight alpha

// Rows run from the top down, and bytes are stored as R, G, B, A whatever the byte order of the
// host.
std::vector<uint8_t> Pixels(int w, int h, const Pixel& f, bool premultiply) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = f(x, y);
            uint32_t a = c >> 24;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            if (premultiply) {
                // Integer division rounds down. White at alpha 0x30 becomes 255 * 48 / 255 = 48 in
                // each channel.
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return px;
}

void AddFrame(const std::string& name, int w, int h, const Pixel& f) {
    engine::Texture2D* tex = engine::Texture2D::create();
    // The texture takes premultiplied colours, whereas WritePicture hands straight alpha to the
    // image.
    tex->initWithPremultipliedData(Pixels(w, h, f, true), w, h, engine::PixelFormat::RGBA8888);
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h))), name);
}

void WritePicture(const std::string& path, int w, int h, const Pixel& f) {
    fs::create_directories(fs::path(path).parent_path());
    engine::Image* image = engine::Image::create();
    std::vector<uint8_t> px = Pixels(w, h, f, false);
    image->initWithRawData(px.data(), w, h);
    image->saveToFile(path);
}

Pixel Disc(int size, uint32_t fill, uint32_t rim) {
    // Captures by value, because the returned function outlives this call's parameters.
    return [=](int x, int y) -> uint32_t {
        // Distances are measured from pixel centres, which keeps the disc symmetric. With size 22
        // the radius is 11: the corner pixel lies about 14.8 away and is transparent, while pixel
        // (0, 11) lies about 10.5 away and falls in the 3-pixel rim.
        float r = size / 2.f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > r) return 0;
        return d > r - 3 ? rim : fill;
    };
}

// Pictures for the frames the map uses, so screenshots read well and frame
// names can be checked.
void MakeArt() {
    AddFrame("smallcity_up_skin.png", 22, 22, Disc(22, 0xff3c8cdc, 0xff10304c));
    AddFrame("smallcity_down_skin.png", 22, 22, Disc(22, 0xff64b4ff, 0xff10304c));
    AddFrame("city_up_skin.png", 30, 30, Disc(30, 0xff30b050, 0xff104018));
    AddFrame("city_down_skin.png", 30, 30, Disc(30, 0xff60e080, 0xff104018));
    AddFrame("bigcity_up_skin.png", 40, 40, Disc(40, 0xffe05030, 0xff501008));
    AddFrame("bigcity_down_skin.png", 40, 40, Disc(40, 0xffff8060, 0xff501008));
    for (int i = 1; i <= 3; ++i) AddFrame("city_delay" + std::to_string(i) + ".png", 16, 16, Disc(16, 0xffffd020, 0xff604000));
    AddFrame("rang.png", 505, 505, [](int x, int y) -> uint32_t {
        float dx = x + 0.5f - 252.5f, dy = y + 0.5f - 252.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 252.5f) return 0;
        return d > 246.f ? 0xc0ffffff : 0x30ffffff;
    });
    // One picture per 10 degrees, counterclockwise from the right: index 0 points right and index
    // 9 points up, because dy is flipped to grow upwards.
    for (int i = 0; i < 36; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "train100%02d.png", i);
        const double a = i * 10.0 * M_PI / 180.0;
        AddFrame(name, 28, 28, [a](int x, int y) -> uint32_t {
            // A dot with a nose towards the heading.
            float dx = x + 0.5f - 14.f, dy = 14.f - (y + 0.5f);
            // Projection of the pixel onto the heading. Requiring more than 0.8 of the distance
            // keeps the nose within about 37 degrees either side of it.
            float along = static_cast<float>(dx * std::cos(a) + dy * std::sin(a));
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < 8.f) return 0xffffffff;
            if (d < 13.f && along > d * 0.8f) return 0xffff3030;
            return 0;
        });
    }
    AddFrame("zj_1.png", 145, 145, [](int x, int y) -> uint32_t { return (x < 12 || y < 12) ? 0xff5a3a1a : 0; });
    AddFrame("cemian_1.png", 12, 64, [](int, int) -> uint32_t { return 0xff5a3a1a; });
    AddFrame("top_1.png", 64, 12, [](int, int) -> uint32_t { return 0xff5a3a1a; });
}

}  // namespace

void MapFixture::SetUpTestSuite() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/map_gen_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    s_generated = tmpl;
    const std::string cmd = std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + s_generated;
    // Needs python3 on the path. A non-zero exit stops the setup here, before rows are appended to
    // tables that may not exist.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string dir = s_generated + "/static_data/";
    AppendRows(dir + "StaticStation.js",
               StationRow(kBase, "基准", 3, 10000, 3000) + "," + StationRow(kAtRange, "恰好", 2, 10000 + kRange, 3000) +
                   "," + StationRow(kBeyond, "稍远", 1, 10000 + kRange + 1, 3000) + "," +
                   StationRow(kNear, "近站", 2, 10500, 3000) + "," +
                   StationRow(kFar, "远站", 2, 10000 + 3 * kRange, 3000) + "," +
                   StationRow(kLeft, "西端", 2, 300, 2775) + "," + StationRow(kClassless, "无级", 7, 10200, 3300) + "," +
                   StationRow(kFallback, "四七", 2, 15000, 3000));
    AppendRows(dir + "StaticTrain.js", TrainRow(kTrainType, kRange) + "," + TrainRow(kTrainType1500, 1500));
    AppendRows(dir + "StaticTrainLevel.js", "[" + std::to_string(kLevel) + ",1000,1000,1000,1000,0,0,0,0]");
}

void MapFixture::TearDownTestSuite() {
    std::error_code ec;
    // The error_code overload does not throw, so a failed deletion is ignored and does not fail
    // the suite.
    fs::remove_all(s_generated, ec);
}

void MapFixture::SetUp() {
    // Each test works on its own copy, so files it changes or adds do not reach the next test.
    fs::copy(s_generated + "/static_data", root.Dir() + "/static_data", fs::copy_options::recursive);
    WritePicture(root.Dir() + "/rail_track.jpg", 16, 10, [](int x, int y) -> uint32_t {
        if (y == 0 || y == 9 || y == 2 || y == 7) return 0xff303030;     // rails
        return (x % 8 < 3) ? 0xff7a5030 : 0x00000000;                     // ties
    });
    root.LoadStatic();
    // Static state that outlives a test; it is cleared here and again in TearDown so that
    // distances from other tables cannot carry over.
    Func::sm_mapStationDistance.clear();
    testkit::ResetGlobals();
    SoundFactory::init();
    SoundFactory::SharedSoundFactory()->update(0.05f);  // sounds play from the first frame on
    Func::SetTestNow(kT0);
    ChinaMapBg::SetMaxLoadedTiles(300);
    // Frames are registered before the panel and map are created, so lookups by name during
    // creation can find them.
    MakeArt();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    main = Main::create();
    scene->addChild(main);
    panel = MainPanel::create();
    main->addChild(panel, 20);
    main->SetMainPanel(panel);
    player = new GamePlayer();
    // The global player and its info are set before the scene layer is created, so the views it
    // makes start with a player present.
    g_pGamePlayer = player;
    info = new CGPlayerInfoNotice();
    info->SetIsPassGuide(1);
    info->SetAllStationOpen(1);
    player->SetPlayerInfo(info);
    scenes = GameSceneLayer::create();
    main->addChild(scenes, 10);
    main->SetSceneLayer(scenes);
    map = scenes->GetMapLayer();
    // A fatal failure in SetUp makes the framework skip the test body, though TearDown still runs.
    ASSERT_NE(map, nullptr);
    map->InitShow();
    Step();
}

void MapFixture::TearDown() {
    testkit::ResetGlobals();
    Func::sm_mapStationDistance.clear();
}

void MapFixture::Step(float dt) {
    // The clock moves before the frame runs, so code in the frame sees the new time. It is rounded
    // to whole milliseconds: a default step of 30.3 ms adds 30, so 40 steps add 1200 ms.
    Func::AdvanceTestNow(static_cast<int64_t>(std::lround(dt * 1000.f)));
    engine::Director::shared().step(dt);
}

StationData* MapFixture::Own(int stationId) {
    CGStationListElement e;
    e.SetStationID(static_cast<unsigned short>(stationId));
    e.SetLevel(1);
    StationData* station = new StationData(&e);
    station->SetSs(StaticMgr::GetStation(stationId));
    player->AddStationData(station);
    // Comes after the player has received the station, so the map is told about one that is
    // already owned.
    map->ActiveStation(stationId);
    return station;
}

TrainData* MapFixture::AddTrain(int stationId, int trainType, int inBagId) {
    CGItemListElement* item = new CGItemListElement();
    item->SetInBagID(static_cast<unsigned short>(inBagId));
    CGItemListElementTrain* e = new CGItemListElementTrain();
    e->SetTrainTypeID(static_cast<unsigned short>(trainType));
    e->SetSrcStationID(static_cast<unsigned short>(stationId));
    e->SetRangeLevel(kLevel);
    e->SetSpeedLevel(kLevel);
    e->SetInService(1);
    TrainData* train = new TrainData(item, e);
    // Only the player's list receives the train. A test that needs the station to list it must
    // also call SetTrainVec on the StationData.
    player->AddTrainData(train);
    return train;
}

engine::Vec2 MapFixture::ScreenOf(float x, float y) const {
    const float s = map->GetCurScale();
    const engine::Vec2 root = map->GetRoot()->getPosition();
    // Map y grows downwards and screen y upwards. The height is not scaled, so the map's top edge
    // stays at root.y + CHINA_MAP_BG_HEIGHT at any scale. At scale 2 with the root at (-100, 50),
    // map point (300, 100) lands at x = 500 and 150 below that height.
    return engine::Vec2(root.x + x * s, root.y + CHINA_MAP_BG_HEIGHT - y * s);
}

engine::Vec2 MapFixture::ScreenOfStation(int stationId) const {
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    // A station without a row gives a default Vec2, which a caller cannot tell from a real point
    // by value alone.
    return row != nullptr ? ScreenOf(static_cast<float>(row->MapX), static_cast<float>(row->MapY)) : engine::Vec2();
}

engine::Vec2 MapFixture::MapOf(const engine::Vec2& screen) const {
    const float s = map->GetCurScale();
    const engine::Vec2 root = map->GetRoot()->getPosition();
    // Exact inverse of ScreenOf, up to float rounding, for the same scale and pan; moving or
    // zooming the map between the two calls breaks the match.
    return engine::Vec2((screen.x - root.x) / s, (root.y + CHINA_MAP_BG_HEIGHT - screen.y) / s);
}

std::vector<std::string> MapFixture::Texts(engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    std::vector<engine::Node*> todo{node};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (auto* label = dynamic_cast<MyLabelTTF*>(n)) out.emplace_back(label->GetString());
        // The stack is emptied from the back, so later siblings are visited first and the result
        // is not in child order. Visibility is not checked, so hidden labels are included.
        for (engine::Node* child : n->getChildren()) todo.push_back(child);
    }
    return out;
}

std::vector<std::string> MapFixture::BoxTexts() const {
    MyMsgBox* box = main->GetMbx();
    return box != nullptr && box->GetShownNode() != nullptr ? Texts(box->GetShownNode()) : std::vector<std::string>{};
}

bool MapFixture::BoxSays(const std::string& text) const {
    for (const std::string& t : BoxTexts())
        if (t == text) return true;
    return false;
}

void MapFixture::Shot(const std::string& name) const {
    if (testkit::ScreenshotDir().empty()) return;  // screenshots off
    // A failed picture is recorded but does not stop the test.
    EXPECT_TRUE(testkit::Screenshot(name)) << name;
}

void MapFixture::WriteTiles(int c0, int c1, int r0, int r1) const {
    // One picture per look, copied under every name (fast for many tiles).
    const std::string land = root.Dir() + "/tile_land.png";
    const std::string land2 = root.Dir() + "/tile_land2.png";
    WritePicture(land, 128, 128, [](int x, int y) -> uint32_t {
        return (x == 0 || y == 0) ? 0xff98b070 : 0xffc8d8a0;
    });
    WritePicture(land2, 128, 128, [](int x, int y) -> uint32_t {
        return (x == 0 || y == 0) ? 0xff90a868 : 0xffbcd094;
    });
    // copy_file does not create missing directories.
    fs::create_directories(root.Dir() + "/pic/map");
    std::string name;
    for (int j = r0; j < r1; ++j) {
        for (int i = c0; i < c1; ++i) {
            // Tiles are numbered row by row, so column i of row j is i + kCols * j.
            ChinaMapBg::GetPicFileName(name, i + ChinaMapBg::kCols * j);
            // The parity of i + j alternates the two looks like a chessboard, making neighbouring
            // tiles easy to tell apart. Overwriting lets a test write overlapping rectangles.
            fs::copy_file((i + j) % 2 ? land : land2, root.Dir() + "/" + name, fs::copy_options::overwrite_existing);
        }
    }
    const std::string over = root.Dir() + "/tile_over.png";
    const std::string over2 = root.Dir() + "/tile_over2.png";
    WritePicture(over, 512, 512, [](int x, int y) -> uint32_t { return (x < 2 || y < 2) ? 0xff708850 : 0xffb4c890; });
    WritePicture(over2, 512, 512, [](int x, int y) -> uint32_t { return (x < 2 || y < 2) ? 0xff708850 : 0xffa8bc84; });
    for (int j = 0; j < ChinaMapBg::kMinRows; ++j) {
        for (int i = 0; i < ChinaMapBg::kMinCols; ++i) {
            ChinaMapBg::GetMinPicFileName(name, i + ChinaMapBg::kMinCols * j);
            fs::copy_file((i + j) % 2 ? over : over2, root.Dir() + "/" + name, fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace maptest
