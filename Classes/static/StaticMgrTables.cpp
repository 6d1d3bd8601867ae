/*
 * Ties each table member of StaticMgrTables to its data file and to the small functions that turn
 * a row into a key, a group or a value. The constructor stores those pointers and registers the
 * tables; no file is read here. When a table's Load runs, it calls its functions for each row just
 * read, and the results decide where the row is stored and which rows collide. Changing a function
 * therefore changes the key that lookups must use.
 */
#include "static/StaticMgrTables.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Keys are signed 32-bit; composed keys wrap instead of overflowing.
int WrapKey(int64_t v) {
    // Going through unsigned types makes the narrowing a plain modulo 2^32: 2147483650 comes out
    // as -2147483646. Callers must widen to 64 bits before multiplying, or the product could
    // overflow before it gets here.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// ---- key and group functions of the tables that are not keyed by one field
int HalfPriceKey(const StaticHalfPriceBean& r) { return r.ItemID; }
// Rows of one group are added under equal keys, so this key names a group and not a single row.
int AwardKey(const StaticAwardBean& r) { return r.GroupID; }
std::string ToplistKey(const StaticToplistScoreAwardBean& r) {
    // Two ints of up to 11 characters, the underscore and the terminator need 24 bytes, so nothing
    // is cut off. The underscore keeps pairs apart: (1, 23) gives "1_23" and (12, 3) gives "12_3".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d_%d", r.Col0, r.Col1);
    return buf;
}
int InvestKey(const StaticInvestBean& r) { return r.InvestID; }
// InvestID 305 lands in group 3, and IDs 0 to 99 in group 0. A negative ID returns false, which
// makes Load log and drop the row. The key inside the group stays the whole ID.
bool InvestGroup(const StaticInvestBean& r, int& g) { return StaticDivGroup<StaticInvestBean, &StaticInvestBean::InvestID, 100>(r, g); }
// Each week gets its own container, so the same ItemID can appear in several weeks without
// clashing.
bool BlackmarketGroup(const StaticBlackmarketBean& r, int& g) { g = r.Week; return true; }
int BlackmarketKey(const StaticBlackmarketBean& r) { return r.ItemID; }
bool MuseumTrainGroup(const StaticMuseumTraintBean& r, int& g) {
    return StaticDivGroup<StaticMuseumTraintBean, &StaticMuseumTraintBean::SlotID, 1000>(r, g);
}
// Only the remainder is the key: SlotID 2015 is key 15 in group 2. Load calls the group function
// first and drops negative IDs, so the remainder here is 0 to 999.
int MuseumTrainKey(const StaticMuseumTraintBean& r) { return r.SlotID % 1000; }
bool ActiveRuleGroup(const StaticActiveRulesBean& r, int& g) { g = r.RuleID; return true; }
bool SevenDaysGroup(const StaticSevenDaysBean& r, int& g) { g = r.Group; return true; }
// Same field as the group, so the rows within one group all carry the same key.
int SevenDaysKey(const StaticSevenDaysBean& r) { return r.Group; }
// City 12 gives 121 for Type 1 and 122 for any other Type. Two rows of one city whose types are
// both not 1 share a key, and the later one replaces the earlier in the map.
int DailyCityKey(const StaticDailyCityBean& r) { return WrapKey(int64_t(r.CityID) * 10 + (r.Type == 1 ? 1 : 2)); }
bool DailyCityAwardGroup(const StaticDailyCityAwardBean& r, int& g) { g = r.Kind; return true; }
bool DailyCityScoreGroup(const StaticDailyCityScoreBean& r, int& g) { g = r.Kind; return true; }
int TransportKey(const StaticTransportBean& r) { return r.TransportID; }
bool TransportAwardGroup(const StaticTransportAwardBean& r, int& g) { g = r.Group; return true; }
int TransportAwardKey(const StaticTransportAwardBean& r) { return r.ID; }
// Kind 3 with Number 7 gives 307. Keys stay distinct only while Number is 0 to 99, since Kind 2
// with Number 107 would also give 307.
int DonateKey(const StaticAllianceDonateBean& r) { return WrapKey(int64_t(r.Kind) * 100 + r.Number); }
// Used as a set member, not a key: repeated values collapse into one, kept at the place where it
// was first seen.
int TaskLineValue(const StaticAllianceTaskTrainBean& r) { return r.TaskLine; }
// Col0 5 with Col1 12 gives 512. Col1 has to stay within 0 to 99, because on equal keys the later
// row silently wins.
int DiscountCoidKey(const StaticDiscountCoidBean& r) { return WrapKey(int64_t(r.Col0) * 100 + r.Col1); }
int CouponValue(const StaticCouponTrainBean& r) { return r.TrainTypeID; }
int FightAwardKey(const StaticAllianceStationFightAwardBean& r) { return r.StationID; }
int MaterialKey(const StaticTrainGroupComposeMaterialBean& r) { return r.TrainTypeID; }
// Has the same signature as the key function, so the compiler would not notice the two being
// swapped in the constructor.
int MaterialValue(const StaticTrainGroupComposeMaterialBean& r) { return r.Crystal; }
int JinhuaKey(const StaticJinhuaLvBean& r) { return r.CarriageNum; }
int JinhuaValue(const StaticJinhuaLvBean& r) { return r.MaxLv; }
int AchieveKey(const StaticAchieveBean& r) { return r.Series; }
int AchieveCostKey(const StaticAchieveCostBean& r) { return r.CostID; }
int GroupTypeKey(const StaticTrainGrouptypeNameBean& r) { return r.GroupType; }
// The reference points into a row that is local to Load, and the table copies the text into its
// map before that row is destroyed. It must refer to a field of the row, not to a temporary.
const std::string& GroupTypeName(const StaticTrainGrouptypeNameBean& r) { return r.Name; }

}  // namespace

// Keyed by a field of the row.
#define KEY(cls, field) &StaticFieldKey<cls, &cls::field>

// Members are initialised in the order the header declares them, whatever the order of this list,
// so the header decides the load order. Each table pushes its own address into tables_, which must
// therefore be constructed first. A table keeps the file name as a bare pointer, which is why
// literals are passed. KEY fits int32_t fields only; composed or grouped keys need a function
// above.
StaticMgrTables::StaticMgrTables()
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
