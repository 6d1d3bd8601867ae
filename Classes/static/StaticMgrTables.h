/*
 * Holds the loaded rows in containers that can be used in two ways: as a uniform list through
 * tables_, to load or clear them in turn, and by member name, to look rows up with the methods of
 * the concrete type. That type decides how rows with equal keys are treated and what a failed
 * lookup returns. Row pointers are borrowed and die when their table is cleared or loaded again. A
 * table that keeps rows must be cleared before a second Load, which replaces the row storage
 * without emptying the container that points into it.
 */
#pragma once
// StaticMgrTables: the tables StaticMgr owns, one member per data file, in
// load order, and the award groups it builds on demand. Only the manager's
// source includes this header; everyone else reaches the rows through the
// getters of StaticMgr.h.
#include <vector>

#include "static/KeyVector.h"
#include "static/StaticBeans.h"
#include "static/StaticTable.h"

// Member order matters at both ends of the lifetime: tables_ comes first because the tables
// register in it while being constructed, and the award cache comes last so that it is destroyed
// before the rows it borrows.
class StaticMgrTables {
public:
    StaticMgrTables();
    // tables_ holds the addresses of this object's own members, so a copy would carry pointers to
    // the tables of its source.
    StaticMgrTables(const StaticMgrTables&) = delete;
    StaticMgrTables& operator=(const StaticMgrTables&) = delete;

    // Registry filled by the table members below, in declaration order.
    std::vector<StaticTableBase*> tables_;

    template <class T>
    using Keyed = StaticKeyedTable<T>;

    // The tables, in load order.
    Keyed<StaticGoodsBean> m_Goods;
    Keyed<StaticStationBean> m_Station;
    Keyed<StaticStationLevelBean> m_StationLevel;
    Keyed<StaticTrainBean> m_Train;
    Keyed<StaticTrainLevelBean> m_TrainLevel;
    Keyed<StaticEventBean> m_Event;
    Keyed<StaticPartBean> m_Part;
    Keyed<StaticProvinceBean> m_Province;
    Keyed<StaticAllianceTaxesBean> m_AllianceTaxes;
    Keyed<StaticQuestBean> m_Quest;
    Keyed<StaticErrorDefineBean> m_ErrorDefine;
    Keyed<StaticGuideDlgBean> m_GuideDlg;
    Keyed<StaticGuideUiBean> m_GuideUi;
    Keyed<StaticGuideBean> m_Guide;
    Keyed<StaticHalfPriceBean> m_HalfPrice;
    Keyed<StaticAwardBean> m_Award;
    Keyed<StaticSysOpenBean> m_SysOpen;
    Keyed<StaticSoundBean> m_Sound;
    Keyed<StaticFreeGiftBean> m_FreeGift;
    Keyed<StaticCommodityBean> m_Commodity;
    Keyed<StaticCommodityIdsBean> m_CommodityIds;
    Keyed<StaticSystemAnnounceBean> m_SystemAnnounce;
    Keyed<StaticSevenDaysAwardBean> m_SevenDaysAward;
    StaticListTable<StaticPublicNoticeBean> m_PublicNotice;
    StaticRowMapTable<StaticToplistScoreAwardBean, std::string> m_ToplistScoreAward;
    // List(index) does no range check, so the index must be 0 to 3.
    StaticPosTable m_Pos;
    Keyed<StaticCaptainBean> m_Captain;
    Keyed<StaticCaptainSkillBean> m_CaptainSkill;
    Keyed<StaticCaptainSkillLevelBean> m_CaptainSkillLevel;
    Keyed<StaticCaptainSlotBean> m_CaptainSlot;
    // Lookup takes two steps: Group(InvestID / 100), which may be null, then the full InvestID
    // inside it.
    StaticGroupedKvTable<StaticInvestBean> m_Invest;
    Keyed<StaticComposeBean> m_Compose;
    Keyed<StaticFameStoreBean> m_FameStore;
    StaticGroupedKvTable<StaticBlackmarketBean> m_Blackmarket;
    StaticListTable<StaticMuseumClientBean> m_MuseumClient;
    StaticGroupedKvTable<StaticMuseumTraintBean> m_MuseumTrain;
    StaticGroupedListTable<StaticActiveRulesBean> m_ActiveRule;
    Keyed<StaticProvinceNearBean> m_ProvinceNear;
    StaticGroupedKvTable<StaticSevenDaysBean> m_SevenDays;
    Keyed<StaticVipBean> m_Vip;
    StaticRowMapTable<StaticDailyCityBean> m_DailyCity;
    StaticGroupedListTable<StaticDailyCityAwardBean> m_DailyCityAward;
    StaticGroupedListTable<StaticDailyCityScoreBean> m_DailyCityScore;
    Keyed<StaticTransportBean> m_Transport;
    StaticGroupedKvTable<StaticTransportAwardBean> m_TransportAward;
    Keyed<StaticMoneyScoreShopBean> m_MoneyScoreShop;
    Keyed<StaticAllianceDonateBean> m_AllianceDonate;
    Keyed<StaticAllianceStationFightStoreBean> m_AllianceStationFightStore;
    Keyed<StaticFightGroupShopBean> m_FightGroupShop;
    StaticSetTable<StaticAllianceTaskTrainBean> m_AllianceTaskTrain;
    StaticRowMapTable<StaticDiscountCoidBean> m_DiscountCoid;
    Keyed<StaticDiscountGoodsBean> m_DiscountGoods;
    StaticSetTable<StaticCouponTrainBean> m_CouponTrain;
    Keyed<StaticTaskShopBean> m_TaskShop;
    Keyed<StaticTaskGiftShopBean> m_TaskGiftShop;
    Keyed<StaticAllianceStationFightAwardBean> m_AllianceStationFightAward;
    // Get returns 0 for an unknown key, so a stored 0 looks the same as a missing row.
    StaticIntMapTable<StaticTrainGroupComposeMaterialBean> m_TrainGroupComposeMaterial;
    StaticIntMapTable<StaticJinhuaLvBean> m_JinhuaLv;
    // Rows have no key here and are reached by file position; At returns null past the end.
    StaticListTable<StaticCelebrationShopBean> m_CelebrationShop;
    StaticListTable<StaticWorldCelebrationShopBean> m_WorldCelebrationShop;
    Keyed<StaticVipGiftBean> m_VipGift;
    Keyed<StaticRechargeShopBean> m_RechargeShop;
    Keyed<StaticAchieveBean> m_Achieve;
    StaticRowMapTable<StaticAchieveCostBean> m_AchieveCost;
    Keyed<StaticAchieveRoomBean> m_AchieveRoom;
    StaticTextMapTable<StaticTrainGrouptypeNameBean> m_TrainGrouptypeName;
    Keyed<StaticRechargeDailyShopBean> m_RechargeDailyShop;

    // Award group id -> the group's rows (owned containers, rows borrowed).
    KeyVector<KeyVector<StaticAwardBean>> m_AwardGroupCache;
};
