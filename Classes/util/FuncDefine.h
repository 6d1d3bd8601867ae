#pragma once
// The game's shared constants, each defined here once: award sources, bag
// types, goods types, driver skills, request kinds, train limits, the
// attributes a train upgrade raises and the modes of the train lists.
#include <cstdint>

// Where an award came from.
enum {
    AWARD_SOURCE_UNKNOW = 0,
    AWARD_SOURCE_ALLIANCE = 1,
    AWARD_SOURCE_MISSION = 2,
    AWARD_SOURCE_TOPLIST = 3,
    AWARD_SOURCE_LADDER_MATCH = 4,
    AWARD_SOURCE_TRAIN_UPGRADE = 5,
    AWARD_SOURCE_FRIEND_EVENT = 6,
    AWARD_SOURCE_LEVEL_UP = 7,
    AWARD_SOURCE_SHARE_STORY = 8,
    AWARD_SOURCE_INVITE_FRIEND = 9,
    AWARD_SOURCE_CELEBRATION = 10,
    AWARD_SOURCE_GOODS = 11,
    AWARD_SOURCE_SEVEN_DAYS = 12,
    AWARD_SOURCE_SYSTEM_SEND = 13,
    AWARD_SOURCE_ADD2_CLIENT = 14,
    AWARD_SOURCE_ADD2_LOTTERY = 15,
    AWARD_SOURCE_FREE_TOKEN = 16,
    AWARD_SOURCE_TLS_PLAYER_TOTAL = 18,
    AWARD_SOURCE_TLS_IN_STATION = 19,
    AWARD_SOURCE_GARAGE_VISIT = 20,
    AWARD_SOURCE_FAME_STORE = 21,
    AWARD_SOURCE_INVEST = 22,
    AWARD_SOURCE_MUSEUM = 24,
    AWARD_SOURCE_ALLIANCE_MATCH = 25,
    AWARD_SOURCE_STATION_FIGHT = 28,
    AWARD_SOURCE_MONTH_CARD_AWARD = 29,
    AWARD_SOURCE_WEEK_CARD_AWARD = 30,
    AWARD_SOURCE_DAILYGEM = 31,
    AWARD_SOURCE_TOTALGEM = 32,
    AWARD_SOURCE_FIRSTRECHARGE = 33,
    AWARD_SOURCE_VIPWEEKAWARD = 34,
    AWARD_SOURCE_ALLIANCE_STORE = 35,
    AWARD_SOURCE_ALLIANCE_DONATE = 36,
    AWARD_SOURCE_DAILYCITY = 37,
    AWARD_SOURCE_TRANSPORT = 38,
    AWARD_SOURCE_MONEYSCORE = 39,
    AWARD_SOURCE_TASK = 40,
    AWARD_SOURCE_FIGHTGROUP = 41,
    AWARD_SOURCE_FIGHTGROUP_SHOP = 42,
    AWARD_SOURCE_AllianceTask = 43,
    AWARD_SOURCE_DiscountShop = 44,
    AWARD_SOURCE_RechargeShop = 45,
};

// Kinds of bag items and awards.
enum {
    BagType_Unknown = 0,
    BagType_Train = 1,
    BagType_Fixture = 2,
    BagType_Part = 3,
    BagType_Capt = 4,
    BagType_Collection = 5,
    BagType_Packet = 6,
    BagType_Gold = 7,
    BagType_Token = 8,
    BagType_Exp = 9,
    BagType_Love = 10,
    BagType_Gem = 11,
    BagType_PowerStorage = 12,
    BagType_Red = 14,
    BagType_Crystal0 = 16,
    BagType_Crystal_By_Srcext = 17,
    BagType_Token_By_Srcext = 18,
    BagType_LuckyScore_By_Srcext = 19,
    BagType_LuckyScore = 20,
    BagType_AllianceHonor = 21,
    BAGTYPE_SPEAKER = 24,
    BagType_NEWYEARWORD = 25,
    BagType_MoneyScore = 26,
    BagType_Coupon = 27,
    BagType_Discount = 28,
};

// What a lot of goods pays in (Func::getGoodsType).
const uint8_t GOODS_TYPE_COIN = 0;
const uint8_t GOODS_TYPE_ALLI = 1;
const uint8_t GOODS_TYPE_BOX = 2;
const uint8_t GOODS_TYPE_PRESTIGE = 3;
const uint8_t GOODS_TYPE_TOKEN = 4;
const uint8_t GOODS_TYPE_TASK = 10;

// Driver skills.
const short CaptainSkillIndex_AutoSend = 1;
// The auto-depart skill, as the screens that start trains by themselves ask for it.
const short CaptainSkill_AutoSend = CaptainSkillIndex_AutoSend;
const short CaptainSkillIndex_Distance = 2;
const short CaptainSkillIndex_Power = 3;
const short CaptainSkillIndex_RunTime = 4;
const short CaptainSkillIndex_AlliContribution = 5;
const short CaptainSkillIndex_Celebration = 6;
const short CaptainSkillIndex_SameCity = 7;
// A captain sent off on its own boards this long after its train arrived (ms).
const int CaptainAutoBoardTm = 1;
// A date that never comes (9999-12-31 23:59:59 UTC+8, ms): never expires.
const double NeverExpiredDt = 253402271999000.0;

// An absent 16-bit id on the wire, and an absent id in the client.
const int NetInvalidID = 32767;
const int InvalidID = -1;

// Goods rows: sub type (static goods column 4) and result type (column 5).
const int GOODS_SUB_TYPE_UNKNOWN = -1;
const int GOODS_SUB_TYPE_PASSENGERS = 0;
const int GOODS_SUB_TYPE_CARGO = 1;
const int GOODS_RESULT_TYPE_NORMAL = 0;
const int GOODS_RESULT_TYPE_GREEN = 1;
const int GOODS_RESULT_TYPE_AWARD = 2;
// Goods rows: use type (static goods column 3).
const int GOODS_USE_TYPE_NORMAL = 0;
const int GOODS_USE_TYPE_EVENT = 1;
const int GOODS_USE_TYPE_TARGETFRESH = 2;
const int GOODS_USE_TYPE_RED = 3;

// Service state of a train (InService).
const int TRAIN_IN_SERVICE = 1;
const int TRAIN_NOT_IN_SERVICE = 0;

// One day in ms.
const int64_t ONE_DAY = 86400000LL;

// Request kinds of the goods and market lists: an ordinary request, and one
// that forces a refresh.
const int REQ_TYPE_NORMAL = 0;
const int REQ_TYPE_FORCE = 1;

// Base maximum of each overload level of a train.
const int TRAIN_CHAOZAI_MAX_LEVEL_TRAIN = 1000;
// Highest train-group level.
const int TRAIN_GROUP_NUM_MAX = 6;

// The attribute a train upgrade raises.
const int TRAINUPDATE_SPEED = 0;
const int TRAINUPDATE_RANGE = 1;
const int TRAINUPDATE_WEIGHT = 2;
const int TRAINUPDATE_POWER = 3;

// The modes in which the train garage list and the warehouse open; in
// compose and strengthen mode they hand a picked train to the compose screen.
const int TrainListOpenType_Unknow = 0;
const int TrainListOpenType_Compose = 1;
const int TrainListOpenType_Museum = 2;
const int TrainListOpenType_Strength = 3;
