// Arbitrary bytes as one static data file. The first byte picks the table
// (in load order), the rest is the file text. The text goes through the
// same parse-and-read path as a file on disk; then the getters of the
// loaded tables are walked. Nothing may crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "static/StaticMgr.h"

namespace {

// The names are fetched once and kept for the whole run. The first input byte is taken modulo the
// size of this list, so with N names byte N wraps round to the first one again.
const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = StaticMgr::GetFileNames();
    return files;
}

StaticMgr* Manager() {
    // The initialiser runs on the first input only. Later inputs reuse the same loaded manager, so
    // whatever one input leaves in the tables is still there for the next.
    static StaticMgr* mgr = [] {
        engine::setLogSink([](const std::string&) {});
        // No data folder: every table starts empty.
        engine::FileUtils::shared().setResourceRoot("/nonexistent-static-fuzz");
        StaticMgr::init();
        return StaticMgr::Shared();
    }();
    return mgr;
}

template <class KV>
size_t Walk(const KV* kv) {
    // Counts the non-null rows in both the vector and the map of a table. A null table counts as
    // 0, so the result of a lookup by id can be passed straight in without a test.
    size_t n = 0;
    if (!kv) return n;
    for (auto* row : kv->GetVec()) n += row != nullptr;
    for (const auto& e : kv->GetMap()) n += e.second != nullptr;
    return n;
}

void ExerciseGetters() {
    // Volatile, so the reads that feed it cannot be optimised away.
    volatile size_t sink = 0;
    sink = sink + Walk(StaticMgr::GetGoodsVec()) + Walk(StaticMgr::GetStationVec()) +
           Walk(StaticMgr::GetTrainVec()) + Walk(StaticMgr::GetAwardVec()) + Walk(StaticMgr::GetAchieveKv());
    // Looks up only the first award's group: an id taken from the loaded rows rather than a fixed
    // one like the 0 below. An empty table skips the lookup.
    for (StaticAwardBean* a : StaticMgr::GetAwardVec()->GetVec()) {
        sink = sink + Walk(StaticMgr::GetAwardVecByGroupId(a->GroupID));
        break;
    }
    sink = sink + Walk(StaticMgr::GetAwardVecByGroupId(0));
    for (const auto& g : *StaticMgr::GetBlackmarketMap()) sink = sink + Walk(g.second);
    for (const auto& g : *StaticMgr::GetMuseumElement()) sink = sink + Walk(g.second);
    for (const auto& g : *StaticMgr::GetSevenDaysMap()) sink = sink + Walk(g.second);
    // Asks the getters keyed by number with the eight values -1 to 6, whatever the text held, so
    // negative and zero keys are tried too.
    for (int i = -1; i <= 6; ++i) {
        sink = sink + Walk(StaticMgr::GetInvest(i)) + Walk(StaticMgr::GetTransportAwardKV(i));
        const auto* rules = StaticMgr::GetActiveRulesVec(i);
        sink = sink + (rules ? rules->size() : 0) + (StaticMgr::GetActiveRules(i) != nullptr);
        const auto* award = StaticMgr::getStaticDailyCityAwardVec(i);
        const auto* score = StaticMgr::getStaticDailyCityScoreVec(i);
        sink = sink + (award ? award->size() : 0) + (score ? score->size() : 0);
        sink = sink + (StaticMgr::GetDailyCity(i, 1) != nullptr) + (StaticMgr::GetMuseumClient(i) != nullptr);
        sink = sink + StaticMgr::getDcoid(i, 1) + StaticMgr::GetJinhuaMaxLv(i) +
               StaticMgr::GetTrainGroupComposeMaterialUseCrystal(i) + StaticMgr::isCouponTrain(i);
        std::string name;
        StaticMgr::GetTrainGrouptypeName(i, name);
        sink = sink + name.size();
    }
    for (const auto& e : *StaticMgr::GetToplistScoreAwardMap()) sink = sink + e.second->Texts[21].size();
    for (const auto* list : {StaticMgr::GetPosVipAwardVec(), StaticMgr::GetPosAllianceTaskTrain(),
                             StaticMgr::GetPosAllianceTaskToken(), StaticMgr::GetPosAllianceTaskCrystal()}) {
        // Reads a field of each row, which touches the row's own memory; the size of the list
        // would not.
        for (StaticPosBean* p : *list) sink = sink + static_cast<size_t>(p->x);
    }
    sink = sink + StaticMgr::GetAllianceTasklineVec()->size() + StaticMgr::GetPublicNoticeVec()->size() +
           StaticMgr::GetCelebrationShopVec()->size() + StaticMgr::GetWorldCelebrationShopVec()->size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StaticMgr* mgr = Manager();
    const std::string& file = Files()[data[0] % Files().size()];
    // The zero size has already returned, so size - 1 cannot wrap; a single byte gives an empty
    // text. The length is passed explicitly, which keeps any zero bytes in the text.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    mgr->LoadFileText(file, text);
    ExerciseGetters();
    // Has to follow the getters. Without it the rows would stay for the next input, and a failure
    // might then depend on more than the input that showed it.
    mgr->LoadFileText(file, std::string());  // empty the table again
    return 0;
}
