/*
 * Loads the static data tables into one global manager and answers lookups in them. A load reads
 * each table's file into a shared text buffer, parses that buffer in place and lets the table
 * build its rows from the tree, so neither text nor tree outlives its table's turn. The getters go
 * through the global pointer to the tables, which own the rows they hand out. Award groups are the
 * exception to plain lookup: they are built on request and kept in a cache of pointers into the
 * award table, so that cache must be emptied before award rows are replaced.
 */
#include "static/StaticMgr.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Json.h"
#include "static/StaticMgrTables.h"

StaticMgr* _gPSMgr = nullptr;

namespace {

// Ends with a slash because file names are appended directly: "StaticGoods.js" becomes
// "static_data/StaticGoods.js".
const char* const kDataDir = "static_data/";

// The parse trees of one load share one pool, whose first block (large
// enough for the biggest table) is reused from file to file instead of
// being allocated for each.
struct ParsePool {
    // 262144 bytes. A tree that needs more still parses, because the RapidJSON pool then allocates
    // further chunks on its own.
    static const size_t kBlock = 256 * 1024;
    // Must stay declared before the allocator: members are built in declaration order, so the
    // buffer exists when its address is passed on, and it is freed only after the allocator is
    // gone.
    std::unique_ptr<char[]> block{new char[kBlock]};
    rapidjson::MemoryPoolAllocator<> allocator{block.get(), kBlock};
};

// Keys are signed 32-bit; composed keys wrap instead of overflowing.
int WrapKey(int64_t v) {
    // Keeps the low 32 bits. For example 3000000 * 1000 + 5 = 3000000005 becomes -1294967291.
    // Callers widen to int64_t before multiplying, so the product itself cannot overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// One shared empty container per type, created on first use and kept until the program ends.
// Callers can iterate the result without a null test and must not delete it.
template <class T>
const T* EmptyOf() {
    static const T empty;
    return &empty;
}

}  // namespace

// Creates the tables but reads no file; rows arrive only with DoLoad. GetFileNames relies on this
// to build a cheap instance.
StaticMgr::StaticMgr() : t_(new StaticMgrTables()) {}

// The body runs while t_ is still alive, so ClearSelf can reach the tables; t_ itself is destroyed
// afterwards. The destructor is defined here because deleting through t_ needs the full
// StaticMgrTables type, which the class header only declares.
StaticMgr::~StaticMgr() { ClearSelf(); }

void StaticMgr::init() {
    if (_gPSMgr) return;
    // The global is set before loading starts, so Shared() already returns the manager during
    // DoLoad, with the later tables still empty.
    _gPSMgr = new StaticMgr();
    _gPSMgr->DoLoad();
}

void StaticMgr::ReInit() {
    if (!_gPSMgr) return;
    // The old rows are released before the new ones are read, so two full sets are not held at
    // once. Calling init() here instead would do nothing while the pointer is set.
    delete _gPSMgr;
    _gPSMgr = nullptr;
    _gPSMgr = new StaticMgr();
    _gPSMgr->DoLoad();
}

void StaticMgr::Shutdown() {
    // Deleting null is allowed, so this may be called twice or before init. Resetting the pointer
    // lets a later init() load again.
    delete _gPSMgr;
    _gPSMgr = nullptr;
}

StaticMgr* StaticMgr::Shared() { return _gPSMgr; }

namespace {

// The data file's text (the downloaded copy when there is one) into `text`,
// which keeps its room from file to file.
void ReadJson(const std::string& path, std::string& text) {
    engine::FileUtils& fu = engine::FileUtils::shared();
    const std::string full = MyDownLoader::ResolvePath(path);
    if (full.empty()) {
        // The buffer still holds the previous file's text during a load; left in place, it would
        // be parsed into this table.
        text.clear();
    } else {
        fu.readString(full, text);
    }
    // An empty text is either an empty file or none at all; only the second is worth a line.
    if (text.empty() && (full.empty() || !fu.isFileExist(full))) {
        // Logs the relative path, since the resolved one may be empty.
        engine::log("StaticMgr : data file %s not found", path.c_str());
    }
}

}  // namespace

// Needs no manager and reads from disk on each call. A byte order mark is not removed here;
// LoadTable is what skips it.
std::string StaticMgr::GetJson(const std::string& path) {
    std::string text;
    ReadJson(path, text);
    return text;
}

std::vector<std::string> StaticMgr::GetFileNames() {
    // A throwaway manager that never becomes the global one and loads nothing. It only supplies
    // the table list, so the names are available before init too.
    StaticMgr probe;
    std::vector<std::string> names;
    for (StaticTableBase* t : probe.t_->tables_) names.push_back(t->File());
    return names;
}

// The counts also reflect LoadFileText, because LoadTable resets a table's count each time it
// runs.
std::vector<std::pair<std::string, size_t>> StaticMgr::GetLoadReport() const {
    std::vector<std::pair<std::string, size_t>> report;
    for (const StaticTableBase* t : t_->tables_) report.emplace_back(t->File(), t->RowsRead());
    return report;
}

namespace {

// Clears the table, then parses the text in place and reads its rows. The
// tree lives in `pool` and is gone when the pool is cleared.
bool LoadTable(StaticTableBase& table, const std::string& path, std::string& text,
               rapidjson::MemoryPoolAllocator<>& pool) {
    // Clearing comes before any check, so both failure returns below leave an empty table and a
    // count of 0 instead of rows from an earlier load.
    table.Clear();
    table.ResetRowsRead();
    if (text.empty()) return false;
    // The document borrows the pool and is destroyed when this function returns, which is why the
    // caller may clear the pool only after the call.
    rapidjson::Document doc(&pool);
    // Files saved with a UTF-8 byte order mark parse like the others.
    const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string error;
    // Parsed in place: the tree's strings point into the text until the rows are read.
    if (!engine::Json::parseInsitu(&text[skip], text.size() - skip, doc, &error, path.c_str())) {
        engine::log("StaticMgr : %s does not parse (%s)", path.c_str(), error.c_str());
        return false;
    }
    // Rows must copy whatever they keep: the tree's strings point into the text buffer, which is
    // overwritten by the next file. The true returned afterwards means the text parsed, not that
    // it held rows.
    table.Load(doc);
    return true;
}

}  // namespace

void StaticMgr::DoLoad() {
    // Cached groups hold pointers to award rows that LoadTable is about to clear, so they go
    // first. This also allows DoLoad to run again on a filled manager.
    ClearAwardGroupCache();
    ParsePool pool;
    // One text buffer for every file: its room is reused, not allocated again.
    std::string text;
    for (StaticTableBase* table : t_->tables_) {
        const std::string path = std::string(kDataDir) + table->File();
        ReadJson(path, text);
        // The result is ignored on purpose of the loop's contract: a failed table is already
        // empty, and the next file is still read.
        LoadTable(*table, path, text, pool.allocator);
        // No document uses the pool at this point. Clearing frees any extra chunks and rewinds the
        // first block for the next file.
        pool.allocator.Clear();
    }
}

// The name must match exactly, without the directory: "StaticGoods.js" is found,
// "static_data/StaticGoods.js" is not. Row pointers taken from the table earlier are stale
// afterwards, even when the new text fails to parse. The path built below serves only the log
// messages.
bool StaticMgr::LoadFileText(const std::string& file, const std::string& text) {
    for (StaticTableBase* table : t_->tables_) {
        if (file != table->File()) continue;
        // The cached groups point into the award table, which may change.
        ClearAwardGroupCache();
        ParsePool pool;
        std::string copy = text;  // parsed in place
        return LoadTable(*table, std::string(kDataDir) + file, copy, pool.allocator);
    }
    engine::log("StaticMgr : no table reads %s", file.c_str());
    return false;
}


// Frees the containers made by GetAwardVecByGroupId, then empties the map so that no later lookup
// returns a deleted one. Group pointers handed out earlier become stale.
void StaticMgr::ClearAwardGroupCache() {
    for (KeyVector<StaticAwardBean>* kv : t_->m_AwardGroupCache.GetVec()) delete kv;
    t_->m_AwardGroupCache.Clear();
}

// The tables stay registered, so DoLoad can fill them again. Cached groups briefly point to
// deleted rows here, so deleting a group must never touch its rows.
void StaticMgr::ClearSelf() {
    for (StaticTableBase* table : t_->tables_) table->Clear();
    ClearAwardGroupCache();
}

// ---------------------------------------------------------------------------
// Getters. M is the manager or null; every getter falls back to its default.
// ---------------------------------------------------------------------------
#define M _gPSMgr
// Null covers both a missing manager and an unknown id, so callers need a single test. The id is
// evaluated only when a manager exists.
#define KEYED_GET(table, id) (M ? M->t_->table.Get(id) : nullptr)
// T must be the table's row type, so that both branches yield the same pointer type.
#define KEYED_KV(table, T) (M ? M->t_->table.Kv() : EmptyOf<KeyVector<T>>())

StaticGoodsBean* StaticMgr::GetGoods(int id) { return KEYED_GET(m_Goods, id); }
const KeyVector<StaticGoodsBean>* StaticMgr::GetGoodsVec() { return KEYED_KV(m_Goods, StaticGoodsBean); }
StaticStationBean* StaticMgr::GetStation(int id) { return KEYED_GET(m_Station, id); }
const KeyVector<StaticStationBean>* StaticMgr::GetStationVec() { return KEYED_KV(m_Station, StaticStationBean); }
StaticStationLevelBean* StaticMgr::GetStationLevel(int id) { return KEYED_GET(m_StationLevel, id); }
StaticTrainBean* StaticMgr::GetTrain(int id) { return KEYED_GET(m_Train, id); }
const KeyVector<StaticTrainBean>* StaticMgr::GetTrainVec() { return KEYED_KV(m_Train, StaticTrainBean); }
StaticTrainLevelBean* StaticMgr::GetTrainLevel(int level) { return KEYED_GET(m_TrainLevel, level); }
StaticEventBean* StaticMgr::GetEvent(int id) { return KEYED_GET(m_Event, id); }
StaticPartBean* StaticMgr::GetPart(int id) { return KEYED_GET(m_Part, id); }
const KeyVector<StaticPartBean>* StaticMgr::GetPartVec() { return KEYED_KV(m_Part, StaticPartBean); }

StaticProvinceBean* StaticMgr::GetProvince(int id) { return KEYED_GET(m_Province, id); }
const KeyVector<StaticProvinceBean>* StaticMgr::GetProvinceVec() { return KEYED_KV(m_Province, StaticProvinceBean); }
StaticProvinceNearBean* StaticMgr::GetProvinceNear(int id) { return KEYED_GET(m_ProvinceNear, id); }
const KeyVector<StaticProvinceNearBean>* StaticMgr::GetProvinceNearVec() {
    return KEYED_KV(m_ProvinceNear, StaticProvinceNearBean);
}

StaticQuestBean* StaticMgr::GetQuest(int id) { return KEYED_GET(m_Quest, id); }
StaticErrorDefineBean* StaticMgr::GetError(int code) { return KEYED_GET(m_ErrorDefine, code); }
StaticGuideDlgBean* StaticMgr::GetGuideDlg(int id) { return KEYED_GET(m_GuideDlg, id); }
const KeyVector<StaticGuideDlgBean>* StaticMgr::GetGuideDlgVec() { return KEYED_KV(m_GuideDlg, StaticGuideDlgBean); }
StaticGuideUiBean* StaticMgr::GetGuideUi(int id) { return KEYED_GET(m_GuideUi, id); }
StaticGuideBean* StaticMgr::GetGuide(int id) { return KEYED_GET(m_Guide, id); }
const KeyVector<StaticGuideBean>* StaticMgr::GetGuideVec() { return KEYED_KV(m_Guide, StaticGuideBean); }
const KeyVector<StaticAwardBean>* StaticMgr::GetAwardVec() { return KEYED_KV(m_Award, StaticAwardBean); }

// The first request for a group scans the whole award table; later ones return the stored
// container until the cache is cleared.
const KeyVector<StaticAwardBean>* StaticMgr::GetAwardVecByGroupId(int group) {
    if (!M) return EmptyOf<KeyVector<StaticAwardBean>>();
    if (KeyVector<StaticAwardBean>* cached = M->t_->m_AwardGroupCache.Get(group)) return cached;
    auto* kv = new KeyVector<StaticAwardBean>();
    const auto& rows = M->t_->m_Award.Rows().GetVec();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The key is the row's index, not an award id: if rows 4 and 9 belong to group 7, that
        // group's keys are 4 and 9.
        if (rows[i]->GroupID == group) kv->Add(static_cast<int>(i), rows[i]);
    }
    // Stored even when no row matched, so an unknown group is scanned for once and not on every
    // call.
    M->t_->m_AwardGroupCache.Add(group, kv);
    return kv;
}

const KeyVector<StaticSysOpenBean>* StaticMgr::GetSysOpenVec() { return KEYED_KV(m_SysOpen, StaticSysOpenBean); }
StaticSoundBean* StaticMgr::GetSound(int id) { return KEYED_GET(m_Sound, id); }
StaticSystemAnnounceBean* StaticMgr::GetSysAnn(int id) { return KEYED_GET(m_SystemAnnounce, id); }
const std::vector<StaticPublicNoticeBean*>* StaticMgr::GetPublicNoticeVec() {
    return M ? M->t_->m_PublicNotice.List() : EmptyOf<std::vector<StaticPublicNoticeBean*>>();
}

// One table holds several position lists, and the index picks one; the getters below use 0 to 3.
#define POS_LIST(i) (M ? M->t_->m_Pos.List(i) : EmptyOf<std::vector<StaticPosBean*>>())
const std::vector<StaticPosBean*>* StaticMgr::GetPosVipAwardVec() { return POS_LIST(0); }
const std::vector<StaticPosBean*>* StaticMgr::GetPosAllianceTaskTrain() { return POS_LIST(1); }
const std::vector<StaticPosBean*>* StaticMgr::GetPosAllianceTaskToken() { return POS_LIST(2); }
const std::vector<StaticPosBean*>* StaticMgr::GetPosAllianceTaskCrystal() { return POS_LIST(3); }
#undef POS_LIST

StaticCaptainBean* StaticMgr::GetCapTain(int id) { return KEYED_GET(m_Captain, id); }
const KeyVector<StaticCaptainBean>* StaticMgr::GetCaptainVec() { return KEYED_KV(m_Captain, StaticCaptainBean); }
StaticCaptainSkillBean* StaticMgr::GetCaptainSkill(int id) { return KEYED_GET(m_CaptainSkill, id); }
const KeyVector<StaticCaptainSkillBean>* StaticMgr::GetCaptainSkillVec() {
    return KEYED_KV(m_CaptainSkill, StaticCaptainSkillBean);
}
StaticCaptainSkillLevelBean* StaticMgr::GetCaptainSkillLevel(int skill, int level) {
    // Skill 12 at level 3 gives 12003. Keys stay distinct only for levels 0 to 999: skill 12 at
    // level 1003 would give 13003, the key of skill 13 at level 3.
    return KEYED_GET(m_CaptainSkillLevel, WrapKey(int64_t(skill) * 1000 + level));
}
const KeyVector<StaticCaptainSkillLevelBean>* StaticMgr::GetCaptainSkillLevelVec() {
    return KEYED_KV(m_CaptainSkillLevel, StaticCaptainSkillLevelBean);
}
StaticCaptainSlotBean* StaticMgr::GetCaptainSlot(int id) { return KEYED_GET(m_CaptainSlot, id); }
const KeyVector<StaticCaptainSlotBean>* StaticMgr::GetCaptainSlotec() { return KEYED_KV(m_CaptainSlot, StaticCaptainSlotBean); }

StaticComposeBean* StaticMgr::GetCompose(int groupNum) { return KEYED_GET(m_Compose, groupNum); }
const KeyVector<StaticComposeBean>* StaticMgr::GetComposeBean() { return KEYED_KV(m_Compose, StaticComposeBean); }
// A result of 0 can mean no manager, an unknown type or a stored 0; callers cannot tell these
// apart.
int StaticMgr::GetTrainGroupComposeMaterialUseCrystal(int trainType) {
    return M ? M->t_->m_TrainGroupComposeMaterial.Get(trainType) : 0;
}
int StaticMgr::GetJinhuaMaxLv(int carriageCount) { return M ? M->t_->m_JinhuaLv.Get(carriageCount) : 0; }
void StaticMgr::GetTrainGrouptypeName(int type, std::string& out) {
    const std::string* name = M ? M->t_->m_TrainGrouptypeName.Get(type) : nullptr;
    // Always assigns, so old content of out never survives a failed lookup. The caller gets a copy
    // that stays valid across a reload.
    out = name ? *name : std::string();
}
const KeyVector<StaticAchieveBean>* StaticMgr::GetAchieveKv() { return KEYED_KV(m_Achieve, StaticAchieveBean); }
StaticAchieveCostBean* StaticMgr::GetAchieveCostBean(int star, int group) {
    // The key puts the group first although the star is the first parameter: star 5 of group 3
    // gives 305.
    return KEYED_GET(m_AchieveCost, WrapKey(int64_t(group) * 100 + star));
}
const KeyVector<StaticAchieveRoomBean>* StaticMgr::GetAchieveRoomKv() { return KEYED_KV(m_AchieveRoom, StaticAchieveRoomBean); }

StaticActiveRulesBean* StaticMgr::GetActiveRules(int id) {
    const std::vector<StaticActiveRulesBean*>* pages = GetActiveRulesVec(id);
    // The emptiness test must precede front(), which is undefined on an empty vector.
    return pages && !pages->empty() ? pages->front() : nullptr;
}
// Null without a manager, unlike the whole-table getters, so callers must test the result before
// iterating.
const std::vector<StaticActiveRulesBean*>* StaticMgr::GetActiveRulesVec(int id) {
    return M ? M->t_->m_ActiveRule.Group(id) : nullptr;
}

StaticAllianceTaxesBean* StaticMgr::GetAllianceTaxes(int id) { return KEYED_GET(m_AllianceTaxes, id); }
StaticHalfPriceBean* StaticMgr::GetHalfPrice(int item) { return KEYED_GET(m_HalfPrice, item); }
StaticFreeGiftBean* StaticMgr::GetFreeGift(int id) { return KEYED_GET(m_FreeGift, id); }
const KeyVector<StaticFreeGiftBean>* StaticMgr::GetFreeGiftVec() { return KEYED_KV(m_FreeGift, StaticFreeGiftBean); }
StaticCommodityBean* StaticMgr::GetCommodity(int id) { return KEYED_GET(m_Commodity, id); }
const KeyVector<StaticCommodityBean>* StaticMgr::GetCommodityKv() { return KEYED_KV(m_Commodity, StaticCommodityBean); }
StaticCommodityIdsBean* StaticMgr::GetCommodityIds(int id) { return KEYED_GET(m_CommodityIds, id); }
StaticSevenDaysAwardBean* StaticMgr::GetSevenDays(int id) { return KEYED_GET(m_SevenDaysAward, id); }
const std::map<std::string, StaticToplistScoreAwardBean*>* StaticMgr::GetToplistScoreAwardMap() {
    return M ? M->t_->m_ToplistScoreAward.Map() : EmptyOf<std::map<std::string, StaticToplistScoreAwardBean*>>();
}
const KeyVector<StaticInvestBean>* StaticMgr::GetInvest(int group) { return M ? M->t_->m_Invest.Group(group) : nullptr; }
StaticFameStoreBean* StaticMgr::GetFameStore(int id) { return KEYED_GET(m_FameStore, id); }
// Asks for one group and may return null; the overload without an argument returns the map of all
// groups and falls back to an empty map.
const KeyVector<StaticBlackmarketBean>* StaticMgr::GetBlackmarketMap(int week) {
    return M ? M->t_->m_Blackmarket.Group(week) : nullptr;
}
const std::map<int, KeyVector<StaticBlackmarketBean>*>* StaticMgr::GetBlackmarketMap() {
    return M ? M->t_->m_Blackmarket.Map() : EmptyOf<std::map<int, KeyVector<StaticBlackmarketBean>*>>();
}
const std::vector<StaticMuseumClientBean*>* StaticMgr::GetMuseumClient() {
    return M ? M->t_->m_MuseumClient.List() : EmptyOf<std::vector<StaticMuseumClientBean*>>();
}
StaticMuseumClientBean* StaticMgr::GetMuseumClient(int index) {
    // Negative indexes are refused before the cast, which would turn -1 into a huge size_t. The
    // upper bound is left to At.
    return M && index >= 0 ? M->t_->m_MuseumClient.At(static_cast<size_t>(index)) : nullptr;
}
const KeyVector<StaticMuseumTraintBean>* StaticMgr::GetMuseumElement(int group) {
    return M ? M->t_->m_MuseumTrain.Group(group) : nullptr;
}
const std::map<int, KeyVector<StaticMuseumTraintBean>*>* StaticMgr::GetMuseumElement() {
    return M ? M->t_->m_MuseumTrain.Map() : EmptyOf<std::map<int, KeyVector<StaticMuseumTraintBean>*>>();
}
const KeyVector<StaticSevenDaysBean>* StaticMgr::GetSevenDaysVec(int group) {
    return M ? M->t_->m_SevenDays.Group(group) : nullptr;
}
const std::map<int, KeyVector<StaticSevenDaysBean>*>* StaticMgr::GetSevenDaysMap() {
    return M ? M->t_->m_SevenDays.Map() : EmptyOf<std::map<int, KeyVector<StaticSevenDaysBean>*>>();
}
StaticVipBean* StaticMgr::GetVip(int level) { return KEYED_GET(m_Vip, level); }
const KeyVector<StaticVipBean>* StaticMgr::GetVipVec() { return KEYED_KV(m_Vip, StaticVipBean); }
const KeyVector<StaticMoneyScoreShopBean>* StaticMgr::GetMoneyScoreShopKv() {
    return KEYED_KV(m_MoneyScoreShop, StaticMoneyScoreShopBean);
}
StaticMoneyScoreShopBean* StaticMgr::GetMoneyScoreShop(int id) { return KEYED_GET(m_MoneyScoreShop, id); }
const KeyVector<StaticTaskShopBean>* StaticMgr::GetTaskShopKv() { return KEYED_KV(m_TaskShop, StaticTaskShopBean); }
StaticTaskShopBean* StaticMgr::GetTaskShopBean(int id) { return KEYED_GET(m_TaskShop, id); }
const KeyVector<StaticTaskGiftShopBean>* StaticMgr::GetTaskGiftShopKv() {
    return KEYED_KV(m_TaskGiftShop, StaticTaskGiftShopBean);
}
StaticTaskGiftShopBean* StaticMgr::GetTaskGiftShopBean(int id) { return KEYED_GET(m_TaskGiftShop, id); }
const KeyVector<StaticFightGroupShopBean>* StaticMgr::GetFightGroupShopKV() {
    return KEYED_KV(m_FightGroupShop, StaticFightGroupShopBean);
}
const std::vector<StaticCelebrationShopBean*>* StaticMgr::GetCelebrationShopVec() {
    return M ? M->t_->m_CelebrationShop.List() : EmptyOf<std::vector<StaticCelebrationShopBean*>>();
}
const std::vector<StaticWorldCelebrationShopBean*>* StaticMgr::GetWorldCelebrationShopVec() {
    return M ? M->t_->m_WorldCelebrationShop.List() : EmptyOf<std::vector<StaticWorldCelebrationShopBean*>>();
}
const KeyVector<StaticVipGiftBean>* StaticMgr::GetVipGiftKv() { return KEYED_KV(m_VipGift, StaticVipGiftBean); }
const KeyVector<StaticRechargeShopBean>* StaticMgr::GetRechargeShopKv() {
    return KEYED_KV(m_RechargeShop, StaticRechargeShopBean);
}
const KeyVector<StaticRechargeDailyShopBean>* StaticMgr::GetRechargeDailyShopKv() {
    return KEYED_KV(m_RechargeDailyShop, StaticRechargeDailyShopBean);
}
int StaticMgr::getDcoid(int a, int b) {
    // With a = 3 and b = 7 the key is 307.
    StaticDiscountCoidBean* r = M ? M->t_->m_DiscountCoid.Get(WrapKey(int64_t(a) * 100 + b)) : nullptr;
    return r ? r->Coid : 0;
}
const KeyVector<StaticDiscountGoodsBean>* StaticMgr::GetDiscountGoodsKV() {
    return KEYED_KV(m_DiscountGoods, StaticDiscountGoodsBean);
}
bool StaticMgr::isCouponTrain(int trainType) { return M && M->t_->m_CouponTrain.Contains(trainType); }

StaticAllianceDonateBean* StaticMgr::GetAllianceDonateBean(int kind, int number) {
    // Kind 2 with number 15 gives 215; numbers from 100 up would run into the keys of the next
    // kind.
    return KEYED_GET(m_AllianceDonate, WrapKey(int64_t(kind) * 100 + number));
}
const KeyVector<StaticAllianceStationFightStoreBean>* StaticMgr::GetAllianceStationFightStoreKV() {
    return KEYED_KV(m_AllianceStationFightStore, StaticAllianceStationFightStoreBean);
}
const KeyVector<StaticAllianceStationFightAwardBean>* StaticMgr::GetAllianceStationFightAwardKV() {
    return KEYED_KV(m_AllianceStationFightAward, StaticAllianceStationFightAwardBean);
}
const std::vector<int>* StaticMgr::GetAllianceTasklineVec() {
    return M ? M->t_->m_AllianceTaskTrain.Values() : EmptyOf<std::vector<int>>();
}

StaticDailyCityBean* StaticMgr::GetDailyCity(int city, int type) {
    // City 12 with type 1 gives 121. The type has one decimal digit of room: type 11 would give
    // 131, the key of city 13 with type 1.
    return M ? M->t_->m_DailyCity.Get(WrapKey(int64_t(city) * 10 + type)) : nullptr;
}
const std::vector<StaticDailyCityAwardBean*>* StaticMgr::getStaticDailyCityAwardVec(int kind) {
    return M ? M->t_->m_DailyCityAward.Group(kind) : nullptr;
}
const std::vector<StaticDailyCityScoreBean*>* StaticMgr::getStaticDailyCityScoreVec(int kind) {
    return M ? M->t_->m_DailyCityScore.Group(kind) : nullptr;
}
StaticTransportBean* StaticMgr::GetTransport(int key) { return KEYED_GET(m_Transport, key); }
// Returns the whole award group for the key, or null, whereas GetTransport returns a single row.
const KeyVector<StaticTransportAwardBean>* StaticMgr::GetTransportAwardKV(int key) {
    return M ? M->t_->m_TransportAward.Group(key) : nullptr;
}

#undef KEYED_KV
#undef KEYED_GET
#undef M
