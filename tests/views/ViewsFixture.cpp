#include "ViewsFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Image.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace viewstest {
namespace {

namespace fs = std::filesystem;

// Colour is multiplied by alpha because AddFrame hands the bytes over as premultiplied data.
// 0x80ffffff has alpha 128, so each colour byte becomes 255 * 128 / 255 = 128 and the pixel is
// 128, 128, 128, 128. Opaque colours pass through unchanged.
std::vector<uint8_t> Flat(int w, int h, uint32_t argb) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const uint32_t a = argb >> 24;
        px[i] = static_cast<uint8_t>(((argb >> 16) & 255) * a / 255);
        px[i + 1] = static_cast<uint8_t>(((argb >> 8) & 255) * a / 255);
        px[i + 2] = static_cast<uint8_t>((argb & 255) * a / 255);
        px[i + 3] = static_cast<uint8_t>(a);
    }
    return px;
}

// The frame covers the whole texture and is registered under the given name, which is how the
// views find it. It is also returned, so that AddAnimation can collect the frames of a strip.
engine::SpriteFrame* AddFrame(const std::string& name, int w, int h, uint32_t argb) {
    engine::Texture2D* tex = engine::Texture2D::create();
    tex->initWithPremultipliedData(Flat(w, h, argb), w, h, engine::PixelFormat::RGBA8888);
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    engine::SpriteFrameCache::shared().addSpriteFrame(frame, name);
    return frame;
}

// Frames are numbered from 1 with four digits, so "p_1_walk" yields p_1_walk0001.png to
// p_1_walk0004.png. Each one is darker than the last by 0x10 per channel, which makes the running
// animation visible in screenshots: 0xff3050d0 gives 0xff2040c0 and then 0xff1030b0.
void AddAnimation(const std::string& name, int frames, int w, int h, uint32_t argb) {
    std::vector<engine::SpriteFrame*> list;
    for (int i = 1; i <= frames; ++i) {
        char frame[64];
        std::snprintf(frame, sizeof frame, "%s%04d.png", name.c_str(), i);
        list.push_back(AddFrame(frame, w, h, argb - static_cast<uint32_t>(i * 0x101010)));
    }
    // At 0.1 s a frame, the four frames of p_1_walk last 0.4 s.
    engine::AnimationCache::shared().addAnimation(engine::Animation::createWithSpriteFrames(list, 0.1f), name);
}

// Unlike Flat, this keeps the colour bytes unmultiplied, as PNG files store straight alpha:
// 0x80ffffff is written as 255, 255, 255, 128. The parent folders are created first because the
// picture folders need not exist yet.
void WritePicture(const std::string& path, int w, int h, uint32_t argb) {
    fs::create_directories(fs::path(path).parent_path());
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>((argb >> 16) & 255);
        px[i + 1] = static_cast<uint8_t>((argb >> 8) & 255);
        px[i + 2] = static_cast<uint8_t>(argb & 255);
        px[i + 3] = static_cast<uint8_t>(argb >> 24);
    }
    engine::Image* image = engine::Image::create();
    image->initWithRawData(px.data(), w, h);
    image->saveToFile(path);
}

// Puts a text cell in quotes for the table rows; numeric cells go in bare. Nothing is escaped, so
// the text must not contain quotes or backslashes.
std::string Str(const std::string& s) { return "\"" + s + "\""; }

// The keys are column indexes, and columns not named here are left to utiltest::Row. Columns 5 and
// 6 grow with the id so that stations can be told apart: station 2 gets 200 and 160.
std::string StationRow(int id, const char* name, int cls, const char* flag, int special) {
    return utiltest::Row({{0, std::to_string(id)}, {1, Str(name)}, {4, std::to_string(cls)}, {5, std::to_string(id * 100)},
                          {6, std::to_string(id * 80)}, {7, "100"}, {8, Str(flag)}, {10, std::to_string(special)},
                          {12, "1"}});
}

// Columns 10 and 11 hold the passenger and cargo places, which for type 10 are the 3 and 2 behind
// a load card reading "1/3" and "0/2".
std::string TrainRow(int id, int persons, int cargo, int speed, const char* head, int gem) {
    return utiltest::Row({{0, std::to_string(id)}, {1, Str("车" + std::to_string(id))}, {6, "5000"},
                          {7, std::to_string(speed)}, {8, "100"}, {9, "120"}, {10, std::to_string(persons)},
                          {11, std::to_string(cargo)}, {12, Str(head)}, {13, Str("c.png")}, {16, std::to_string(gem)},
                          {36, "3"}, {38, "0"}});
}

// In these rows sub separates passengers (0) from cargo (1), while use and result mark the special
// kinds. Goods 6 and 7 both have result 2, but the first is cargo and the second passengers.
std::string GoodsRow(int id, int use, int sub, int result) {
    return utiltest::Row({{0, std::to_string(id)}, {1, Str("货" + std::to_string(id))}, {3, std::to_string(use)},
                          {4, std::to_string(sub)}, {5, std::to_string(result)}, {8, "0"}});
}

// Template of the position list. WriteTables replaces the two percent-marked words with the
// generated train and carriage entries. Under goods there are positions for p_1 and c_2 figures,
// but none for the p_10 and c_88 pictures that SetUp registers.
const char* const kPos = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>train</key><dict>
%TRAINS%
</dict>
<key>carriage</key><dict>
%CARRIAGES%
</dict>
<key>goods</key><dict>
<key>p_1_stand</key><string>{-20,-60}</string>
<key>p_1_wait</key><string>{-20,-50}</string>
<key>p_1_walk</key><string>{-20,-60}</string>
<key>p_1_jump</key><string>{-20,-60}</string>
<key>c_2_stay</key><string>{-20,-40}</string>
</dict>
</dict></plist>
)";

// Every type gets the same three passenger points and two cargo points, enough for the 3 and 2
// places of types 10 to 13. The driver point is a parameter because type 12 needs a different one.
std::string TrainPos(int type, const char* state, const char* driver) {
    return "<key>t_" + std::to_string(type) + "_" + state + "</key><dict>" +
           "<key>body</key><string>{-200,-200}</string>" + "<key>driver</key><string>" + driver + "</string>" +
           "<key>passenger</key><array><string>{-150,-150}</string><string>{-100,-150}</string><string>{-50,-150}</string></array>" +
           "<key>cargo</key><array><string>{50,-150}</string><string>{100,-150}</string></array>" +
           "<key>small_light</key><array><string>{10,10}</string></array>" +
           "<key>body_mask</key><string>shine.png</string><key>body_mask_point</key><string>{0,0}</string>" +
           "</dict>";
}

// One passenger and one cargo point, so each carriage shows a place of either kind.
std::string CarriagePos(int type) {
    return "<key>x_" + std::to_string(type) + "</key><dict><key>body</key><string>{0,0}</string>" +
           "<key>passenger</key><array><string>{-20,-150}</string></array>" +
           "<key>cargo</key><array><string>{30,-150}</string></array></dict>";
}

// Replaces the first occurrence of the key and leaves the text as it is when the key is absent.
// That is enough for the position template, where each marked word stands once.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

// The ids have to agree across these files: a train type needs its row in StaticTrain.js as well
// as its t_ and x_ entries in pos.plist. When adding a type, extend both the table and the loop
// below.
void ViewsFixture::WriteTables() {
    root.Write("static_data/StaticStation.js",
               utiltest::Table({StationRow(1, "北京", 1, "", 0), StationRow(2, "天津", 2, "", 0),
                                StationRow(3, "上海", 3, "", 0), StationRow(4, "广州", 4, "", 0),
                                StationRow(5, "东京", 1, "jp", 1), StationRow(7, "首尔", 4, "kr", 2),
                                StationRow(9, "无级", 7, "", 0), StationRow(11, "南京", 2, "", 0),
                                StationRow(12, "武汉", 2, "", 0), StationRow(13, "成都", 2, "", 0),
                                StationRow(14, "西安", 2, "", 0)}));
    root.Write("static_data/StaticTrain.js",
               utiltest::Table({TrainRow(10, 3, 2, 160, "", 0), TrainRow(11, 3, 2, 80, "", 5),
                                TrainRow(12, 3, 2, 100, "", 0), TrainRow(13, 3, 2, 100, "wide.png", 0),
                                TrainRow(58, 1, 0, 100, "", 0), TrainRow(100, 1, 0, 100, "", 0)}));
    root.Write("static_data/StaticTrainLevel.js", "[[1,1000,1000,1000,1000,0,0,0,0]]");
    root.Write("static_data/StaticGoods.js",
               utiltest::Table({GoodsRow(1, 0, 0, 0), GoodsRow(2, 0, 1, 0), GoodsRow(3, 0, 0, 1), GoodsRow(4, 1, 0, 0),
                                GoodsRow(5, 2, 1, 2), GoodsRow(6, 3, 1, 2), GoodsRow(7, 0, 0, 2), GoodsRow(8, 1, 1, 0)}));
    std::string trains, carriages;
    // Type 12 is left out here and added after the loop, since its driver point lies at y -600
    // instead of -120.
    for (int type : {10, 11, 13, 58, 100}) {
        trains += TrainPos(type, "stop", "{-180,-120}") + TrainPos(type, "run", "{-180,-120}");
        carriages += CarriagePos(type);
    }
    trains += TrainPos(12, "stop", "{-120,-600}") + TrainPos(12, "run", "{-120,-600}");
    carriages += CarriagePos(12);
    root.Write("ui/pos.plist", Replace(Replace(kPos, "%TRAINS%", trains), "%CARRIAGES%", carriages));
    // These pictures are files rather than cached frames. wide.png is the head picture named in
    // the row of type 13, c.png the carriage picture in every train row, and shine.png the body
    // mask named by TrainPos.
    WritePicture(root.Dir() + "/pic/train/t_0607.png", 400, 100, 0xff3060c0);
    WritePicture(root.Dir() + "/pic/train/wide.png", 1400, 100, 0xff306090);
    WritePicture(root.Dir() + "/pic/carriage/c.png", 300, 100, 0xff6090c0);
    WritePicture(root.Dir() + "/pic/train_light/shine.png", 200, 60, 0x80ffffff);
}

void ViewsFixture::SetUp() {
    ScreenTest::SetUp();
    srand(7);
    (void)Func::RandRange(0, 1);  // seeded once by the helpers; then ours
    // Seeding again after the first RandRange call discards whatever that call seeded or drew, so
    // every test starts from the same random sequence.
    srand(7);
    // A few pictures so screenshots read well.
    AddFrame("station_1_bg.png", 1136, 460, 0xff86c5e8);
    AddFrame("station_2_bg.png", 1136, 460, 0xff9ad0a0);
    AddFrame("station_3_bg.png", 1136, 460, 0xffd8c890);
    AddFrame("Fstation_2_bg.png", 1136, 460, 0xffc8a0d8);
    AddFrame("Fstation_3_bg.png", 1136, 460, 0xffe0a080);
    AddFrame("station_1_fg.png", 960, 120, 0xff707070);
    AddFrame("station_3_fg.png", 960, 120, 0xff806050);
    AddFrame("jp.gif", 60, 40, 0xffffffff);
    AddFrame("kr.gif", 60, 40, 0xffe0e0ff);
    // Boards exist for classes 1 to 4. Station 9 has class 7 and therefore finds no board picture
    // under its class number.
    for (int c = 1; c <= 4; ++c) AddFrame("station_board" + std::to_string(c) + ".png", 78, 110, 0xff8b5a2b);
    AddFrame("seat.png", 40, 50, 0xff404040);
    AddFrame("hgt.png", 200, 120, 0xffffffff);
    AddFrame("bg1.png", 1136, 300, 0xff9fd8f5);
    for (const char* strip : {"bg_map_", "bg_tree_", "font_ground_", "font_tree_"})
        for (int i = 1; i <= 5; ++i) AddFrame(strip + std::to_string(i) + ".png", 240, 60, 0xff4f8a3c);
    AddFrame("c_2_stay.png", 40, 40, 0xffc08040);
    AddFrame("c_88_stay.png", 40, 40, 0xffa06030);
    // The p_1 names match the goods keys in the position template, so a renamed animation needs
    // its key renamed too.
    AddAnimation("p_1_stand", 2, 40, 60, 0xff3050d0);
    AddAnimation("p_1_wait", 2, 40, 60, 0xff3050d0);
    AddAnimation("p_1_walk", 4, 40, 60, 0xff5070f0);
    AddAnimation("p_1_jump", 2, 40, 60, 0xff5070f0);
    AddAnimation("p_10_stand", 2, 40, 60, 0xff30a0d0);
    AddAnimation("p_10_wait", 2, 40, 60, 0xff30a0d0);
    AddAnimation("p_10_walk", 3, 40, 60, 0xff30a0d0);
    AddAnimation("p_10_jump", 2, 40, 60, 0xff30a0d0);
    AddAnimation("shiji_", 2, 50, 80, 0xff202020);
    AddAnimation("arrow_up", 2, 30, 40, 0xffff4040);  // the load-goods hint
    AddAnimation("ticket_same_city", 3, 50, 30, 0xffffd020);
    // The views build their pictures on entering: a fresh holder takes
    // these frames.
    GameSceneLayer* old = main->GetSceneLayer();
    // The new layer must be created after the frames above are registered. The main object is
    // pointed at it before the old one is removed, and map is fetched again because it would
    // otherwise still refer to the old layer.
    GameSceneLayer* layer = GameSceneLayer::create();
    main->addChild(layer, 10);
    main->SetSceneLayer(layer);
    old->removeFromParent();
    map = layer->GetMapLayer();
    // Level 20 is the default for tests that set no level of their own.
    SetLevel(20);
    Step();
}

void ViewsFixture::TearDown() { ScreenTest::TearDown(); }

// These getters start from the main object on each call instead of keeping pointers, so they
// follow the layer that SetUp swaps in.
GameSceneLayer* ViewsFixture::Scenes() const { return main->GetSceneLayer(); }
SceneStation* ViewsFixture::StationView() const { return Scenes()->GetStationScene(); }
SceneStationPlatform* ViewsFixture::Platform() const { return StationView()->GetStationPlatform(); }
RunScene* ViewsFixture::RunView() const { return Scenes()->GetRunScene(); }

int ViewsFixture::Level() const { return player()->GetPlayerInfo()->GetLevel(); }
void ViewsFixture::SetLevel(int level) { player()->GetPlayerInfo()->SetLevel(level); }

void ViewsFixture::Own(const std::vector<int>& stations) {
    for (int id : stations) {
        // Stations already owned are skipped, which lets AddTrain and Enter both call this for the
        // same id without replacing a StationData that a test or a train already refers to.
        if (player()->GetStationDataByID(id) != nullptr) continue;
        CGStationListElement element;
        element.SetStationID(static_cast<short>(id));
        element.SetLevel(1);
        player()->AddStationData(new StationData(&element));
    }
}

// Builds the train from the two message elements a server would send, then registers it with the
// player and lets it arrive at the station. All four part levels are 1 and the power is 100.
TrainData* ViewsFixture::AddTrain(int bagId, int type, int station, int carriages) {
    auto* item = new CGItemListElement();
    item->SetInBagID(static_cast<short>(bagId));
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(static_cast<short>(type));
    element->SetSrcStationID(static_cast<short>(station));
    element->SetInService(1);
    element->SetTrainPower(100);
    element->SetRangeLevel(1);
    element->SetSpeedLevel(1);
    element->SetWeightLevel(1);
    element->SetPowerLevel(1);
    element->SetCarriageNum(static_cast<unsigned char>(carriages));
    element->SetCaptainID(static_cast<short>(NetInvalidID));
    auto* train = new TrainData(item, element);
    player()->AddTrainData(train);
    // The station must be owned before the arrival, because the lookup on the next line is used
    // without a null check.
    Own({station});
    player()->GetStationDataByID(station)->TrainArrival(train);
    return train;
}

// Times are in milliseconds: with the server clock at 5,000,000 the train left at 4,999,000 and
// arrives at 5,600,000, so it is one second into its trip. The same train is returned to allow
// chaining.
TrainData* ViewsFixture::Run(TrainData* train, int dest) {
    CGItemListElementTrain* e = train->GetTrainElement();
    const int64_t now = player()->GetSvrTm();
    e->SetDestStationID(static_cast<short>(dest));
    e->SetDepartTm(static_cast<double>(now - 1000));
    e->SetArriveTm(static_cast<double>(now + 600000));
    return train;
}

// Needs a current station, as a batch with begin 0 takes its start from there. At station 1, {101,
// 1, 2} goes from 1 to 2, while {104, 1, 3, 2} starts at 2 and so counts as transit. With no
// batches the reply is still sent, just without a list.
void ViewsFixture::AnswerGoods(const std::vector<Batch_t>& batches) {
    StationData* here = player()->GetCurSrcStationData();
    CGGoodsListRes res;
    res.SetRefreshStatus(1);
    if (!batches.empty()) {
        auto** list = new CGGoodsListElement*[batches.size()];
        for (size_t i = 0; i < batches.size(); ++i) {
            list[i] = new CGGoodsListElement();
            list[i]->SetGoodsID(batches[i].id);
            list[i]->SetGoodsTypeID(batches[i].type);
            list[i]->SetBeginStationID(
                static_cast<short>(batches[i].begin != 0 ? batches[i].begin : here->GetStationID()));
            list[i]->SetEndStationID(static_cast<short>(batches[i].end));
        }
        res.SetPGoodsList(list);
        res.SetGoodsListLen(static_cast<int>(batches.size()));
    }
    Reply(res);
}

// The station and train are set before EnterStation so that the views open with them. A null train
// clears the player's train but leaves the station's own current train alone. Messages sent on the
// way in are taken and dropped at the end, so a test sees those its own actions cause.
void ViewsFixture::Enter(int station, TrainData* train, const std::vector<Batch_t>& batches) {
    Own({station});
    StationData* s = player()->GetStationDataByID(station);
    player()->SetCurSrcStationData(s);
    if (train != nullptr) s->SetCurTd(train);
    player()->SetTrainData(train);
    // The quest panel a first entry opens up to level 9 stays out of these
    // tests: the entry happens at level 20.
    const int level = Level();
    SetLevel(20);
    player()->EnterStation();
    // The test's level is restored before the first frame runs, so the platform asks for and
    // receives its goods at that level.
    SetLevel(level);
    Step();  // the platform asks for the station's goods
    AnswerGoods(batches);
    (void)TakeSent();
}

// Figures without goods data are passed over. The pointer should be looked up again after loading
// or unloading, as figures can be made anew.
SceneStationGoods* ViewsFixture::Figure(int goodsId) const {
    for (SceneStationGoods* f : Platform()->GetFigures())
        if (f->GetGd() != nullptr && f->GetGd()->GetGoodsID() == goodsId) return f;
    return nullptr;
}

// Returns the station's data for the batch, not its figure; null when no station is current.
GoodsData* ViewsFixture::Batch(int goodsId) const {
    StationData* s = player()->GetCurSrcStationData();
    return s != nullptr ? s->GetGoodsVec().Get(goodsId) : nullptr;
}

// Maps the item's own origin to world space, so scrolling or moving of its parents is included.
float ViewsFixture::ScreenX(engine::Node* item) const { return item->convertToWorldSpace(engine::Vec2()).x; }

// Takes x from the figure but y from the platform's origin plus 20, so the point does not depend
// on the figure's own height offset. The figure must not be null; check Figure's result first when
// the batch may be missing.
engine::Vec2 ViewsFixture::TapPoint(SceneStationGoods* figure) const {
    return engine::Vec2(ScreenX(figure), Platform()->convertToWorldSpace(engine::Vec2()).y + 20.f);
}

// Keeps the order of the platform's figure list and skips figures that are not visible themselves.
// Visible figures are expected to carry goods data.
std::vector<int> ViewsFixture::ShownGoods() const {
    std::vector<int> out;
    for (SceneStationGoods* f : Platform()->GetFigures())
        if (f->IsOVisible()) out.push_back(f->GetGd()->GetGoodsID());
    return out;
}

}  // namespace viewstest
