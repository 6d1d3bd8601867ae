/*
 * Builds the game state the train tests start from and lets them talk to it as a server would.
 * Small helpers turn rows into table text, which SetUp writes as static files and then loads;
 * after that it takes the scene's views, connects, dispatches a player info and keeps the
 * resulting player and panel pointers. Tests push station and train lists in as encoded frames,
 * answer requests with Reply and read what the client sent with Sent. The order in SetUp matters:
 * tables before loading, loading before the map is shown, and the player info before the player
 * pointer is read.
 */
#include "TrainsFixture.h"

#include <algorithm>

#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/SocketGame.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/net/SysMsgDefine.h"

namespace datatest {

namespace {

// Puts double quotes around the text without escaping anything, so a name with a quote or a
// backslash in it would break the row.
std::string Str(const char* s) { return std::string("\"") + s + "\""; }

std::string Stations() {
    struct S {
        int id;
        const char* name;
        int x, y, size, cls;
    };
    // The struct lists size before class, while the row below puts class in column 4, the position
    // in 5 and 6, and size in 7. Tests rely on the geometry: station 2 at (300,400) is 500 from
    // station 1, a 3-4-5 triangle.
    const S rows[] = {{1, "北京", 0, 0, 250, 3}, {2, "天津", 300, 400, 100, 2}, {3, "上海", 0, 950, 100, 3},
                      {4, "南京", 0, 200, 100, 2}, {7, "武汉", 0, 600, 100, 2}, {12, "广州", 0, 1200, 100, 3}};
    std::string out = "[";
    for (const S& r : rows) {
        // The text starts as "[", length 1, so the first row gets no comma and each later one
        // does.
        if (out.size() > 1) out += ",";
        out += utiltest::Row({{0, std::to_string(r.id)}, {1, Str(r.name)}, {4, std::to_string(r.cls)},
                              {5, std::to_string(r.x)}, {6, std::to_string(r.y)}, {7, std::to_string(r.size)},
                              {12, "1"}});
    }
    return out + "]";
}

std::string TrainTypes() {
    // Comfort, passengers and cargo are what tell the three types apart; speed, range and the
    // other columns are the same fixed values for all of them.
    auto row = [](int id, const char* name, int comfort, int person, int cargo) {
        return utiltest::Row({{0, std::to_string(id)}, {1, Str(name)}, {3, "1"}, {4, "1"}, {5, std::to_string(comfort)},
                              {6, "2000"}, {7, "200"}, {8, "100"}, {9, "120"}, {10, std::to_string(person)},
                              {11, std::to_string(cargo)}, {38, "0"}});
    };
    return "[" + row(10, "和谐号", 500, 1020, 0) + "," + row(11, "货运号", 0, 1, 2) + "," + row(12, "复兴号", 0, 2, 2) +
           "]";
}

std::string Levels() {
    return "[" + utiltest::Row({{0, "1"}, {1, "1000"}, {2, "1000"}, {3, "1000"}, {4, "1000"}, {8, "0"}}) + "]";
}

std::string Goods() {
    struct G {
        int id, use, sub, result;
    };
    // Column 4 (sub) is 0 for passengers and 1 for cargo, so types 2, 4 and 7 are the cargo ones;
    // use and result then separate the kinds within each group.
    const G rows[] = {{1, 0, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}, {4, 1, 1, 0}, {5, 0, 0, 2}, {6, 2, 0, 2}, {7, 3, 1, 2}};
    std::string out = "[";
    for (const G& g : rows) {
        if (out.size() > 1) out += ",";
        out += utiltest::Row({{0, std::to_string(g.id)}, {1, Str("货")}, {3, std::to_string(g.use)},
                              {4, std::to_string(g.sub)}, {5, std::to_string(g.result)}, {8, "0"}});
    }
    return out + "]";
}

// Copies the pointers into a new[] array, the raw form the message setters take. The elements
// themselves are not copied, and an empty list gives null, which goes with a length of 0.
template <class E>
E** Array(const std::vector<E*>& items) {
    if (items.empty()) return nullptr;
    E** p = new E*[items.size()];
    for (size_t i = 0; i < items.size(); ++i) p[i] = items[i];
    return p;
}

}  // namespace

void TrainsFixture::SetUp() {
    GameConnFixture::SetUp();
    root.Write("static_data/StaticStation.js", Stations());
    root.Write("static_data/StaticTrain.js", TrainTypes());
    root.Write("static_data/StaticTrainLevel.js", Levels());
    root.Write("static_data/StaticGoods.js", Goods());
    // Events 1 advertising, 2 station upgrade, 5 target-station advertising.
    root.Write("static_data/StaticEvent.js",
               utiltest::Table({utiltest::Row({{0, "1"}, {1, "1"}, {6, "0"}}), utiltest::Row({{0, "2"}, {1, "2"}, {6, "0"}}),
                                utiltest::Row({{0, "5"}, {1, "5"}, {6, "0"}})}));
    std::string sounds = "[";
    // The bound is inclusive, so SND_VICTORY has a row as well. Id 3, for example, becomes a row
    // with the file name "snd3".
    for (int id = 0; id <= SND_VICTORY; ++id) {
        if (id > 0) sounds += ",";
        sounds += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    root.Write("static_data/StaticSound.js", sounds + "]");
    // Has to stay between the default tables and LoadStatic: earlier, the defaults would overwrite
    // the test's tables; later, they would be written after the load.
    WriteTables();
    root.LoadStatic();
    // Comes after LoadStatic, so that the factory starts again on the sound rows written above.
    SoundFactory::Purge();
    SoundFactory::init();
    SoundFactory::SharedSoundFactory()->update(0.05f);
    // This map is static and outlives a fixture. Distances kept from a test with other stations
    // would be wrong for the same station ids here.
    Func::sm_mapStationDistance.clear();
    // The scene layer made its views on entering; the map's markers are
    // built on this test's stations.
    GameSceneLayer* layer = main->GetSceneLayer();
    stationView = layer->GetStationScene();
    runView = layer->GetRunScene();
    ASSERT_NE(stationView, nullptr);
    ASSERT_NE(runView, nullptr);
    map->InitShow();
    Connect(1);
    (void)peer.ReadAvailable(50);
    // Derived tests count on these values: player id 42 turns up in expected requests, and level
    // 20 with the tutorial passed opens what a new player would not see.
    CGPlayerInfoNotice info;
    info.SetPlayerID(42);
    info.SetIsPassGuide(1);
    info.SetLevel(20);
    info.SetToken(100);
    DispatchVia(*game, GameFrame(info));
    // Read after the dispatch, because handling the player info is what puts this login's player
    // in place.
    player = g_pGamePlayer;
    // The first player info of a login rebuilds the UI root's panels.
    hud = panel->GettitleInfoPannel();
    ASSERT_NE(hud, nullptr);
    (void)Sent();
}

void TrainsFixture::TearDown() {
    Func::sm_mapStationDistance.clear();
    GameConnFixture::TearDown();
}

// Usable once SetUp has stored the player; before that the pointer is null.
CGPlayerInfoNotice* TrainsFixture::Info() const { return player->GetPlayerInfo(); }

// Compares whole texts, so part of a longer label does not count as a match.
bool TrainsFixture::Shows(const std::string& text) const {
    const std::vector<std::string> shown = ShownTexts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// The order lets a reply handled by Update reach the screen in the same frame, so tests can check
// texts right after one call.
void TrainsFixture::Frame() {
    game->Update();
    Step();
}

void TrainsFixture::Reply(MsgBean& res) {
    Answer(res);
    Frame();
}

// Reading drains the peer, so a frame is returned by one call and not again by the next.
// Keep-alives are dropped because they would upset exact comparisons of what an action sent.
std::vector<TrainsFixture::Sent_t> TrainsFixture::Sent() {
    std::vector<Sent_t> frames;
    for (Sent_t& f : testkit::SplitFrames(peer.ReadAvailable(50))) {
        if (f.id != SYS_KEEP_ALIVE_REQ) frames.push_back(std::move(f));
    }
    return frames;
}

// Keeps order and repeats, so a request sent twice shows up twice.
std::vector<int> TrainsFixture::Ids(const std::vector<Sent_t>& sent) {
    std::vector<int> ids;
    for (const Sent_t& s : sent) ids.push_back(s.id);
    return ids;
}

// Every station gets level 1. An empty id list is sent as a null array with length 0.
void TrainsFixture::SendStations(const std::vector<int>& ids) {
    CGStationListNotice notice;
    std::vector<CGStationListElement*> list;
    for (int id : ids) {
        auto* e = new CGStationListElement();
        e->SetStationID(static_cast<short>(id));
        e->SetLevel(1);
        list.push_back(e);
    }
    notice.SetPStationList(Array(list));
    notice.SetStationListLen(static_cast<int>(list.size()));
    DispatchVia(*game, GameFrame(notice));
}

// Carries the train's own id as the in-bag id; the element built by Element has no id of its own.
CGItemListElement* TrainsFixture::Item(int id) {
    auto* item = new CGItemListElement();
    item->SetBagID(BagType_Train);
    item->SetInBagID(static_cast<short>(id));
    return item;
}

CGItemListElementTrain* TrainsFixture::Element(const TrainPlan_t& plan) {
    auto* e = new CGItemListElementTrain();
    e->SetTrainTypeID(static_cast<short>(plan.type));
    e->SetCaptainID(NetInvalidID);
    e->SetSrcStationID(static_cast<short>(plan.src));
    e->SetDestStationID(static_cast<short>(plan.dest));
    e->SetInService(static_cast<short>(plan.inService));
    e->SetTrainPlace(static_cast<unsigned char>(plan.place));
    e->SetTrainPower(static_cast<short>(plan.power));
    e->SetRangeLevel(1);
    e->SetSpeedLevel(1);
    e->SetWeightLevel(1);
    e->SetPowerLevel(1);
    std::vector<CGGoodsListElement*> goods;
    // All goods of a plan share type 1 and run from plan.src to plan.goodsEnd. GoodsElement
    // returns by value, so each one is copied to the heap for the pointer list.
    for (int g : plan.goods) goods.push_back(new CGGoodsListElement(GoodsElement(g, 1, plan.src, plan.goodsEnd)));
    e->SetPGoodsList(Array(goods));
    e->SetGoodsListLen(static_cast<int>(goods.size()));
    std::vector<CGWayStationListElement*> way;
    for (int w : plan.way) {
        auto* s = new CGWayStationListElement();
        s->SetStationID(static_cast<short>(w));
        way.push_back(s);
    }
    e->SetPWayStationIDList(Array(way));
    e->SetWayStationIDListLen(static_cast<int>(way.size()));
    return e;
}

// The two lists run in parallel: entry i of the item list holds the id and entry i of the train
// list the details. Plans with ids 7 and 9 give in-bag ids 7 and 9 at places 0 and 1, so both
// lists must be filled in the same order.
void TrainsFixture::SendTrains(const std::vector<TrainPlan_t>& trains) {
    CGItemListRes res;
    res.SetPacketType(BagType_Train);
    std::vector<CGItemListElement*> items;
    std::vector<CGItemListElementTrain*> elements;
    for (const TrainPlan_t& t : trains) {
        items.push_back(Item(t.id));
        elements.push_back(Element(t));
    }
    res.SetPItemList(Array(items));
    res.SetItemListLen(static_cast<int>(items.size()));
    res.SetPItmeListTrain(Array(elements));
    res.SetItmeListTrainLen(static_cast<int>(elements.size()));
    DispatchVia(*game, GameFrame(res));
}

CGGoodsListElement TrainsFixture::GoodsElement(int goodsId, int type, int begin, int end) {
    CGGoodsListElement e;
    e.SetGoodsID(goodsId);
    e.SetGoodsTypeID(type);
    e.SetBeginStationID(static_cast<short>(begin));
    e.SetEndStationID(static_cast<short>(end));
    return e;
}

GoodsData* TrainsFixture::Batch(int goodsId, int type, int begin, int end) {
    // Built by the same function as the goods in a train list, so both have the same fields set.
    CGGoodsListElement e = GoodsElement(goodsId, type, begin, end);
    return new GoodsData(&e);
}

}  // namespace datatest
