#pragma once
// StaticMgr: loads, owns and looks up every static data table.
//
// One manager exists from init() on (global _gPSMgr). It reads the 67 files
// under "static_data/" in a fixed order, the downloaded copy of a file first
// (MyDownLoader::GetAbsolutePath), else the packaged one. A missing or broken
// file leaves its table empty and loading goes on.
//
// Every getter is static and never fails: an unknown key gives null (0 or ""
// for value maps), an unknown group null, a whole-table getter an empty
// container when nothing is loaded. Rows are owned here and never copied.
//
// ReInit() deletes every row and loads all files again: any row pointer or
// container pointer taken before it is stale. Holders that must live across
// a reload fetch their rows again by key.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "static/KeyVector.h"
#include "static/StaticBeans.h"

class StaticMgrTables;

class StaticMgr {
public:
    virtual ~StaticMgr();

    // Creates the manager and loads every table; a second call does nothing.
    static void init();
    // When a manager exists: deletes it with all its rows, then creates and
    // loads a new one. Does nothing when none exists.
    static void ReInit();
    // Deletes the manager (program end, tests). Getters then return defaults.
    static void Shutdown();
    static StaticMgr* Shared();

    // The whole text of a data file (relative to the resource root, e.g.
    // "static_data/StaticGoods.js"): the downloaded copy when the update
    // index lists it, else the packaged file; "" when neither can be read.
    static std::string GetJson(const std::string& path);

    // Reads the files in load order.
    void DoLoad();
    // Replaces the rows of one table (by file name, e.g. "StaticGoods.js")
    // with those of a file text. A text that does not parse leaves the table
    // empty. False for an unknown file name or a text that does not parse.
    bool LoadFileText(const std::string& file, const std::string& text);
    // Deletes every row, group container and the award group cache.
    void ClearSelf();

    // The file names in load order.
    static std::vector<std::string> GetFileNames();
    // File name and the number of rows the last load read from it, in load
    // order (0 for a missing or broken file).
    std::vector<std::pair<std::string, size_t>> GetLoadReport() const;

    // ---- Goods, stations, trains ----------------------------------------
    static StaticGoodsBean* GetGoods(int id);
    static const KeyVector<StaticGoodsBean>* GetGoodsVec();
    static StaticStationBean* GetStation(int id);
    static const KeyVector<StaticStationBean>* GetStationVec();
    static StaticStationLevelBean* GetStationLevel(int id);
    static StaticTrainBean* GetTrain(int id);
    static const KeyVector<StaticTrainBean>* GetTrainVec();
    static StaticTrainLevelBean* GetTrainLevel(int level);
    static StaticEventBean* GetEvent(int id);
    static StaticPartBean* GetPart(int id);
    static const KeyVector<StaticPartBean>* GetPartVec();

    // ---- Provinces -------------------------------------------------------
    static StaticProvinceBean* GetProvince(int id);
    static const KeyVector<StaticProvinceBean>* GetProvinceVec();
    static StaticProvinceNearBean* GetProvinceNear(int id);
    static const KeyVector<StaticProvinceNearBean>* GetProvinceNearVec();

    // ---- Quests, awards, errors, tutorial ---------------------------------
    static StaticQuestBean* GetQuest(int id);
    static StaticErrorDefineBean* GetError(int code);
    static StaticGuideDlgBean* GetGuideDlg(int id);
    static const KeyVector<StaticGuideDlgBean>* GetGuideDlgVec();
    static StaticGuideUiBean* GetGuideUi(int id);
    static StaticGuideBean* GetGuide(int id);
    static const KeyVector<StaticGuideBean>* GetGuideVec();
    static const KeyVector<StaticAwardBean>* GetAwardVec();
    // The rows of one award group, keyed by their position in the award
    // table; built on first use and cached (an empty one for a group
    // without rows). Never null.
    static const KeyVector<StaticAwardBean>* GetAwardVecByGroupId(int group);
    static const KeyVector<StaticSysOpenBean>* GetSysOpenVec();
    static StaticSoundBean* GetSound(int id);
    static StaticSystemAnnounceBean* GetSysAnn(int id);
    static const std::vector<StaticPublicNoticeBean*>* GetPublicNoticeVec();

    // ---- Screen positions --------------------------------------------------
    static const std::vector<StaticPosBean*>* GetPosVipAwardVec();
    static const std::vector<StaticPosBean*>* GetPosAllianceTaskTrain();
    static const std::vector<StaticPosBean*>* GetPosAllianceTaskToken();
    static const std::vector<StaticPosBean*>* GetPosAllianceTaskCrystal();

    // ---- Captains --------------------------------------------------------
    static StaticCaptainBean* GetCapTain(int id);
    static const KeyVector<StaticCaptainBean>* GetCaptainVec();
    static StaticCaptainSkillBean* GetCaptainSkill(int id);
    static const KeyVector<StaticCaptainSkillBean>* GetCaptainSkillVec();
    // Key skill * 1000 + level.
    static StaticCaptainSkillLevelBean* GetCaptainSkillLevel(int skill, int level);
    static const KeyVector<StaticCaptainSkillLevelBean>* GetCaptainSkillLevelVec();
    static StaticCaptainSlotBean* GetCaptainSlot(int id);
    static const KeyVector<StaticCaptainSlotBean>* GetCaptainSlotec();

    // ---- Train groups, evolution, achievements ----------------------------
    static StaticComposeBean* GetCompose(int groupNum);
    static const KeyVector<StaticComposeBean>* GetComposeBean();
    static int GetTrainGroupComposeMaterialUseCrystal(int trainType);
    static int GetJinhuaMaxLv(int carriageCount);
    // Assigns the group type's name, or "" when absent.
    static void GetTrainGrouptypeName(int type, std::string& out);
    static const KeyVector<StaticAchieveBean>* GetAchieveKv();
    // Key group * 100 + star.
    static StaticAchieveCostBean* GetAchieveCostBean(int star, int group);
    static const KeyVector<StaticAchieveRoomBean>* GetAchieveRoomKv();

    // ---- Rule texts ------------------------------------------------------
    // First page of a rule, or null when the rule is unknown or empty.
    static StaticActiveRulesBean* GetActiveRules(int id);
    static const std::vector<StaticActiveRulesBean*>* GetActiveRulesVec(int id);

    // ---- Shops, gifts, VIP -------------------------------------------------
    static StaticAllianceTaxesBean* GetAllianceTaxes(int id);
    static StaticHalfPriceBean* GetHalfPrice(int item);
    static StaticFreeGiftBean* GetFreeGift(int id);
    static const KeyVector<StaticFreeGiftBean>* GetFreeGiftVec();
    static StaticCommodityBean* GetCommodity(int id);
    static const KeyVector<StaticCommodityBean>* GetCommodityKv();
    static StaticCommodityIdsBean* GetCommodityIds(int id);
    static StaticSevenDaysAwardBean* GetSevenDays(int id);
    static const std::map<std::string, StaticToplistScoreAwardBean*>* GetToplistScoreAwardMap();
    static const KeyVector<StaticInvestBean>* GetInvest(int group);
    static StaticFameStoreBean* GetFameStore(int id);
    static const KeyVector<StaticBlackmarketBean>* GetBlackmarketMap(int week);
    static const std::map<int, KeyVector<StaticBlackmarketBean>*>* GetBlackmarketMap();
    static const std::vector<StaticMuseumClientBean*>* GetMuseumClient();
    static StaticMuseumClientBean* GetMuseumClient(int index);
    static const KeyVector<StaticMuseumTraintBean>* GetMuseumElement(int group);
    static const std::map<int, KeyVector<StaticMuseumTraintBean>*>* GetMuseumElement();
    static const KeyVector<StaticSevenDaysBean>* GetSevenDaysVec(int group);
    static const std::map<int, KeyVector<StaticSevenDaysBean>*>* GetSevenDaysMap();
    static StaticVipBean* GetVip(int level);
    static const KeyVector<StaticVipBean>* GetVipVec();
    static const KeyVector<StaticMoneyScoreShopBean>* GetMoneyScoreShopKv();
    static StaticMoneyScoreShopBean* GetMoneyScoreShop(int id);
    static const KeyVector<StaticTaskShopBean>* GetTaskShopKv();
    static StaticTaskShopBean* GetTaskShopBean(int id);
    static const KeyVector<StaticTaskGiftShopBean>* GetTaskGiftShopKv();
    static StaticTaskGiftShopBean* GetTaskGiftShopBean(int id);
    static const KeyVector<StaticFightGroupShopBean>* GetFightGroupShopKV();
    static const std::vector<StaticCelebrationShopBean*>* GetCelebrationShopVec();
    static const std::vector<StaticWorldCelebrationShopBean*>* GetWorldCelebrationShopVec();
    static const KeyVector<StaticVipGiftBean>* GetVipGiftKv();
    static const KeyVector<StaticRechargeShopBean>* GetRechargeShopKv();
    static const KeyVector<StaticRechargeDailyShopBean>* GetRechargeDailyShopKv();
    // Column 2 of the row a * 100 + b, or 0.
    static int getDcoid(int a, int b);
    static const KeyVector<StaticDiscountGoodsBean>* GetDiscountGoodsKV();
    static bool isCouponTrain(int trainType);

    // ---- Alliance ----------------------------------------------------------
    // Key kind * 100 + number.
    static StaticAllianceDonateBean* GetAllianceDonateBean(int kind, int number);
    static const KeyVector<StaticAllianceStationFightStoreBean>* GetAllianceStationFightStoreKV();
    static const KeyVector<StaticAllianceStationFightAwardBean>* GetAllianceStationFightAwardKV();
    static const std::vector<int>* GetAllianceTasklineVec();

    // ---- Daily city, transport event ----------------------------------------
    // Key city * 10 + type (type 1: rows whose column 0 is 1; type 2: others).
    static StaticDailyCityBean* GetDailyCity(int city, int type);
    static const std::vector<StaticDailyCityAwardBean*>* getStaticDailyCityAwardVec(int kind);
    static const std::vector<StaticDailyCityScoreBean*>* getStaticDailyCityScoreVec(int kind);
    static StaticTransportBean* GetTransport(int key);
    static const KeyVector<StaticTransportAwardBean>* GetTransportAwardKV(int key);

private:
    StaticMgr();
    StaticMgr(const StaticMgr&) = delete;
    StaticMgr& operator=(const StaticMgr&) = delete;

    // Deletes the cached award groups (their rows belong to the award table).
    void ClearAwardGroupCache();

    // The tables and the award group cache (StaticMgrTables.h).
    std::unique_ptr<StaticMgrTables> t_;
};

// The one manager; null before StaticMgr::init.
extern StaticMgr* _gPSMgr;
