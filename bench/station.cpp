// The station platform on the generated data set: laying the row out for
// a station's goods list (50, 200 and 800 batches), one batch loaded and put
// back by moving the row (the tap's road) against a full layout, and one
// frame of the platform with its figures. The row of 800 is printed
// against a frame of 33 ms.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "Ratios.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationPlatform.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

struct Setup_t {
    SceneStation* view = nullptr;
    StationData* station = nullptr;
    TrainData* train = nullptr;
};

Setup_t& World() {
    static Setup_t world = [] {
        Setup_t w;
        if (!benchworld::UseGeneratedData()) return w;
        StaticMgr::init();
        SetScreenGlobals(960.f, 640.f);
        // The figures' pictures, which the game has from its sheets (the
        // data set has no art): a stand-in frame under each name they ask
        // for, so the row is measured with its pictures found.
        {
            std::vector<uint8_t> px(24 * 32 * 4, 160);
            engine::Texture2D* tex = engine::Texture2D::create();
            tex->initWithPremultipliedData(px, 24, 32, engine::PixelFormat::RGBA8888);
            for (const char* name : {"p_10_stand0001.png", "p_10_wait0001.png", "p_10_walk0001.png",
                                     "p_10_jump0001.png", "c_88_stay.png", "zhongzhuan.png"})
                engine::SpriteFrameCache::shared().addSpriteFrame(
                    engine::SpriteFrame::create(tex, engine::Rect(0, 0, 24, 32)), name);
        }
        CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(1);
        info->SetLevel(5);
        GameSceneLayer* layer = benchworld::StartGame(info);
        GamePlayer* player = g_pGamePlayer;
        layer->setVisible(true);
        const auto* stations = StaticMgr::GetStationVec();
        const auto* goods = StaticMgr::GetGoodsVec();
        if (stations == nullptr || stations->Size() < 10 || goods == nullptr || goods->Size() == 0) return w;
        CGStationListElement element;
        element.SetStationID(static_cast<short>(stations->GetVec()[0]->StationID));
        element.SetLevel(1);
        w.station = new StationData(&element);
        player->AddStationData(w.station);
        player->SetCurSrcStationData(w.station);
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(1);
        CGItemListElementTrain* e = new CGItemListElementTrain();
        e->SetTrainTypeID(static_cast<short>(StaticMgr::GetTrainVec()->GetVec()[0]->TrainTypeID));
        e->SetSrcStationID(element.GetStationID());
        e->SetInService(1);
        w.train = new TrainData(item, e);
        player->AddTrainData(w.train);
        w.station->TrainArrival(w.train);
        w.station->SetCurTd(w.train);
        player->SetTrainData(w.train);
        w.view = layer->GetStationScene();
        layer->ShowStation();
        w.view->ShowStation(w.station);
        return w;
    }();
    return world;
}

// A goods list of n ordinary batches to 8 destinations.
void List(Setup_t& w, int n) {
    CGGoodsListRes res;
    res.SetRefreshStatus(1);
    const auto& stations = StaticMgr::GetStationVec()->GetVec();
    int type = 0;
    for (StaticGoodsBean* row : StaticMgr::GetGoodsVec()->GetVec())
        if (row->UseType == 0 && row->ResultType == 0 && row->SubType == 0) type = row->GoodsID;
    auto** list = new CGGoodsListElement*[n];
    for (int i = 0; i < n; ++i) {
        list[i] = new CGGoodsListElement();
        list[i]->SetGoodsID(1000 + i);
        list[i]->SetGoodsTypeID(type);
        list[i]->SetBeginStationID(static_cast<short>(w.station->GetStationID()));
        list[i]->SetEndStationID(static_cast<short>(stations[1 + i % 8]->StationID));
    }
    res.SetPGoodsList(list);
    res.SetGoodsListLen(n);
    w.station->SetGoodsDataList(&res);
}

void BM_PlatformLayout(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    Setup_t& w = World();
    if (w.view == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    List(w, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.view->GetStationPlatform()->RefreshData(false);
        // The frame's end: the figures the layout let go are freed.
        engine::AutoreleasePool::shared().drain();
    }
    state.counters["figures"] = static_cast<double>(w.view->GetStationPlatform()->GetFigures().size());
}
BENCHMARK(BM_PlatformLayout)->Arg(50)->Arg(200)->Arg(800);

// One batch on and off the train as a tap does it: the row walks.
void BM_PlatformLoadAndUnloadOne(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    Setup_t& w = World();
    if (w.view == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    List(w, 50);
    SceneStationPlatform* platform = w.view->GetStationPlatform();
    platform->RefreshData(false);
    GoodsData* batch = w.station->GetGoodsVec().GetVec()[3];
    for (auto _ : state) {
        w.train->LoadGoods(batch);
        platform->OnLoadGoods(batch);
        platform->OnLoadRefreshData();
        w.train->UnloadGoods(batch);
        platform->OnUnLoadGoods(batch);
        platform->OnUnLoadRefreshData();
    }
}
BENCHMARK(BM_PlatformLoadAndUnloadOne);

// One frame of the platform: every figure's clock, wandering and hold.
void BM_PlatformFrame(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    Setup_t& w = World();
    if (w.view == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    List(w, 50);
    SceneStationPlatform* platform = w.view->GetStationPlatform();
    platform->RefreshData(false);
    platform->SetNextShowRefreshTm(INT64_MAX);
    for (auto _ : state) platform->update(1.f / 33.f);
}
BENCHMARK(BM_PlatformFrame);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"platform_row_800_vs_frame", "BM_PlatformLayout/800", benchratio::kFrameNs}});
}
