// The map of China on the full generated data set: one drag step (the
// visible area, the tiles asked for and every marker's visibility and
// scale) and one redraw of the running trains' rail lines and icons. The
// drag step at scale 1 is printed against a frame of 33 ms.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "Ratios.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "platform/FileUtils.h"
#include "scene/ChinaMap.h"
#include "sprites/Image.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

ChinaMap* Map() {
    static ChinaMap* map = [] {
        if (!benchworld::UseGeneratedData()) return static_cast<ChinaMap*>(nullptr);
        // The rail picture the lines are cut from (the data set has none):
        // 16 x 10, two rails and ties.
        {
            std::vector<uint8_t> px(16 * 10 * 4, 0);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 16; ++x) {
                    uint8_t* p = &px[(y * 16 + x) * 4];
                    const bool rail = y == 0 || y == 9 || y == 2 || y == 7;
                    if (rail || x % 8 < 3) p[0] = p[1] = p[2] = 0x50, p[3] = 0xff;
                }
            engine::Image* rail = engine::Image::create();
            rail->initWithRawData(px.data(), 16, 10);
            rail->saveToFile(std::string(BENCH_DATA_DIR) + "/rail_track.jpg");
        }
        StaticMgr::init();
        SetScreenGlobals(960.f, 640.f);
        CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(1);
        info->SetAllStationOpen(1);
        GameSceneLayer* layer = benchworld::StartGame(info);
        GamePlayer* player = g_pGamePlayer;
        // Twenty trains on their way between neighbouring stations.
        if (StaticMgr::GetStationVec() == nullptr || StaticMgr::GetStationVec()->Size() < 2) return static_cast<ChinaMap*>(nullptr);
        const auto& rows = StaticMgr::GetStationVec()->GetVec();
        const int64_t now = Func::MillisecondNow();
        for (int i = 0; i < 20 && i + 1 < static_cast<int>(rows.size()); ++i) {
            CGItemListElement* item = new CGItemListElement();
            item->SetInBagID(static_cast<short>(i + 1));
            CGItemListElementTrain* e = new CGItemListElementTrain();
            e->SetTrainTypeID(1);
            e->SetSrcStationID(static_cast<short>(rows[i]->StationID));
            e->SetDestStationID(static_cast<short>(rows[i + 1]->StationID));
            e->SetDepartTm(static_cast<double>(now));
            e->SetArriveTm(static_cast<double>(now + 3600000));
            TrainData* t = new TrainData(item, e);
            t->SetTransferStationArray({rows[i]->StationID, rows[i + 1]->StationID});
            player->AddTrainData(t);
        }
        layer->GetMapLayer()->InitShow();
        layer->GetMapLayer()->FocusToStation(rows.front()->StationID);
        return layer->GetMapLayer();
    }();
    return map;
}

void BM_MapDragStep(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    ChinaMap* map = Map();
    if (map == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    map->OnZoom(static_cast<float>(state.range(0)) / 10.f);
    const float x0 = 19000.f;
    int i = 0;
    for (auto _ : state) {
        map->FocusTo(x0 + static_cast<float>(i++ % 2) * 20.f, 2200.f);
    }
    state.counters["markers"] = static_cast<double>(map->GetStations().size());
}
BENCHMARK(BM_MapDragStep)->Arg(4)->Arg(10)->Arg(20);

void BM_MapRedrawTrains(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    ChinaMap* map = Map();
    if (map == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    map->OnZoom(1.f);
    // Where the trains run: around the first of their stations.
    map->FocusToStation(StaticMgr::GetStationVec()->GetVec().front()->StationID);
    for (auto _ : state) {
        map->ClearRunningLine();
        map->DrawAllTrain();
    }
    state.counters["lines"] = static_cast<double>(map->GetRunningLines()->getChildrenCount());
}
BENCHMARK(BM_MapRedrawTrains);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"map_drag_379_vs_frame", "BM_MapDragStep/10", benchratio::kFrameNs}});
}
