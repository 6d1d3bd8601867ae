// The train garage on the generated data set: one page of stored-train
// cards built (the four cards of a page turn, each with its stroked
// captions and buttons) with the outlines drawn before and with none, and
// the whole list refreshed as a filter does it. The page built with no
// outline kept is printed against a frame of 33 ms.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "Ratios.h"

#include <vector>

#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/train/TrainGarageListUI.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyPageList.h"
#include "zel/control/StrokeCache.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int kStoredTrains = 40;

TrainGarageListUI* Garage() {
    static TrainGarageListUI* garage = [] {
        if (!benchworld::UseGeneratedData()) return static_cast<TrainGarageListUI*>(nullptr);
        StaticMgr::init();
        SetScreenGlobals(960.f, 640.f);
        CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(1);
        info->SetLevel(20);
        benchworld::StartGame(info);
        GamePlayer* player = g_pGamePlayer;
        const auto* trains = StaticMgr::GetTrainVec();
        if (trains == nullptr || trains->Size() == 0) return static_cast<TrainGarageListUI*>(nullptr);
        const auto& rows = trains->GetVec();
        // Stored trains of several types, groups and carriage levels, so
        // the cards' texts differ as a player's do.
        for (int i = 0; i < kStoredTrains; ++i) {
            auto* item = new CGItemListElement();
            item->SetBagID(BagType_Train);
            item->SetInBagID(static_cast<short>(100 + i));
            item->SetNumber(1);
            auto* e = new CGItemListElementTrain();
            e->SetTrainTypeID(static_cast<short>(rows[static_cast<size_t>(i) % rows.size()]->TrainTypeID));
            e->SetGroupNum(static_cast<short>(i % 4));
            e->SetCarriageNum(static_cast<unsigned char>(i % 6));
            player->AddBackupTrainData(new TrainData(item, e));
        }
        TrainGarageListUI* g = TrainGarageListUI::create();
        engine::Director::shared().getRunningScene()->addChild(g, 100);
        engine::Director::shared().step(0.f);  // built on entering; the pool drained
        g->Fresh(false);
        return g;
    }();
    return garage;
}

// Alternates between the first two pages: each turn builds a page.
void TurnPage(MyPageList* list) {
    if (list->HasNextPage()) list->NextPage();
    else list->PrePage();
}

void BM_GaragePageBuilt(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    TrainGarageListUI* garage = Garage();
    MyPageList* list = garage != nullptr ? garage->GetCurList() : nullptr;
    if (list == nullptr || list->GetTotalPage() < 2) {
        state.SkipWithError("no data");
        return;
    }
    for (auto _ : state) {
        TurnPage(list);
        // What the turn made goes with the frame's pool, as in the game.
        engine::Director::shared().step(0.f);
    }
    state.counters["cards"] = static_cast<double>(list->GetNumPerPage());
}
BENCHMARK(BM_GaragePageBuilt)->Unit(benchmark::kMillisecond);

// The same with no outline kept from before: every caption of the page is
// drawn anew (once per distinct caption), as on the first opening.
void BM_GaragePageBuiltCold(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    TrainGarageListUI* garage = Garage();
    MyPageList* list = garage != nullptr ? garage->GetCurList() : nullptr;
    if (list == nullptr || list->GetTotalPage() < 2) {
        state.SkipWithError("no data");
        return;
    }
    for (auto _ : state) {
        StrokeCache::shared().Clear();
        TurnPage(list);
        engine::Director::shared().step(0.f);
    }
    state.counters["outlines"] = static_cast<double>(StrokeCache::shared().Size());
}
BENCHMARK(BM_GaragePageBuiltCold)->Unit(benchmark::kMillisecond);

void BM_GarageRefresh(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    TrainGarageListUI* garage = Garage();
    if (garage == nullptr) {
        state.SkipWithError("no data");
        return;
    }
    for (auto _ : state) {
        garage->Fresh(false);
        engine::Director::shared().step(0.f);
    }
}
BENCHMARK(BM_GarageRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"garage_page_vs_frame", "BM_GaragePageBuiltCold", benchratio::kFrameNs}});
}
