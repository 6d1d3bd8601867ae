// Loading the full static data set (made by tools/gen_static_data.py into
// BENCH_DATA_DIR on first run), beside the floor: RapidJSON alone parsing
// the same bytes. The memory benchmark reports the heap the loaded tables
// hold beside the files' size.
#include <benchmark/benchmark.h>

#include "Ratios.h"

#include "BenchWorld.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

#include "app/MyDownLoader.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "static/StaticMgr.h"

namespace {

struct DataSet {
    std::vector<std::string> texts;  // every file's bytes, in load order
    size_t bytes = 0;
    bool ok = false;
};

const DataSet& Data() {
    static DataSet set = [] {
        DataSet d;
        if (!benchworld::UseGeneratedData("StaticRechargeDailyShop.js")) return d;
        const std::string dir = BENCH_DATA_DIR;
        for (const std::string& name : StaticMgr::GetFileNames()) {
            std::ifstream in(dir + "/static_data/" + name, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            d.texts.push_back(ss.str());
            d.bytes += d.texts.back().size();
        }
        d.ok = true;
        return d;
    }();
    return set;
}

// Silences the loader's log lines while benchmarking.
struct QuietLog {
    QuietLog() { engine::setLogSink([](const std::string&) {}); }
    ~QuietLog() { engine::setLogSink(nullptr); }
};

void BM_StaticMgrLoad(benchmark::State& state) {
    const DataSet& d = Data();
    if (!d.ok) {
        state.SkipWithError("no data set");
        return;
    }
    QuietLog quiet;
    for (auto _ : state) {
        StaticMgr::Shutdown();
        StaticMgr::init();
        benchmark::DoNotOptimize(StaticMgr::GetStation(101));
    }
    StaticMgr::Shutdown();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
    state.counters["file_bytes"] = static_cast<double>(d.bytes);
}
// Five repetitions each for the load and its floor: the ratio takes the
// fastest of each, which a busy machine disturbs least.
BENCHMARK(BM_StaticMgrLoad)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The floor: RapidJSON parsing the same bytes, already in memory.
void BM_RapidJsonParseOnly(benchmark::State& state) {
    const DataSet& d = Data();
    if (!d.ok) {
        state.SkipWithError("no data set");
        return;
    }
    for (auto _ : state) {
        for (const std::string& text : d.texts) {
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsArray());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
}
BENCHMARK(BM_RapidJsonParseOnly)->Repetitions(5)->Unit(benchmark::kMillisecond);

// RapidJSON with the file reads, the same work as the loader minus the rows.
void BM_ReadAndParseOnly(benchmark::State& state) {
    const DataSet& d = Data();
    if (!d.ok) {
        state.SkipWithError("no data set");
        return;
    }
    const std::vector<std::string> names = StaticMgr::GetFileNames();
    auto& fu = engine::FileUtils::shared();
    for (auto _ : state) {
        for (const std::string& name : names) {
            const std::string text = fu.getString(fu.fullPathForFilename("static_data/" + name));
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsArray());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
}
BENCHMARK(BM_ReadAndParseOnly)->Unit(benchmark::kMillisecond);

// Heap held by the loaded tables (allocator bytes in use after the load
// minus before it), beside the size of the files.
void BM_StaticMgrMemory(benchmark::State& state) {
    const DataSet& d = Data();
    if (!d.ok) {
        state.SkipWithError("no data set");
        return;
    }
    QuietLog quiet;
    double held = 0;
    for (auto _ : state) {
        StaticMgr::Shutdown();
        MyDownLoader::Shared();  // the index lookup's own state is not counted
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        StaticMgr::init();
        const size_t after = mallinfo2().uordblks;
        held = static_cast<double>(after) - static_cast<double>(before);
    }
    StaticMgr::Shutdown();
    engine::AutoreleasePool::shared().drain();
    state.counters["table_heap_bytes"] = held;
    state.counters["file_bytes"] = static_cast<double>(d.bytes);
    state.counters["heap_per_file_byte"] = held / static_cast<double>(d.bytes);
}
BENCHMARK(BM_StaticMgrMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// One lookup by key, for scale.
void BM_StaticMgrGetStation(benchmark::State& state) {
    if (!Data().ok) {
        state.SkipWithError("no data set");
        return;
    }
    QuietLog quiet;
    StaticMgr::init();
    int id = 101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StaticMgr::GetStation(id));
        id = id == 3411 ? 101 : id + 1;
    }
    StaticMgr::Shutdown();
}
BENCHMARK(BM_StaticMgrGetStation);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {
        {"static_load_vs_parse", "BM_StaticMgrLoad/repeats:5", "BM_RapidJsonParseOnly/repeats:5"},
        benchratio::Ratio::Counters("static_resident_vs_files", "BM_StaticMgrMemory/iterations:3", "table_heap_bytes",
                                    "file_bytes"),
    });
}
