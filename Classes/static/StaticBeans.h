/*
 * Expands one set of column lists into plain row structures and into visitors that report each
 * field with its file column. A list takes six macros in the fixed order I, L, B, S, IA, SA, and
 * whoever expands it supplies their meaning, so structure, reader and visitor cannot disagree
 * about a column. STATIC_BEAN_LIST then applies a macro to each row class, which means a new class
 * needs both a STATIC_COLS_ list of exactly its name and an entry there. StaticVisitColumns picks
 * the visitor by the row's type.
 */
#pragma once
// The row classes of the static data tables.
//
// Each data file is an array of rows; each row is an array of cells read by
// position. Every row class is described once below as a column list; the
// list is expanded into the structure, its reader (StaticBeanReader) and its
// column visitor (StaticVisitColumns). A column entry names the field and the
// file column it is read from:
//   I(field, col)        32-bit integer
//   L(field, col)        64-bit integer
//   B(field, col)        flag (non-zero integer is true)
//   S(field, col)        text (UTF-8 as stored)
//   IA(field, col, n)    n integers from columns col .. col+n-1
//   SA(field, col, n)    n texts from columns col .. col+n-1
// Fields are declared in list order. Columns whose use is not fixed keep a
// neutral name after their column (ColN for integers, TextN for texts).
#include <cstdint>
#include <string>

// clang-format off

#define STATIC_COLS_StaticGoodsBean(I, L, B, S, IA, SA) \
    I(GoodsID, 0) S(Name, 1) S(Text2, 2) I(UseType, 3) I(SubType, 4) I(ResultType, 5) \
    S(Text6, 6) I(Col7, 7) I(Col8, 8)

// Station markers keep a bare pointer to such a row without owning it, so rows must stay at their
// address for as long as markers use them.
#define STATIC_COLS_StaticStationBean(I, L, B, S, IA, SA) \
    I(StationID, 0) S(Name, 1) S(Text2, 2) S(Text3, 3) I(StationClass, 4) I(MapX, 5) I(MapY, 6) \
    I(SizeValue, 7) S(ForeignFlag, 8) S(Text9, 9) I(SpecialPrice, 10) I(Col11, 11) I(ProvinceID, 12)

#define STATIC_COLS_StaticStationLevelBean(I, L, B, S, IA, SA) \
    I(Level, 0) I(Col1, 1) I(Col2, 2) I(Col3, 3)

// LevelShow takes columns 17 to 28, LevelShow[0] from 17 and LevelShow[11] from 28, and BodyPartID
// follows at 29. Changing the count does not move the later entries: their column numbers have to
// be changed by hand.
#define STATIC_COLS_StaticTrainBean(I, L, B, S, IA, SA) \
    I(TrainTypeID, 0) S(Name, 1) S(Text2, 2) I(AchieveSeries, 3) I(Country, 4) I(Comfort, 5) \
    I(Range, 6) I(Speed, 7) I(Weight, 8) I(Power, 9) I(PersonSit, 10) I(CargoSit, 11) \
    S(HeadPic, 12) S(CarriagePic, 13) I(Col14, 14) I(TokenPrice, 15) I(GemPrice, 16) \
    IA(LevelShow, 17, 12) I(BodyPartID, 29) I(EnginePartID, 30) I(HeadPartID, 31) \
    I(BlueprintPartID, 32) I(Col33, 33) I(Col34, 34) I(CanFillPart, 35) I(MaxCarriage, 36) \
    I(FillPartGem, 37) I(IsTimeMarket, 38)

// The rates are integer columns, so a fraction in the file is lost: a cell of 1.5 arrives as 1.
#define STATIC_COLS_StaticTrainLevelBean(I, L, B, S, IA, SA) \
    I(Level, 0) I(RangeRate, 1) I(SpeedRate, 2) I(WeightRate, 3) I(PowerRate, 4) \
    I(UpgradeCost, 5) I(Col6, 6) I(Col7, 7) I(Col8, 8)

#define STATIC_COLS_StaticEventBean(I, L, B, S, IA, SA) \
    I(EventID, 0) I(EventClass, 1) S(Text2, 2) S(Text3, 3) S(Text4, 4) I(Col5, 5) I(Col6, 6)

// TrainTypeID is stored as read; neither the reader nor the structure checks that a train row with
// that number exists.
#define STATIC_COLS_StaticPartBean(I, L, B, S, IA, SA) \
    I(PartID, 0) S(Name, 1) I(PartClass, 2) I(TrainTypeID, 3) I(Col4, 4) I(Col5, 5) \
    I(TokenValue, 6) I(Col7, 7)

// StartStationID covers columns 2 to 5. A slot the file leaves out is 0, so code that loops over
// all four must expect zeros.
#define STATIC_COLS_StaticProvinceBean(I, L, B, S, IA, SA) \
    I(ProvinceID, 0) S(Name, 1) IA(StartStationID, 2, 4)

#define STATIC_COLS_StaticAllianceTaxesBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1) I(Col2, 2)

#define STATIC_COLS_StaticQuestBean(I, L, B, S, IA, SA) \
    I(QuestID, 0) I(QuestType, 1) I(SubType, 2) S(Title, 3) S(Desc, 4) L(Target, 5) \
    I(TargetObject, 6) I(Col7, 7) I(Col8, 8) I(Col9, 9) I(Col10, 10) I(Col11, 11) I(Col12, 12) \
    I(Col13, 13) I(Col14, 14) I(Col15, 15) I(AwardGroupID, 16) S(How2Finish, 17)

#define STATIC_COLS_StaticErrorDefineBean(I, L, B, S, IA, SA) \
    I(ErrorID, 0) S(Text1, 1) I(Col2, 2) S(Text3, 3) S(Text4, 4) S(Text5, 5) S(Text6, 6)

// A missing NextDlgID reads as 0, exactly like a stored 0, so the two cannot be told apart after
// reading. The positions are signed and keep negative values.
#define STATIC_COLS_StaticGuideDlgBean(I, L, B, S, IA, SA) \
    I(DlgID, 0) I(Npc, 1) S(Text, 2) I(NextDlgID, 3) I(ButtonSet, 4) I(PosX, 5) I(PosY, 6)

#define STATIC_COLS_StaticGuideUiBean(I, L, B, S, IA, SA) \
    I(UiID, 0) I(UiType, 1) I(ArrowAni, 2) I(PosX, 3) I(PosY, 4)

// UiID1 and UiID2, like Op1 and Op2, are separate fields and not arrays, so code cannot index
// them.
#define STATIC_COLS_StaticGuideBean(I, L, B, S, IA, SA) \
    I(GuideID, 0) I(GuideType, 1) I(DlgID, 2) I(UiID1, 3) I(UiID2, 4) I(Op1, 5) I(Op2, 6) \
    I(Trigger, 7) I(NextGuideID, 8)

#define STATIC_COLS_StaticHalfPriceBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(ItemID, 1) I(Col2, 2) I(Col3, 3) I(Times, 4)

/* Columns 3 and 4 are held in the opposite order (column 4 first). */
#define STATIC_COLS_StaticAwardBean(I, L, B, S, IA, SA) \
    I(GroupID, 0) I(BagType, 1) I(ItemTypeID, 2) I(Col4, 4) I(Col3, 3) I(Col5, 5) \
    I(MinNum, 6) I(MaxNum, 7) I(Col8, 8)

#define STATIC_COLS_StaticSysOpenBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Level, 1) S(Name, 2)

#define STATIC_COLS_StaticSoundBean(I, L, B, S, IA, SA) \
    I(SoundID, 0) S(Text, 1) S(FileName, 2) I(Col3, 3)

#define STATIC_COLS_StaticFreeGiftBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1) I(Col2, 2) I(Col3, 3) S(Text4, 4) S(Text5, 5) I(Col6, 6)

// The price is a whole number; a fractional cell is truncated toward zero.
#define STATIC_COLS_StaticCommodityBean(I, L, B, S, IA, SA) \
    I(Coid, 0) S(Name, 1) S(Text2, 2) I(Price, 3) I(GemMarketFlag, 4) I(Col5, 5) I(Kind, 6) \
    I(Col7, 7) I(Col8, 8)

#define STATIC_COLS_StaticCommodityIdsBean(I, L, B, S, IA, SA) \
    I(Coid, 0) I(ItemID, 1)

#define STATIC_COLS_StaticSystemAnnounceBean(I, L, B, S, IA, SA) \
    I(AnnID, 0) S(Text, 1)

#define STATIC_COLS_StaticSevenDaysAwardBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1)

#define STATIC_COLS_StaticPublicNoticeBean(I, L, B, S, IA, SA) \
    I(Tab, 0) I(Style, 1) I(Lines, 2) I(ColorR, 3) I(ColorG, 4) I(ColorB, 5) I(Hide, 6) \
    I(Col7, 7) S(Text, 8)

// Texts covers columns 2 to 23, with Texts[0] from 2 and Texts[21] from 23. It is the one text
// array among the lists, and each element is its own string, empty when its cell is missing.
#define STATIC_COLS_StaticToplistScoreAwardBean(I, L, B, S, IA, SA) \
    I(Col0, 0) I(Col1, 1) SA(Texts, 2, 22)

#define STATIC_COLS_StaticPosBean(I, L, B, S, IA, SA) \
    I(x, 0) I(y, 1)

// Flag is the one B entry among the lists. Only true or false survives the read, so a cell of 5 is
// later reported by the visitor as 1.
#define STATIC_COLS_StaticCaptainBean(I, L, B, S, IA, SA) \
    I(CaptainType, 0) S(Name, 1) I(Col2, 2) B(Flag, 3) I(Wage, 4) I(Col5, 5) I(Col6, 6) I(Col7, 7)

#define STATIC_COLS_StaticCaptainSkillBean(I, L, B, S, IA, SA) \
    I(SkillID, 0) S(Name, 1) I(Col2, 2) I(Col3, 3) I(Col4, 4) I(Col5, 5) I(Col6, 6)

// Multiplier is an integer column, so any scaling of it has to be done by the code that uses it.
#define STATIC_COLS_StaticCaptainSkillLevelBean(I, L, B, S, IA, SA) \
    I(SkillLevelID, 0) S(Name, 1) I(Multiplier, 2) I(Col3, 3) I(Price, 4)

#define STATIC_COLS_StaticCaptainSlotBean(I, L, B, S, IA, SA) \
    I(SlotID, 0) I(Col1, 1) I(Price, 2)

#define STATIC_COLS_StaticInvestBean(I, L, B, S, IA, SA) \
    I(InvestID, 0) I(Col1, 1) I(Level, 2) I(Col3, 3)

/* Column 1 is not read. */
#define STATIC_COLS_StaticComposeBean(I, L, B, S, IA, SA) \
    I(GroupNum, 0) I(CrystalPrice, 2) I(Col3, 3) I(Col4, 4)

#define STATIC_COLS_StaticFameStoreBean(I, L, B, S, IA, SA) \
    I(ProductID, 0) I(Col1, 1) I(Col2, 2) I(FamePrice, 3) S(Name, 4) S(Text, 5) I(PartID, 6)

#define STATIC_COLS_StaticBlackmarketBean(I, L, B, S, IA, SA) \
    I(Week, 0) I(ItemID, 1) I(Currency, 2) I(Col3, 3) I(Col4, 4) I(Col5, 5)

#define STATIC_COLS_StaticMuseumClientBean(I, L, B, S, IA, SA) \
    I(HallID, 0) S(Name, 1) S(Text, 2)

#define STATIC_COLS_StaticMuseumTraintBean(I, L, B, S, IA, SA) \
    I(SlotID, 0) I(TrainTypeID, 1) I(Count, 2) I(Col3, 3) I(Col4, 4)

#define STATIC_COLS_StaticMuseumAwardBean(I, L, B, S, IA, SA) \
    I(Col0, 0) I(Col1, 1)

#define STATIC_COLS_StaticActiveRulesBean(I, L, B, S, IA, SA) \
    I(RuleID, 0) S(Title, 1) S(Text, 2)

// NearProvinceID covers columns 4 to 11 and BossPic follows at 12. Unfilled slots hold 0. HasBoss
// keeps its integer value and is not reduced to a flag.
#define STATIC_COLS_StaticProvinceNearBean(I, L, B, S, IA, SA) \
    I(ProvinceID, 0) S(Name, 1) I(BossX, 2) I(BossY, 3) IA(NearProvinceID, 4, 8) \
    I(BossPic, 12) I(HasBoss, 13) I(GuideID, 14)

#define STATIC_COLS_StaticSevenDaysBean(I, L, B, S, IA, SA) \
    I(Group, 0) I(Col1, 1) I(Col2, 2)

#define STATIC_COLS_StaticVipBean(I, L, B, S, IA, SA) \
    I(VipLevel, 0) I(NextRecharge, 1)

#define STATIC_COLS_StaticDailyCityBean(I, L, B, S, IA, SA) \
    I(Type, 0) I(CityID, 1) S(Text, 2)

#define STATIC_COLS_StaticDailyCityAwardBean(I, L, B, S, IA, SA) \
    I(Kind, 0) I(Threshold, 1) I(Col2, 2)

#define STATIC_COLS_StaticDailyCityScoreBean(I, L, B, S, IA, SA) \
    I(Kind, 0) I(Progress, 1) I(Score, 2)

// Column 0 holds TrainTypeID and column 1 TransportID. Reordering entries changes only the field
// and visiting order; changing the column numbers changes which data a field receives.
#define STATIC_COLS_StaticTransportBean(I, L, B, S, IA, SA) \
    I(TrainTypeID, 0) I(TransportID, 1) I(StartStationID, 2) I(EndStationID, 3)

#define STATIC_COLS_StaticTransportAwardBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1) I(Group, 2) I(Col3, 3)

// AwardGroupID comes before Price here, while StaticFightGroupShopBean has them the other way
// round, so the shop lists cannot stand in for one another.
#define STATIC_COLS_StaticMoneyScoreShopBean(I, L, B, S, IA, SA) \
    I(ShopIdx, 0) S(Name, 1) I(AwardGroupID, 2) I(Price, 3)

// Amount is 64-bit, so a value such as 5000000000 is kept; copying it into a 32-bit variable would
// lose it.
#define STATIC_COLS_StaticAllianceDonateBean(I, L, B, S, IA, SA) \
    I(Kind, 0) I(Number, 1) L(Amount, 2) I(Gain1, 3) I(Gain2, 4) I(Col5, 5)

/* Column 4 is the gold price in units of 10,000. */
#define STATIC_COLS_StaticAllianceStationFightStoreBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Level, 1) I(Col2, 2) I(AwardGroup, 3) I(GoldPrice, 4) I(HonourPrice, 5)

#define STATIC_COLS_StaticFightGroupShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) S(Name, 1) I(NeedScore, 2) I(Price, 3) I(AwardGroupID, 4) I(Limit, 5)

#define STATIC_COLS_StaticAllianceTaskTrainBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(TaskLine, 1) I(Col2, 2) I(Col3, 3)

// Coid is the last column here, whereas StaticCommodityBean and StaticCommodityIdsBean have it in
// column 0.
#define STATIC_COLS_StaticDiscountCoidBean(I, L, B, S, IA, SA) \
    I(Col0, 0) I(Col1, 1) I(Coid, 2)

#define STATIC_COLS_StaticDiscountGoodsBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1) I(Col2, 2) I(Col3, 3)

#define STATIC_COLS_StaticCouponTrainBean(I, L, B, S, IA, SA) \
    I(TrainTypeID, 0) I(Col1, 1)

#define STATIC_COLS_StaticTaskShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) S(Name, 1) I(Col2, 2) I(Price, 3) I(GiftScore, 4) I(Col5, 5)

#define STATIC_COLS_StaticTaskGiftShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) S(Name, 1) I(AwardGroupID, 2) I(Price, 3) I(Limit, 4)

#define STATIC_COLS_StaticAllianceStationFightAwardBean(I, L, B, S, IA, SA) \
    I(Idx, 0) I(StationID, 1) I(Col2, 2) I(Col3, 3) I(Col4, 4) I(Col5, 5)

#define STATIC_COLS_StaticTrainGroupComposeMaterialBean(I, L, B, S, IA, SA) \
    I(TrainTypeID, 0) I(Crystal, 1)

#define STATIC_COLS_StaticJinhuaLvBean(I, L, B, S, IA, SA) \
    I(CarriageNum, 0) I(MaxLv, 1)

// Columns 3 to 6 match StaticWorldCelebrationShopBean, but Price is column 2 here and column 1
// there. Reading a row with the wrong class would succeed and quietly give a wrong price.
#define STATIC_COLS_StaticCelebrationShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(BaseRate, 1) I(Price, 2) I(AwardGroupID, 3) I(Limit, 4) S(Text5, 5) S(Text6, 6)

#define STATIC_COLS_StaticWorldCelebrationShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Price, 1) I(LadderClass, 2) I(AwardGroupID, 3) I(Limit, 4) S(Text5, 5) S(Text6, 6)

// The limit comes before the price, with the currency between them; check the column numbers
// before copying this list for another shop.
#define STATIC_COLS_StaticVipGiftBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(VipLevel, 1) I(Limit, 2) I(Currency, 3) I(Price, 4) I(AwardGroupID, 5) \
    S(Text6, 6) S(Text7, 7)

#define STATIC_COLS_StaticRechargeShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Recharge, 1) I(Limit, 2) I(AwardGroupID, 3) S(Text4, 4) S(Text5, 5)

#define STATIC_COLS_StaticRechargeDailyShopBean(I, L, B, S, IA, SA) \
    I(ID, 0) I(Col1, 1) I(Col2, 2) I(Col3, 3) I(Col4, 4) I(Col5, 5) S(Text6, 6) S(Text7, 7)

/* Stars[(s - 1) * 3 + k] is column 4 + (s - 1) * 3 + k: star s (1..6), k 0 the effect kind, 1 and 2 its values. */
#define STATIC_COLS_StaticAchieveBean(I, L, B, S, IA, SA) \
    I(Col0, 0) I(Series, 1) I(Col2, 2) I(CostGroup, 3) IA(Stars, 4, 18)

// CostID is the row's own number; GroupLevel and CarriageLevel are separate columns, not parts
// packed into it.
#define STATIC_COLS_StaticAchieveCostBean(I, L, B, S, IA, SA) \
    I(CostID, 0) I(GroupLevel, 1) I(CarriageLevel, 2) I(MaterialNum, 3) I(CrystalPrice, 4)

#define STATIC_COLS_StaticAchieveRoomBean(I, L, B, S, IA, SA) \
    I(RoomID, 0) S(Text1, 1) S(Text2, 2)

// This list is a plain example of the scheme: it yields an int32_t GroupType starting at 0 and a
// string Name starting empty.
#define STATIC_COLS_StaticTrainGrouptypeNameBean(I, L, B, S, IA, SA) \
    I(GroupType, 0) S(Name, 1)

// Every row class, once.
#define STATIC_BEAN_LIST(X) \
    X(StaticGoodsBean) X(StaticStationBean) X(StaticStationLevelBean) X(StaticTrainBean) \
    X(StaticTrainLevelBean) X(StaticEventBean) X(StaticPartBean) X(StaticProvinceBean) \
    X(StaticAllianceTaxesBean) X(StaticQuestBean) X(StaticErrorDefineBean) X(StaticGuideDlgBean) \
    X(StaticGuideUiBean) X(StaticGuideBean) X(StaticHalfPriceBean) X(StaticAwardBean) \
    X(StaticSysOpenBean) X(StaticSoundBean) X(StaticFreeGiftBean) X(StaticCommodityBean) \
    X(StaticCommodityIdsBean) X(StaticSystemAnnounceBean) X(StaticSevenDaysAwardBean) \
    X(StaticPublicNoticeBean) X(StaticToplistScoreAwardBean) X(StaticPosBean) X(StaticCaptainBean) \
    X(StaticCaptainSkillBean) X(StaticCaptainSkillLevelBean) X(StaticCaptainSlotBean) \
    X(StaticInvestBean) X(StaticComposeBean) X(StaticFameStoreBean) X(StaticBlackmarketBean) \
    X(StaticMuseumClientBean) X(StaticMuseumTraintBean) X(StaticMuseumAwardBean) \
    X(StaticActiveRulesBean) X(StaticProvinceNearBean) X(StaticSevenDaysBean) X(StaticVipBean) \
    X(StaticDailyCityBean) X(StaticDailyCityAwardBean) X(StaticDailyCityScoreBean) \
    X(StaticTransportBean) X(StaticTransportAwardBean) X(StaticMoneyScoreShopBean) \
    X(StaticAllianceDonateBean) X(StaticAllianceStationFightStoreBean) X(StaticFightGroupShopBean) \
    X(StaticAllianceTaskTrainBean) X(StaticDiscountCoidBean) X(StaticDiscountGoodsBean) \
    X(StaticCouponTrainBean) X(StaticTaskShopBean) X(StaticTaskGiftShopBean) \
    X(StaticAllianceStationFightAwardBean) X(StaticTrainGroupComposeMaterialBean) \
    X(StaticJinhuaLvBean) X(StaticCelebrationShopBean) X(StaticWorldCelebrationShopBean) \
    X(StaticVipGiftBean) X(StaticRechargeShopBean) X(StaticRechargeDailyShopBean) \
    X(StaticAchieveBean) X(StaticAchieveCostBean) X(StaticAchieveRoomBean) \
    X(StaticTrainGrouptypeNameBean)

// clang-format on

// ---------------------------------------------------------------------------
// Structures: one field per column read; integers start at 0, texts empty.
// ---------------------------------------------------------------------------
#define STATIC_FIELD_I(f, c) int32_t f = 0;
#define STATIC_FIELD_L(f, c) int64_t f = 0;
#define STATIC_FIELD_B(f, c) bool f = false;
#define STATIC_FIELD_S(f, c) std::string f;
// The empty braces zero every element, so a row made without reading has no undefined numbers in
// its arrays.
#define STATIC_FIELD_IA(f, c, n) int32_t f[n] = {};
// No initializer is needed, because each std::string element constructs itself empty.
#define STATIC_FIELD_SA(f, c, n) std::string f[n];
// The column number is ignored here; only the order of the entries decides the order of the
// members. For StaticPosBean the result is a structure with int32_t x = 0 and int32_t y = 0.
#define STATIC_DECLARE_BEAN(cls)                                                                     \
    struct cls {                                                                                     \
        STATIC_COLS_##cls(STATIC_FIELD_I, STATIC_FIELD_L, STATIC_FIELD_B, STATIC_FIELD_S,           \
                          STATIC_FIELD_IA, STATIC_FIELD_SA)                                          \
    };
// This has to stand after all column lists and field macros, and before the #undef lines below,
// because the macros are expanded here and not where they are defined.
STATIC_BEAN_LIST(STATIC_DECLARE_BEAN)
#undef STATIC_DECLARE_BEAN
#undef STATIC_FIELD_I
#undef STATIC_FIELD_L
#undef STATIC_FIELD_B
#undef STATIC_FIELD_S
#undef STATIC_FIELD_IA
#undef STATIC_FIELD_SA

// ---------------------------------------------------------------------------
// Column visitor: calls v.Int(col, value) for every integer or flag column and
// v.Text(col, value) for every text column, in field order. Lets generic code
// (tests, dumps) walk a row by file column.
// ---------------------------------------------------------------------------
template <class T>
struct StaticBeanColumns;

// The names r and v are the parameters of Visit, where the macro is expanded. The value is widened
// to 64 bits so that a visitor needs just one Int method for both integer widths.
#define STATIC_VISIT_I(f, c) v.Int(c, static_cast<int64_t>(r.f));
#define STATIC_VISIT_L(f, c) v.Int(c, r.f);
// Passes 1 or 0, since the number the file held is no longer known.
#define STATIC_VISIT_B(f, c) v.Int(c, r.f ? 1 : 0);
#define STATIC_VISIT_S(f, c) v.Text(c, r.f);
// Each element is reported under its own file column: LevelShow[3] of a train row goes out as
// column 20, that is 17 + 3.
#define STATIC_VISIT_IA(f, c, n) \
    for (int i_ = 0; i_ < (n); ++i_) v.Int((c) + i_, static_cast<int64_t>(r.f[i_]));
#define STATIC_VISIT_SA(f, c, n) \
    for (int i_ = 0; i_ < (n); ++i_) v.Text((c) + i_, r.f[i_]);
// V can be any type with fitting Int and Text methods, with no base class needed. Name gives the
// class name as written in STATIC_BEAN_LIST. Calls follow the list and not the column numbers, so
// a StaticAwardBean row reports column 4 before column 3, and a StaticComposeBean row never
// reports column 1.
#define STATIC_DECLARE_COLUMNS(cls)                                                                  \
    template <>                                                                                      \
    struct StaticBeanColumns<cls> {                                                                  \
        static constexpr const char* Name() { return #cls; }                                         \
        template <class V>                                                                           \
        static void Visit(const cls& r, V& v) {                                                      \
            STATIC_COLS_##cls(STATIC_VISIT_I, STATIC_VISIT_L, STATIC_VISIT_B, STATIC_VISIT_S,       \
                              STATIC_VISIT_IA, STATIC_VISIT_SA)                                      \
        }                                                                                            \
    };
// Visit reads the members of each row class, so the structures must already be complete at this
// point.
STATIC_BEAN_LIST(STATIC_DECLARE_COLUMNS)
#undef STATIC_DECLARE_COLUMNS
#undef STATIC_VISIT_I
#undef STATIC_VISIT_L
#undef STATIC_VISIT_B
#undef STATIC_VISIT_S
#undef STATIC_VISIT_IA
#undef STATIC_VISIT_SA

template <class T, class V>
void StaticVisitColumns(const T& row, V& visitor) {
    // StaticBeanColumns has no general definition, only the specializations above, so a type
    // without a column list fails to compile here. The visitor is taken by non-const reference so
    // that it can collect results as it goes.
    StaticBeanColumns<T>::Visit(row, visitor);
}
