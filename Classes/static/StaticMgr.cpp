#include "static/StaticMgr.h"

#include <cstdint>
#include <cstdio>

#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Json.h"

StaticMgr* _gPSMgr = nullptr;

namespace {

const char* const kDataDir = "static_data/";

// Keys are signed 32-bit; composed keys wrap instead of overflowing.
int WrapKey(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

template <class T>
const T* EmptyOf() {
    static const T empty;
    return &empty;
}

// ---- key and group functions of the tables that are not keyed by one field
int HalfPriceKey(const StaticHalfPriceBean& r) { return r.ItemID; }
int AwardKey(const StaticAwardBean& r) { return r.GroupID; }
std::string ToplistKey(const StaticToplistScoreAwardBean& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d_%d", r.Col0, r.Col1);
    return buf;
}
int InvestKey(const StaticInvestBean& r) { return r.InvestID; }
bool InvestGroup(const StaticInvestBean& r, int& g) { return StaticDivGroup<StaticInvestBean, &StaticInvestBean::InvestID, 100>(r, g); }
bool BlackmarketGroup(const StaticBlackmarketBean& r, int& g) { g = r.Week; return true; }
int BlackmarketKey(const StaticBlackmarketBean& r) { return r.ItemID; }
bool MuseumTrainGroup(const StaticMuseumTraintBean& r, int& g) {
    return StaticDivGroup<StaticMuseumTraintBean, &StaticMuseumTraintBean::SlotID, 1000>(r, g);
}
int MuseumTrainKey(const StaticMuseumTraintBean& r) { return r.SlotID % 1000; }
bool ActiveRuleGroup(const StaticActiveRulesBean& r, int& g) { g = r.RuleID; return true; }
bool SevenDaysGroup(const StaticSevenDaysBean& r, int& g) { g = r.Group; return true; }
int SevenDaysKey(const StaticSevenDaysBean& r) { return r.Group; }
int DailyCityKey(const StaticDailyCityBean& r) { return WrapKey(int64_t(r.CityID) * 10 + (r.Type == 1 ? 1 : 2)); }
bool DailyCityAwardGroup(const StaticDailyCityAwardBean& r, int& g) { g = r.Kind; return true; }
bool DailyCityScoreGroup(const StaticDailyCityScoreBean& r, int& g) { g = r.Kind; return true; }
int TransportKey(const StaticTransportBean& r) { return r.TransportID; }
bool TransportAwardGroup(const StaticTransportAwardBean& r, int& g) { g = r.Group; return true; }
int TransportAwardKey(const StaticTransportAwardBean& r) { return r.ID; }
int DonateKey(const StaticAllianceDonateBean& r) { return WrapKey(int64_t(r.Kind) * 100 + r.Number); }
int TaskLineValue(const StaticAllianceTaskTrainBean& r) { return r.TaskLine; }
int DiscountCoidKey(const StaticDiscountCoidBean& r) { return WrapKey(int64_t(r.Col0) * 100 + r.Col1); }
int CouponValue(const StaticCouponTrainBean& r) { return r.TrainTypeID; }
int FightAwardKey(const StaticAllianceStationFightAwardBean& r) { return r.StationID; }
int MaterialKey(const StaticTrainGroupComposeMaterialBean& r) { return r.TrainTypeID; }
int MaterialValue(const StaticTrainGroupComposeMaterialBean& r) { return r.Crystal; }
int JinhuaKey(const StaticJinhuaLvBean& r) { return r.CarriageNum; }
int JinhuaValue(const StaticJinhuaLvBean& r) { return r.MaxLv; }
int AchieveKey(const StaticAchieveBean& r) { return r.Series; }
int AchieveCostKey(const StaticAchieveCostBean& r) { return r.CostID; }
int GroupTypeKey(const StaticTrainGrouptypeNameBean& r) { return r.GroupType; }
const std::string& GroupTypeName(const StaticTrainGrouptypeNameBean& r) { return r.Name; }

}  // namespace

// Keyed by a field of the row.
#define KEY(cls, field) &StaticFieldKey<cls, &cls::field>

StaticMgr::StaticMgr()
    : m_Goods(tables_, "StaticGoods.js", KEY(StaticGoodsBean, GoodsID)),
      m_Station(tables_, "StaticStation.js", KEY(StaticStationBean, StationID)),
      m_StationLevel(tables_, "StaticStationLevel.js", KEY(StaticStationLevelBean, Level)),
      m_Train(tables_, "StaticTrain.js", KEY(StaticTrainBean, TrainTypeID)),
      m_TrainLevel(tables_, "StaticTrainLevel.js", KEY(StaticTrainLevelBean, Level)),
      m_Event(tables_, "StaticEvent.js", KEY(StaticEventBean, EventID)),
      m_Part(tables_, "StaticPart.js", KEY(StaticPartBean, PartID)),
      m_Province(tables_, "StaticProvince.js", KEY(StaticProvinceBean, ProvinceID)),
      m_AllianceTaxes(tables_, "StaticAllianceTaxes.js", KEY(StaticAllianceTaxesBean, ID)),
      m_Quest(tables_, "StaticQuest.js", KEY(StaticQuestBean, QuestID)),
      m_ErrorDefine(tables_, "StaticErrorDefine.js", KEY(StaticErrorDefineBean, ErrorID)),
      m_GuideDlg(tables_, "StaticGuideDlg.js", KEY(StaticGuideDlgBean, DlgID)),
      m_GuideUi(tables_, "StaticGuideUi.js", KEY(StaticGuideUiBean, UiID)),
      m_Guide(tables_, "StaticGuide.js", KEY(StaticGuideBean, GuideID)),
      m_HalfPrice(tables_, "StaticHalfPrice.js", &HalfPriceKey),
      m_Award(tables_, "StaticAward.js", &AwardKey),
      m_SysOpen(tables_, "StaticSysOpen.js", KEY(StaticSysOpenBean, ID)),
      m_Sound(tables_, "StaticSound.js", KEY(StaticSoundBean, SoundID)),
      m_FreeGift(tables_, "StaticFreeGift.js", KEY(StaticFreeGiftBean, ID)),
      m_Commodity(tables_, "StaticCommodity.js", KEY(StaticCommodityBean, Coid)),
      m_CommodityIds(tables_, "StaticCommodityIds.js", KEY(StaticCommodityIdsBean, Coid)),
      m_SystemAnnounce(tables_, "StaticSystemAnnounce.js", KEY(StaticSystemAnnounceBean, AnnID)),
      m_SevenDaysAward(tables_, "StaticSevenDaysAward.js", KEY(StaticSevenDaysAwardBean, ID)),
      m_PublicNotice(tables_, "StaticPublicNotice.js"),
      m_ToplistScoreAward(tables_, "StaticToplistScoreAward.js", &ToplistKey),
      m_Pos(tables_, "StaticPos.js"),
      m_Captain(tables_, "StaticCaptain.js", KEY(StaticCaptainBean, CaptainType)),
      m_CaptainSkill(tables_, "StaticCaptainSkill.js", KEY(StaticCaptainSkillBean, SkillID)),
      m_CaptainSkillLevel(tables_, "StaticCaptainSkillLevel.js", KEY(StaticCaptainSkillLevelBean, SkillLevelID)),
      m_CaptainSlot(tables_, "StaticCaptainSlot.js", KEY(StaticCaptainSlotBean, SlotID)),
      m_Invest(tables_, "StaticInvest.js", &InvestGroup, &InvestKey),
      m_Compose(tables_, "StaticTrainGroupCompose.js", KEY(StaticComposeBean, GroupNum)),
      m_FameStore(tables_, "StaticFameStore.js", KEY(StaticFameStoreBean, ProductID)),
      m_Blackmarket(tables_, "StaticBlackmarket.js", &BlackmarketGroup, &BlackmarketKey),
      m_MuseumClient(tables_, "StaticMuseumClient.js"),
      m_MuseumTrain(tables_, "StaticMuseumTrain.js", &MuseumTrainGroup, &MuseumTrainKey),
      m_ActiveRule(tables_, "StaticActiveRule.js", &ActiveRuleGroup),
      m_ProvinceNear(tables_, "StaticProvinceNear.js", KEY(StaticProvinceNearBean, ProvinceID)),
      m_SevenDays(tables_, "StaticSevenDays.js", &SevenDaysGroup, &SevenDaysKey),
      m_Vip(tables_, "StaticVip.js", KEY(StaticVipBean, VipLevel)),
      m_DailyCity(tables_, "StaticDailyCity.js", &DailyCityKey),
      m_DailyCityAward(tables_, "StaticDailyCityAward.js", &DailyCityAwardGroup),
      m_DailyCityScore(tables_, "StaticDailyCityScore.js", &DailyCityScoreGroup),
      m_Transport(tables_, "StaticTransport.js", &TransportKey),
      m_TransportAward(tables_, "StaticTransportAward.js", &TransportAwardGroup, &TransportAwardKey),
      m_MoneyScoreShop(tables_, "StaticMoneyScoreShop.js", KEY(StaticMoneyScoreShopBean, ShopIdx)),
      m_AllianceDonate(tables_, "StaticAllianceDonate.js", &DonateKey),
      m_AllianceStationFightStore(tables_, "StaticAllianceStationFightStore.js",
                                  KEY(StaticAllianceStationFightStoreBean, ID)),
      m_FightGroupShop(tables_, "StaticFightGroupShop.js", KEY(StaticFightGroupShopBean, ID)),
      m_AllianceTaskTrain(tables_, "StaticAllianceTaskTrain.js", &TaskLineValue),
      m_DiscountCoid(tables_, "StaticDiscountCoid.js", &DiscountCoidKey),
      m_DiscountGoods(tables_, "StaticDiscountGoods.js", KEY(StaticDiscountGoodsBean, ID)),
      m_CouponTrain(tables_, "StaticCouponTrain.js", &CouponValue),
      m_TaskShop(tables_, "StaticTaskShop.js", KEY(StaticTaskShopBean, ID)),
      m_TaskGiftShop(tables_, "StaticTaskGiftShop.js", KEY(StaticTaskGiftShopBean, ID)),
      m_AllianceStationFightAward(tables_, "StaticAllianceStationFightAward.js", &FightAwardKey),
      m_TrainGroupComposeMaterial(tables_, "StaticTrainGroupComposeMaterial.js", &MaterialKey, &MaterialValue),
      m_JinhuaLv(tables_, "StaticJinhuaLv.js", &JinhuaKey, &JinhuaValue),
      m_CelebrationShop(tables_, "StaticCelebrationShop.js"),
      m_WorldCelebrationShop(tables_, "StaticWorldCelebrationShop.js"),
      m_VipGift(tables_, "StaticVipGift.js", KEY(StaticVipGiftBean, ID)),
      m_RechargeShop(tables_, "StaticRechargeShop.js", KEY(StaticRechargeShopBean, ID)),
      m_Achieve(tables_, "StaticAchieve.js", &AchieveKey),
      m_AchieveCost(tables_, "StaticAchieveCost.js", &AchieveCostKey),
      m_AchieveRoom(tables_, "StaticAchieveRoom.js", KEY(StaticAchieveRoomBean, RoomID)),
      m_TrainGrouptypeName(tables_, "StaticTrainGrouptypeName.js", &GroupTypeKey, &GroupTypeName),
      m_RechargeDailyShop(tables_, "StaticRechargeDailyShop.js", KEY(StaticRechargeDailyShopBean, ID)) {}

#undef KEY

StaticMgr::~StaticMgr() { ClearSelf(); }

void StaticMgr::init() {
    if (_gPSMgr) return;
    _gPSMgr = new StaticMgr();
    _gPSMgr->DoLoad();
}

void StaticMgr::ReInit() {
    if (!_gPSMgr) return;
    delete _gPSMgr;
    _gPSMgr = nullptr;
    _gPSMgr = new StaticMgr();
    _gPSMgr->DoLoad();
}

void StaticMgr::Shutdown() {
    delete _gPSMgr;
    _gPSMgr = nullptr;
}

StaticMgr* StaticMgr::Shared() { return _gPSMgr; }

std::string StaticMgr::GetJson(const std::string& path) {
    engine::FileUtils& fu = engine::FileUtils::shared();
    const std::string full = MyDownLoader::ResolvePath(path);
    if (full.empty() || !fu.isFileExist(full)) {
        engine::log("StaticMgr : data file %s not found", path.c_str());
        return std::string();
    }
    return fu.getString(full);
}

std::vector<std::string> StaticMgr::GetFileNames() {
    StaticMgr probe;
    std::vector<std::string> names;
    for (StaticTableBase* t : probe.tables_) names.push_back(t->File());
    return names;
}

std::vector<std::pair<std::string, size_t>> StaticMgr::GetLoadReport() const {
    std::vector<std::pair<std::string, size_t>> report;
    for (const StaticTableBase* t : tables_) report.emplace_back(t->File(), t->RowsRead());
    return report;
}

void StaticMgr::DoLoad() {
    ClearAwardGroupCache();
    for (StaticTableBase* table : tables_) {
        const std::string path = std::string(kDataDir) + table->File();
        LoadTable(*table, path, GetJson(path));
    }
}

bool StaticMgr::LoadFileText(const std::string& file, const std::string& text) {
    for (StaticTableBase* table : tables_) {
        if (file != table->File()) continue;
        // The cached groups point into the award table, which may change.
        ClearAwardGroupCache();
        return LoadTable(*table, std::string(kDataDir) + file, text);
    }
    engine::log("StaticMgr : no table reads %s", file.c_str());
    return false;
}

bool StaticMgr::LoadTable(StaticTableBase& table, const std::string& path, std::string text) {
    table.Clear();
    table.ResetRowsRead();
    if (text.empty()) return false;
    rapidjson::Document doc;
    // Files saved with a UTF-8 byte order mark parse like the others.
    const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string error;
    const bool parsed = engine::Json::parse(text.data() + skip, text.size() - skip, doc, &error, path.c_str());
    std::string().swap(text);  // the file bytes are released once the tree exists
    if (!parsed) {
        engine::log("StaticMgr : %s does not parse (%s)", path.c_str(), error.c_str());
        return false;
    }
    table.Load(doc);
    return true;
}

void StaticMgr::ClearAwardGroupCache() {
    for (KeyVector<StaticAwardBean>* kv : m_AwardGroupCache.GetVec()) delete kv;
    m_AwardGroupCache.Clear();
}

void StaticMgr::ClearSelf() {
    for (StaticTableBase* table : tables_) table->Clear();
    ClearAwardGroupCache();
}

// ---------------------------------------------------------------------------
// Getters. M is the manager or null; every getter falls back to its default.
// ---------------------------------------------------------------------------
#define M _gPSMgr
#define KEYED_GET(table, id) (M ? M->table.Get(id) : nullptr)
#define KEYED_KV(table, T) (M ? M->table.Kv() : EmptyOf<KeyVector<T>>())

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

const KeyVector<StaticAwardBean>* StaticMgr::GetAwardVecByGroupId(int group) {
    if (!M) return EmptyOf<KeyVector<StaticAwardBean>>();
    if (KeyVector<StaticAwardBean>* cached = M->m_AwardGroupCache.Get(group)) return cached;
    auto* kv = new KeyVector<StaticAwardBean>();
    const auto& rows = M->m_Award.Rows().GetVec();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->GroupID == group) kv->Add(static_cast<int>(i), rows[i]);
    }
    M->m_AwardGroupCache.Add(group, kv);
    return kv;
}

const KeyVector<StaticSysOpenBean>* StaticMgr::GetSysOpenVec() { return KEYED_KV(m_SysOpen, StaticSysOpenBean); }
StaticSoundBean* StaticMgr::GetSound(int id) { return KEYED_GET(m_Sound, id); }
StaticSystemAnnounceBean* StaticMgr::GetSysAnn(int id) { return KEYED_GET(m_SystemAnnounce, id); }
const std::vector<StaticPublicNoticeBean*>* StaticMgr::GetPublicNoticeVec() {
    return M ? M->m_PublicNotice.List() : EmptyOf<std::vector<StaticPublicNoticeBean*>>();
}

#define POS_LIST(i) (M ? M->m_Pos.List(i) : EmptyOf<std::vector<StaticPosBean*>>())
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
    return KEYED_GET(m_CaptainSkillLevel, WrapKey(int64_t(skill) * 1000 + level));
}
const KeyVector<StaticCaptainSkillLevelBean>* StaticMgr::GetCaptainSkillLevelVec() {
    return KEYED_KV(m_CaptainSkillLevel, StaticCaptainSkillLevelBean);
}
StaticCaptainSlotBean* StaticMgr::GetCaptainSlot(int id) { return KEYED_GET(m_CaptainSlot, id); }
const KeyVector<StaticCaptainSlotBean>* StaticMgr::GetCaptainSlotec() { return KEYED_KV(m_CaptainSlot, StaticCaptainSlotBean); }

StaticComposeBean* StaticMgr::GetCompose(int groupNum) { return KEYED_GET(m_Compose, groupNum); }
const KeyVector<StaticComposeBean>* StaticMgr::GetComposeBean() { return KEYED_KV(m_Compose, StaticComposeBean); }
int StaticMgr::GetTrainGroupComposeMaterialUseCrystal(int trainType) {
    return M ? M->m_TrainGroupComposeMaterial.Get(trainType) : 0;
}
int StaticMgr::GetJinhuaMaxLv(int carriageCount) { return M ? M->m_JinhuaLv.Get(carriageCount) : 0; }
void StaticMgr::GetTrainGrouptypeName(int type, std::string& out) {
    const std::string* name = M ? M->m_TrainGrouptypeName.Get(type) : nullptr;
    out = name ? *name : std::string();
}
const KeyVector<StaticAchieveBean>* StaticMgr::GetAchieveKv() { return KEYED_KV(m_Achieve, StaticAchieveBean); }
StaticAchieveCostBean* StaticMgr::GetAchieveCostBean(int star, int group) {
    return KEYED_GET(m_AchieveCost, WrapKey(int64_t(group) * 100 + star));
}
const KeyVector<StaticAchieveRoomBean>* StaticMgr::GetAchieveRoomKv() { return KEYED_KV(m_AchieveRoom, StaticAchieveRoomBean); }

StaticActiveRulesBean* StaticMgr::GetActiveRules(int id) {
    const std::vector<StaticActiveRulesBean*>* pages = GetActiveRulesVec(id);
    return pages && !pages->empty() ? pages->front() : nullptr;
}
const std::vector<StaticActiveRulesBean*>* StaticMgr::GetActiveRulesVec(int id) {
    return M ? M->m_ActiveRule.Group(id) : nullptr;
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
    return M ? M->m_ToplistScoreAward.Map() : EmptyOf<std::map<std::string, StaticToplistScoreAwardBean*>>();
}
const KeyVector<StaticInvestBean>* StaticMgr::GetInvest(int group) { return M ? M->m_Invest.Group(group) : nullptr; }
StaticFameStoreBean* StaticMgr::GetFameStore(int id) { return KEYED_GET(m_FameStore, id); }
const KeyVector<StaticBlackmarketBean>* StaticMgr::GetBlackmarketMap(int week) {
    return M ? M->m_Blackmarket.Group(week) : nullptr;
}
const std::map<int, KeyVector<StaticBlackmarketBean>*>* StaticMgr::GetBlackmarketMap() {
    return M ? M->m_Blackmarket.Map() : EmptyOf<std::map<int, KeyVector<StaticBlackmarketBean>*>>();
}
const std::vector<StaticMuseumClientBean*>* StaticMgr::GetMuseumClient() {
    return M ? M->m_MuseumClient.List() : EmptyOf<std::vector<StaticMuseumClientBean*>>();
}
StaticMuseumClientBean* StaticMgr::GetMuseumClient(int index) {
    return M && index >= 0 ? M->m_MuseumClient.At(static_cast<size_t>(index)) : nullptr;
}
const KeyVector<StaticMuseumTraintBean>* StaticMgr::GetMuseumElement(int group) {
    return M ? M->m_MuseumTrain.Group(group) : nullptr;
}
const std::map<int, KeyVector<StaticMuseumTraintBean>*>* StaticMgr::GetMuseumElement() {
    return M ? M->m_MuseumTrain.Map() : EmptyOf<std::map<int, KeyVector<StaticMuseumTraintBean>*>>();
}
const KeyVector<StaticSevenDaysBean>* StaticMgr::GetSevenDaysVec(int group) {
    return M ? M->m_SevenDays.Group(group) : nullptr;
}
const std::map<int, KeyVector<StaticSevenDaysBean>*>* StaticMgr::GetSevenDaysMap() {
    return M ? M->m_SevenDays.Map() : EmptyOf<std::map<int, KeyVector<StaticSevenDaysBean>*>>();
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
    return M ? M->m_CelebrationShop.List() : EmptyOf<std::vector<StaticCelebrationShopBean*>>();
}
const std::vector<StaticWorldCelebrationShopBean*>* StaticMgr::GetWorldCelebrationShopVec() {
    return M ? M->m_WorldCelebrationShop.List() : EmptyOf<std::vector<StaticWorldCelebrationShopBean*>>();
}
const KeyVector<StaticVipGiftBean>* StaticMgr::GetVipGiftKv() { return KEYED_KV(m_VipGift, StaticVipGiftBean); }
const KeyVector<StaticRechargeShopBean>* StaticMgr::GetRechargeShopKv() {
    return KEYED_KV(m_RechargeShop, StaticRechargeShopBean);
}
const KeyVector<StaticRechargeDailyShopBean>* StaticMgr::GetRechargeDailyShopKv() {
    return KEYED_KV(m_RechargeDailyShop, StaticRechargeDailyShopBean);
}
int StaticMgr::getDcoid(int a, int b) {
    StaticDiscountCoidBean* r = M ? M->m_DiscountCoid.Get(WrapKey(int64_t(a) * 100 + b)) : nullptr;
    return r ? r->Coid : 0;
}
const KeyVector<StaticDiscountGoodsBean>* StaticMgr::GetDiscountGoodsKV() {
    return KEYED_KV(m_DiscountGoods, StaticDiscountGoodsBean);
}
bool StaticMgr::isCouponTrain(int trainType) { return M && M->m_CouponTrain.Contains(trainType); }

StaticAllianceDonateBean* StaticMgr::GetAllianceDonateBean(int kind, int number) {
    return KEYED_GET(m_AllianceDonate, WrapKey(int64_t(kind) * 100 + number));
}
const KeyVector<StaticAllianceStationFightStoreBean>* StaticMgr::GetAllianceStationFightStoreKV() {
    return KEYED_KV(m_AllianceStationFightStore, StaticAllianceStationFightStoreBean);
}
const KeyVector<StaticAllianceStationFightAwardBean>* StaticMgr::GetAllianceStationFightAwardKV() {
    return KEYED_KV(m_AllianceStationFightAward, StaticAllianceStationFightAwardBean);
}
const std::vector<int>* StaticMgr::GetAllianceTasklineVec() {
    return M ? M->m_AllianceTaskTrain.Values() : EmptyOf<std::vector<int>>();
}

StaticDailyCityBean* StaticMgr::GetDailyCity(int city, int type) {
    return M ? M->m_DailyCity.Get(WrapKey(int64_t(city) * 10 + type)) : nullptr;
}
const std::vector<StaticDailyCityAwardBean*>* StaticMgr::getStaticDailyCityAwardVec(int kind) {
    return M ? M->m_DailyCityAward.Group(kind) : nullptr;
}
const std::vector<StaticDailyCityScoreBean*>* StaticMgr::getStaticDailyCityScoreVec(int kind) {
    return M ? M->m_DailyCityScore.Group(kind) : nullptr;
}
StaticTransportBean* StaticMgr::GetTransport(int key) { return KEYED_GET(m_Transport, key); }
const KeyVector<StaticTransportAwardBean>* StaticMgr::GetTransportAwardKV(int key) {
    return M ? M->m_TransportAward.Group(key) : nullptr;
}

#undef KEYED_KV
#undef KEYED_GET
#undef M
