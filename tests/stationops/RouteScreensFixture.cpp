/*
 * Prepares the route screens: a train type, its level row, the map markers and the data a route is
 * judged by. Routes packs id and stop pairs into an answer message and delivers it through Reply,
 * so the routes arrive as an answer does. Leg and AutoDriver instead write directly into the
 * shared distance map, the player and the train. An AutoDriver call therefore needs a train that
 * AddTrain has already filed.
 */
#include "RouteScreensFixture.h"

#include <cstdio>

#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "util/Func.h"

namespace opstest {

void RouteScreensFixture::SetUp() {
    OpsFixture::SetUp();
    root.Write("static_data/StaticTrain.js",
               "[" +
                   utiltest::Row({{0, "10"}, {1, "\"和谐号\""}, {2, "\"\""}, {4, "1"}, {5, "500"}, {6, "2000"},
                                  {7, "200"}, {8, "100"}, {9, "120"}, {10, "20"}, {11, "10"}, {12, "\"\""},
                                  {13, "\"\""}, {36, "5"}, {38, "0"}}) +
                   "]");
    root.Write("static_data/StaticTrainLevel.js", "[[1,1000,1000,1000,1000,0,0,0,0]]");
    // The base SetUp loaded the tables before these two files were written, so they need a second
    // load.
    root.LoadStatic();
    map->InitShow();
    Step();
}

void RouteScreensFixture::Routes(const std::vector<std::pair<int, std::vector<short>>>& routes) {
    CGGetSaveWpRes res;
    auto** list = new CGWpListElement*[routes.size()];
    for (size_t r = 0; r < routes.size(); ++r) {
        list[r] = new CGWpListElement();
        list[r]->SetWpid(static_cast<unsigned char>(routes[r].first));
        const std::vector<short>& stops = routes[r].second;
        // The extra slot keeps the array from having zero length when a route has no stops; the
        // length set below leaves it out.
        auto** s = new CGWayStationListElement*[stops.size() + 1];
        for (size_t k = 0; k < stops.size(); ++k) {
            s[k] = new CGWayStationListElement();
            s[k]->SetStationID(stops[k]);
        }
        list[r]->SetPWpList(s);
        list[r]->SetWpListLen(static_cast<int>(stops.size()));
    }
    res.SetPAllWpList(list);
    res.SetAllWpListLen(static_cast<int>(routes.size()));
    Reply(res);
}

void RouteScreensFixture::Leg(int a, int b, double length) {
    char key[32];
    // The larger id goes first, so Leg(1, 3) and Leg(3, 1) both set "3_1" and a leg has one length
    // in both directions.
    std::snprintf(key, sizeof key, "%d_%d", a > b ? a : b, a > b ? b : a);
    Func::sm_mapStationDistance[key] = length;
}

void RouteScreensFixture::AutoDriver(TrainData* train, int captainId) {
    auto* item = new CGItemListElement();
    item->SetBagID(2);
    item->SetInBagID(static_cast<short>(captainId));
    auto* cap = new CGItemListElementCaptain();
    cap->SetIsWork(1);
    // Counted from the server clock, so the deadline lies ahead whenever the test runs.
    cap->SetWorkdt(static_cast<double>(Func::GetServerTm() + 3600000));
    cap->SetTrainID(static_cast<short>(train->GetInBagID()));
    cap->SetDream(10);
    cap->SetName("老王");
    player()->AddCaptainData(new CaptainData(item, cap));
    // The link is kept on both sides: the captain holds the train's id and the train holds the
    // captain's. Change them together.
    train->GetTrainElement()->SetCaptainID(static_cast<short>(captainId));
}

}  // namespace opstest
