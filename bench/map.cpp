// The map of China on the full generated data set: one drag step (the
// visible area, the tiles asked for and every marker's visibility and
// scale) and one redraw of the running trains' rail lines and icons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "platform/FileUtils.h"
#include "scene/ChinaMap.h"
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
        const std::string dir = BENCH_DATA_DIR;
        if (!std::filesystem::exists(dir + "/static_data/StaticStation.js")) {
            std::filesystem::create_directories(dir);
            const std::string cmd = std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + dir;
            if (std::system(cmd.c_str()) != 0) return static_cast<ChinaMap*>(nullptr);
        }
        std::filesystem::create_directories(dir + "/writable");
        engine::FileUtils::shared().setResourceRoot(dir);
        engine::FileUtils::shared().setWritablePath(dir + "/writable");
        MyDownLoader::SetShared(nullptr);
        StaticMgr::init();
        SetScreenGlobals(960.f, 640.f);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        Main* main = Main::create();
        scene->addChild(main);
        GamePlayer* player = new GamePlayer();
        g_pGamePlayer = player;
        CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(1);
        info->SetAllStationOpen(1);
        player->SetPlayerInfo(info);
        GameSceneLayer* layer = GameSceneLayer::create();
        main->addChild(layer);
        main->SetSceneLayer(layer);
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
    map->FocusTo(19000.f, 2200.f);
    for (auto _ : state) {
        map->ClearRunningLine();
        map->DrawAllTrain();
    }
    state.counters["lines"] = static_cast<double>(map->GetRunningLines()->getChildrenCount());
}
BENCHMARK(BM_MapRedrawTrains);

}  // namespace
