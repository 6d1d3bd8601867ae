/*
 * Prepares the data that fleet tests run on: static tables written as JSON text, trains filed on
 * the player, and a server answer with saved routes. The tables supply the types and stations that
 * trains and routes refer to by id. Tests describe trains with a Plan and routes as id and station
 * lists, and the code here turns them into the objects a server message would carry.
 */
#include "FleetFixture.h"

#include <string>

#include "UtilTestSupport.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "util/SoundFactory.h"
#include "zel/net/msg/CGMsgs.h"

namespace fleettest {

namespace {
// Copies the pointers into a heap array, as the message lists expect. An empty list gives null,
// and callers set the length separately because the array does not carry it.
template <class E>
E** Array(const std::vector<E*>& items) {
    if (items.empty()) return nullptr;
    E** p = new E*[items.size()];
    for (size_t i = 0; i < items.size(); ++i) p[i] = items[i];
    return p;
}
}  // namespace

void FleetTest::WriteTables() {
    std::string sounds = "[";
    // Writes one row per id from 0 up to and including SND_VICTORY, with a comma before each row
    // but the first.
    for (int id = 0; id <= SND_VICTORY; ++id) {
        if (id > 0) sounds += ",";
        sounds += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    root.Write("static_data/StaticSound.js", sounds + "]");
    // Numbers in the braces are column positions. Stations 1 and 2 lie 500 apart in a straight
    // line, from (0, 0) to (300, 400), and station 3 is 950 from station 1.
    auto station = [](int id, const char* name, int x, int y) {
        return utiltest::Row({{0, std::to_string(id)}, {1, std::string("\"") + name + "\""}, {4, "1"},
                              {5, std::to_string(x)}, {6, std::to_string(y)}});
    };
    root.Write("static_data/StaticStation.js", "[" + station(1, "北京", 0, 0) + "," + station(2, "天津", 300, 400) +
                                                   "," + station(3, "上海", 0, 950) + "]");
    // The types differ only in id, name and column 36, which is 5 for type 10 and 0 for type 12.
    auto train = [](int id, const char* name, int carriages) {
        return utiltest::Row({{0, std::to_string(id)}, {1, std::string("\"") + name + "\""}, {2, "\"\""},
                              {4, "1"}, {5, "500"}, {6, "2000"}, {7, "200"}, {8, "100"}, {9, "120"},
                              {10, "1020"}, {12, "\"\""}, {13, "\"\""}, {36, std::to_string(carriages)}, {38, "0"}});
    };
    root.Write("static_data/StaticTrain.js", "[" + train(10, "和谐号", 5) + "," + train(12, "复兴号", 0) + "]");
}

void FleetTest::SetUp() { testkit::ScreenTest::SetUp(); }

TrainData* FleetTest::Add(const Plan& p) {
    auto* item = new CGItemListElement();
    item->SetBagID(BagType_Train);
    item->SetInBagID(static_cast<short>(p.id));
    auto* e = new CGItemListElementTrain();
    e->SetTrainTypeID(static_cast<short>(p.type));
    e->SetCaptainID(NetInvalidID);
    e->SetSrcStationID(static_cast<short>(p.src));
    e->SetDestStationID(static_cast<short>(p.dest));
    e->SetInService(1);
    e->SetTrainPlace(static_cast<unsigned char>(p.place));
    e->SetTrainPower(static_cast<short>(p.power));
    e->SetArriveTm(p.arrive);
    e->SetGjWpId(static_cast<unsigned char>(p.gjWp));
    // Fixed levels that the train card test reads back as 2级 for the group and 3级 for the
    // carriages.
    e->SetGroupNum(2);
    e->SetCarriageNum(3);
    e->SetRangeLevel(1);
    e->SetSpeedLevel(1);
    e->SetWeightLevel(1);
    e->SetPowerLevel(1);
    // The name follows from the id, so train 2 is 车2; the rename test relies on this for its
    // duplicate name.
    e->SetTrainName("车" + std::to_string(p.id));
    auto* t = new TrainData(item, e);
    if (p.goods) {
        CGGoodsListElement g;
        g.SetGoodsID(100 + p.id);
        g.SetGoodsTypeID(1);
        g.SetBeginStationID(static_cast<short>(p.src));
        g.SetEndStationID(2);
        // The fixture keeps the batch because the train only holds a pointer to it. Growing the
        // vector moves the unique_ptr, not the batch, so earlier pointers stay valid.
        batches.push_back(std::make_unique<GoodsData>(&g));
        t->DoLoadGoods(batches.back().get());
    }
    player()->AddTrainData(t);
    return t;
}

// Builds the answer from the inside out: {1, {1, 4, 2}} becomes a route with id 1 and three
// station elements in that order. Route ids must fit in an unsigned char.
void FleetTest::ReplyRoutes(const std::vector<std::pair<int, std::vector<int>>>& routes) {
    CGGetSaveWpRes res;
    std::vector<CGWpListElement*> list;
    for (const auto& r : routes) {
        auto* e = new CGWpListElement();
        e->SetWpid(static_cast<unsigned char>(r.first));
        std::vector<CGWayStationListElement*> ids;
        for (int s : r.second) {
            auto* w = new CGWayStationListElement();
            w->SetStationID(static_cast<short>(s));
            ids.push_back(w);
        }
        e->SetPWpList(Array(ids));
        e->SetWpListLen(static_cast<int>(ids.size()));
        list.push_back(e);
    }
    res.SetPAllWpList(Array(list));
    res.SetAllWpListLen(static_cast<int>(list.size()));
    Reply(res);
}

void FleetTest::SetCapacity(int n) { player()->GetPlayerInfo()->SetTrainMaxNum(static_cast<short>(n)); }

}  // namespace fleettest
