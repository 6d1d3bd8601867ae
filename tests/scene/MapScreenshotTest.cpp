// Pictures of the map for a person to look at: the generated stations
// around the capital at three scales, and a route being planned.
#include <string>
#include <vector>

#include "MapFixture.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/ChinaMapBg.h"
#include "scene/Engine.h"
#include "zel/control/MyButton.h"
#include "scene/Station.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace maptest {
namespace {

const int kCapital = 101;

class MapShots : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        WriteTiles(130, 165, 4, 24);
        // The stations of the first three provinces are owned.
        for (const StaticStationBean* row : StaticMgr::GetStationVec()->GetVec())
            if (row->ProvinceID >= 1 && row->ProvinceID <= 3 && row->StationID < 9000) Own(row->StationID);
        player->GetStationDataByID(kCapital)->SetTrainVec({AddTrain(kCapital, kTrainType, 90)});
        player->GetStationDataByID(kCapital)->SetCurTransitGoodsNum(3);
        map->UpdateStationState();
        map->StationUpgrade(102);
    }
    // An owned station other than `not` within the range of `from`.
    int OwnedWithin(int from, int notId) const {
        for (StationData* s : player->GetStationDataVec()) {
            const int id = s->GetSle()->GetStationID();
            const double d = Func::GetStationDistanceByID(from, id);
            if (id != from && id != notId && d > 300 && d <= kRange && !map->GetStationByID(id)->GetUpgrading()) return id;
        }
        return -1;
    }
};

TEST_F(MapShots, TheMapAtThreeScales) {
    const int64_t now = Func::GetServerTm();
    const int a = OwnedWithin(kCapital, -1);
    ASSERT_GT(a, 0);
    TrainData* running = AddTrain(kCapital, kTrainType, 91);
    running->GetTrainElement()->SetDestStationID(static_cast<unsigned short>(a));
    running->GetTrainElement()->SetDepartTm(static_cast<double>(now - 60000));
    running->GetTrainElement()->SetArriveTm(static_cast<double>(now + 60000));
    running->SetTransferStationArray({kCapital, a});
    for (float scale : {1.0f, 2.0f, 0.4f}) {
        map->OnZoom(scale);
        map->FocusToStation(kCapital);
        Steps(40);  // the rail lines and icons are redrawn within a second
        EXPECT_TRUE(running->GetTrainIcon()->isVisible());
        EXPECT_EQ(map->GetMapBg()->IsOverview(), scale < 0.5f);
        EXPECT_FALSE(map->GetMapBg()->GetShownTiles().empty());
        char name[32];
        std::snprintf(name, sizeof name, "map_scale_%.1f", scale);
        Shot(name);
    }
}

TEST_F(MapShots, PlanningARouteWithTheRingAndTwoStops) {
    TrainData* train = player->GetStationDataByID(kCapital)->GetTrainVec().front();
    player->SetTrainData(train);
    map->OnZoom(0.6f);
    map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
    map->InitTrainData(*train);
    const int a = OwnedWithin(kCapital, -1);
    ASSERT_GT(a, 0);
    map->SetTargetStation(a);
    const int b = OwnedWithin(a, kCapital);
    ASSERT_GT(b, 0);
    map->SetTargetStation(b);
    ASSERT_EQ(train->GetTransferStationArray(), (std::vector<int>{kCapital, a, b}));
    Steps(45);  // the ring grows, the preview runs
    EXPECT_TRUE(map->GetRing(false)->isVisible());
    EXPECT_EQ(map->GetRouteDraw()->shapeCount(), 2u);
    Shot("map_route_planning");
}

}  // namespace
}  // namespace maptest
