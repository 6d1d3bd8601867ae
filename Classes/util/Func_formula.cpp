// Func: game formulas (prices, costs, run times, power, driver rules, unlocks).
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/Main.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/GameSceneLayer.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

// Cache filled by GetStationDistanceByID, with one entry for each pair of stations whatever their
// order.
std::map<std::string, double> Func::sm_mapStationDistance;

namespace {

// Conversions of doubles that may lie outside the target range (or be NaN)
// are undefined; such values clamp to the range (NaN gives 0).
int64_t TruncToInt64(double d) { return SafeNum::ToInt<int64_t>(d); }
int TruncToInt(double d) { return SafeNum::ToInt<int>(d); }

// Used for prices, where a result that is too large should stay at the limit; Low32 below wraps
// instead.
int ClampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The low 32 bits as a signed value.
int Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

CGPlayerInfoNotice* PlayerInfo() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr; }

CaptainData* CaptainByID(short id) {
    return g_pGamePlayer != nullptr ? g_pGamePlayer->getCaptainDataByCapID(id) : nullptr;
}

// Price of the next slot after n, a quartic of the current capacity.
int64_t SlotPrice(int n) {
    const double d = n;
    double v = std::pow(d, 4) - 16 * std::pow(d, 3) + 96 * std::pow(d, 2) -
               static_cast<double>(static_cast<int64_t>(216) * n) + 156;
    // A capacity of 10 gives 10000 - 16000 + 9600 - 2160 + 156 = 1596, and times 50 a price of
    // 79800. Garage slots and driver slots share this curve.
    return TruncToInt64(v * 50);
}

int InBagID(TrainData* train) {
    // Falls back to 0 when the train or its item is absent. The result then serves as the train id
    // in the captain lookups.
    return train != nullptr && train->GetItemElement() != nullptr ? train->GetItemElement()->GetInBagID() : 0;
}

}  // namespace

// ---- stations ---------------------------------------------------------------

int Func::GetBuyStationGold(int stationId) {
    // The price grows with the station's size, and an unknown station costs 0. GetStationSoldGold
    // and GetStationUpgradeMoney both build on this price, so a change here moves them too.
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    if (row == nullptr) return 0;
    float base = floorf(1000.0f + (static_cast<float>(row->SizeValue) / 50.0f) * 5000.0f);
    int64_t g = TruncToInt(base);
    // The two factors stack. Size 100 gives 1000 + 2 * 5000 = 11000, a class above 2 makes it
    // 33000, and a special price on top makes it 198000. The products are formed in 64 bits and
    // clamped only at the end.
    if (row->StationClass > 2) g = 3 * g;
    if (row->SpecialPrice > 0) g = 6 * g;
    return ClampToInt(g);
}

int Func::GetStationSoldGold(int stationId) {
    return GetStationSoldGold(g_pGamePlayer != nullptr ? g_pGamePlayer->GetStationDataByID(stationId) : nullptr);
}

int Func::GetStationSoldGold(const StationData* station) {
    // Returns -1, not 0, when there is no station to sell, so callers can tell this from a real
    // price.
    if (station == nullptr || station->GetSle() == nullptr) return -1;
    const int64_t level = station->GetSle()->GetLevel();
    const int64_t t = static_cast<int64_t>(GetBuyStationGold(station->GetStationID())) * level;
    // The halving of level - 1 is an integer division, so levels 3 and 4 share the factor 1. With
    // a purchase price of 11000 and level 3, t is 33000 and the result is (33000 + 33000) / 2 =
    // 33000.
    return ClampToInt((((level - 1) / 2) * t + t) / 2);
}

// Costs the purchase price times level + 1: at 11000 and level 3 that is 44000. It returns -1 when
// the player's data has no such station, and it needs no clamp because the result stays 64-bit.
int64_t Func::GetStationUpgradeMoney(int stationId) {
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetStationDataByID(stationId) : nullptr;
    if (station == nullptr || station->GetSle() == nullptr) return -1;
    const int64_t g = GetBuyStationGold(stationId);
    return g + g * station->GetSle()->GetLevel();
}

int Func::GetFreshTokenUse(int stationId) { return StaticMgr::GetStation(stationId) != nullptr ? 2 : 1000; }

// Straight-line distance on the map, cut to a whole number: offsets of 30 and 41 give 50.8 and so
// 50. The coordinates are widened before subtracting so that the difference cannot overflow.
double Func::GetStationDistanceByBean(StaticStationBean& a, StaticStationBean& b) {
    const double dx = static_cast<double>(static_cast<int64_t>(a.MapX) - b.MapX);
    const double dy = static_cast<double>(static_cast<int64_t>(a.MapY) - b.MapY);
    return std::trunc(std::sqrt(dy * dy + dx * dx));
}

double Func::GetStationDistanceByID(int a, int b) {
    char key[32];
    // The larger id goes first, so 3 and 12 share the key "12_3" in either order and each distance
    // is computed once.
    snprintf(key, sizeof(key), "%d_%d", a > b ? a : b, a > b ? b : a);
    auto it = sm_mapStationDistance.find(key);
    if (it != sm_mapStationDistance.end()) return it->second;
    StaticStationBean* sa = StaticMgr::GetStation(a);
    StaticStationBean* sb = StaticMgr::GetStation(b);
    // An unknown station gives 0 but is not stored, so a later call looks the stations up again
    // instead of finding a cached 0.
    if (sa == nullptr || sb == nullptr) {
        engine::log("Func::GetStationDistanceByID unknown station %d or %d", a, b);
        return 0;
    }
    const double d = GetStationDistanceByBean(*sa, *sb);
    sm_mapStationDistance[key] = d;
    return d;
}

// Returns the first province whose start stations include all three ids, in any order, or null
// when none does. Repeated ids are not rejected: one matching entry satisfies them all.
StaticProvinceBean* Func::GetStartProvince(int s1, int s2, int s3) {
    for (StaticProvinceBean* row : StaticMgr::GetProvinceVec()->GetVec()) {
        if (row == nullptr) continue;
        auto has = [row](int id) {
            for (int s : row->StartStationID) {
                if (s == id) return true;
            }
            return false;
        };
        if (has(s1) && has(s2) && has(s3)) return row;
    }
    return nullptr;
}

double Func::GetAngle(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (dx == 0) return M_PI / 2;
    double a = std::atan(dy / dx);
    // std::atan yields only angles between -π/2 and π/2, so points to the left need half a turn
    // added, and the next step lifts negative angles into the range from 0 to 2π. An offset of
    // (-1, 1) gives -π/4 + π = 3π/4, and (1, -1) gives 7π/4.
    if (dx < 0) a += M_PI;
    if (a < 0) a += 2 * M_PI;
    return a;
}

// ---- garage, drivers and parts ------------------------------------------------

int64_t Func::GetNewGarageGold() {
    CGPlayerInfoNotice* info = PlayerInfo();
    // The current capacity sets the price of the next slot. Without player info the result is 0,
    // so a caller cannot take 0 as proof that a slot is free.
    return info != nullptr ? SlotPrice(info->GetTrainMaxNum()) : 0;
}

int64_t Func::getCapAddSlotGold() {
    CGPlayerInfoNotice* info = PlayerInfo();
    return info != nullptr ? SlotPrice(info->GetCapMaxNum()) : 0;
}

bool Func::IsGarageFull() {
    CGPlayerInfoNotice* info = PlayerInfo();
    if (info == nullptr) return false;
    // g_pGamePlayer needs no check of its own here, because PlayerInfo returns null when it is not
    // set.
    const unsigned inService = static_cast<unsigned>(g_pGamePlayer->GetTrainDataArray().size());
    return inService >= static_cast<unsigned>(static_cast<int>(info->GetTrainMaxNum()));
}

int Func::GetTrainPartToken(int trainTypeId) {
    // Prices a train type by the token value of its body part. Both lookups can fail, and either
    // failure gives -1.
    StaticTrainBean* train = StaticMgr::GetTrain(trainTypeId);
    if (train == nullptr) return -1;
    StaticPartBean* part = StaticMgr::GetPart(train->BodyPartID);
    return part != nullptr ? part->TokenValue : -1;
}

int Func::GetPartSoldGold(int partId) {
    StaticPartBean* part = StaticMgr::GetPart(partId);
    if (part == nullptr) return -1;
    // A token value of 10 gives 5000 / 4.5 = 1111.1 and so 1111. The product is formed in 64 bits
    // before it becomes a double.
    return TruncToInt(std::floor(static_cast<double>(static_cast<int64_t>(part->TokenValue) * 500) / 4.5));
}

int Func::GetFameFreshToken() {
    CGPlayerInfoNotice* info = PlayerInfo();
    const int count = info != nullptr ? info->GetFameStoreFreshNum() : 0;
    // Doubles with each refresh: 2 tokens at a count of 0, 4 at 1 and 16 at 3. Large counts stop
    // at the int maximum through TruncToInt instead of overflowing.
    return TruncToInt(std::pow(2.0, count + 1));
}

// ---- overload and evolution ----------------------------------------------------

int64_t Func::getChaoZaiBaseCost(int seats) { return static_cast<int64_t>(seats) * 18339200; }

int64_t Func::getChaoZaiCost(int seats, int level) {
    // At level 0 the factor is 1, so one seat costs 18339200 / 100 = 183392. At level 1 it is
    // 1.005, which gives 184308.96 and is cut to 184308.
    const double f = std::pow(static_cast<double>(level), 1.02) / 200 + 1;
    return TruncToInt64(f * static_cast<double>(getChaoZaiBaseCost(seats)) / 100);
}

// The same growth term as in getChaoZaiCost without the added 1, so the result is a fraction:
// about 0.55 at level 100. getJinHuaMut grows twice as fast.
double Func::getChaoZaiMut(int level) { return std::pow(static_cast<double>(level), 1.02) / 200; }

double Func::getJinHuaMut(int level) { return std::pow(static_cast<double>(level), 1.02) / 100; }

// ---- running trains ------------------------------------------------------------------

int64_t Func::GetRunTime(int64_t mileage, int64_t speed, int64_t bonus) {
    // A train without speed never arrives: 0 rather than an undefined value.
    const int64_t divisor = static_cast<int64_t>(static_cast<uint64_t>(speed) * 5);
    // Tests the wrapped product and not the speed itself, because the product is what the division
    // below uses.
    if (divisor == 0) return 0;
    // Wrapping 64-bit products, as the formula is defined in 64-bit integers.
    const uint64_t p = static_cast<uint64_t>(mileage) * 3600000u * (static_cast<uint64_t>(bonus) + 100u);
    // Mileage 800, speed 100 and bonus 0 give 800 * 3600000 / 1.6 / 500 = 3600000 ms, one hour.
    // The bonus is a percentage added to the time, so -10 shortens this to 3240000 ms.
    const double t = static_cast<double>(static_cast<int64_t>(p)) / 100.0 / 1.6 / static_cast<double>(divisor);
    return TruncToInt64(t);
}

// Run time over the train's total mileage, narrowed to its low 32 bits. Times up to 2147483647 ms,
// about 24.8 days, come through unchanged.
int Func::GetFlyTime(TrainData* train) {
    if (train == nullptr) return 0;
    return Low32(GetFlyTime(train, train->GetTotalMil()));
}

int64_t Func::GetFlyTime(TrainData* train, int64_t mileage) {
    if (train == nullptr) return 0;
    const int64_t bonus = getCapMutByTrainID(InBagID(train), CaptainSkillIndex_RunTime);
    // The speed is cut to a whole number before it enters the formula, so 99.9 counts as 99, and a
    // speed below 1 ends as a run time of 0.
    const int64_t speed = TruncToInt64(train->GetTrainSpeed());
    return GetRunTime(mileage, speed, bonus);
}

int64_t Func::GetArrivalTime(TrainData* train) { return GetServerTm() + GetFlyTime(train); }

int Func::GetPowerUseByTm(int64_t ms) {
    // Counts whole minutes but charges at least one unit: 59999 ms costs 1 and 150000 ms costs 2.
    // A null train has a run time of 0, so GetPowerUse still returns 1 for it.
    const int q = Low32(ms / 60000);
    return q < 1 ? 1 : q;
}

int Func::GetPowerUse(TrainData* train) { return GetPowerUseByTm(GetFlyTime(train)); }

int64_t Func::GetTrainAccToken(TrainData* train) {
    if (train == nullptr || train->GetTrainElement() == nullptr) return 0;
    CGItemListElementTrain* e = train->GetTrainElement();
    const double span = e->GetArriveTm() - e->GetDepartTm();
    // A train whose arrival equals its departure has nothing left to speed up.
    if (span == 0 || std::isnan(span)) return 0;
    // Each group level doubles the cost, and the carriages count with one added, so the factor is
    // not 0 for a train without carriages.
    const double p = std::pow(2.0, e->GetGroupNum());
    const double c = e->GetCarriageNum() + 1;
    const double mileage = train->GetTotalMil();
    const double now = static_cast<double>(GetServerTm());
    // Multiplies by the time left before dividing by the whole span, which gives the mileage still
    // to run. With mileage 500, a span of 1000000 ms and 400000 ms left, r is 200; group 1 and 4
    // carriages make k = 2 * 5 = 10, and the result is 201 * 10 / 10 = 201.
    const int64_t left = TruncToInt64(mileage * (e->GetArriveTm() - now));
    const int64_t r = TruncToInt64(static_cast<double>(left) / span);
    const int64_t k = TruncToInt64(p * c);
    return static_cast<int64_t>((static_cast<uint64_t>(r) + 1) * static_cast<uint64_t>(k)) / 10;
}

// ---- drivers -----------------------------------------------------------------------------

bool Func::IsCaptainHasSkill(CaptainData* captain, short skill) {
    if (captain == nullptr || captain->getIec() == nullptr) return false;
    const CGItemListElementCaptain* c = captain->getIec();
    return c->GetSlot0() == skill || c->GetSlot1() == skill || c->GetSlot2() == skill ||
           c->GetSlot3() == skill || c->GetSlot4() == skill;
}

// True when the driver's dream is the type of the train he is assigned to. The train is looked up
// among the player's own, so a driver without one gets false.
bool Func::IsDreamByCD(CaptainData* captain) {
    if (captain == nullptr || captain->getIec() == nullptr || g_pGamePlayer == nullptr) return false;
    TrainData* train = g_pGamePlayer->GetTrainDataByID(captain->getIec()->GetTrainID());
    if (train == nullptr || train->GetStb() == nullptr) return false;
    return captain->getIec()->GetDream() == train->GetStb()->TrainTypeID;
}

bool Func::IsDream(short captainId) { return IsDreamByCD(CaptainByID(captainId)); }

// Requires a working driver who either drives his dream train or has the auto-send skill.
// CanCaptainAutoSend adds conditions on the route and the work time to this same rule.
bool Func::CanCaptainSetWp(short captainId) {
    CaptainData* captain = CaptainByID(captainId);
    if (captain == nullptr || captain->getIec() == nullptr || !captain->getIec()->GetIsWork()) return false;
    return IsDream(captainId) || IsCaptainHasSkill(captain, CaptainSkill_AutoSend);
}

bool Func::CanCaptainAutoSend(short captainId) {
    CaptainData* captain = CaptainByID(captainId);
    if (captain == nullptr || captain->getIec() == nullptr || !captain->getIec()->GetIsWork()) return false;
    // The route needs two stops (two 4-byte entries).
    if (captain->getCwe().size() * sizeof(int32_t) <= 7) return false;
    // A work time equal to the server time still passes here, whereas getCapMutByTrainID needs it
    // to be strictly later.
    if (captain->getIec()->GetWorkdt() < static_cast<double>(GetServerTm())) return false;
    return IsDream(captainId) || IsCaptainHasSkill(captain, CaptainSkill_AutoSend);
}

bool Func::isCapTrain() {
    // Answers for the player's current train and only while the station scene exists. The chain is
    // tested from the outside in, since each call needs the object before it.
    if (g_pMain == nullptr || g_pMain->GetSceneLayer() == nullptr ||
        g_pMain->GetSceneLayer()->GetStationScene() == nullptr || g_pGamePlayer == nullptr) {
        return false;
    }
    TrainData* train = g_pGamePlayer->GetTrainData();
    if (train == nullptr) return false;
    CaptainData* captain = g_pGamePlayer->GetCaptainDataByTrainID(InBagID(train));
    if (captain == nullptr || captain->getIle() == nullptr) return false;
    return CanCaptainAutoSend(captain->getIle()->GetInBagID());
}

int Func::getCapMutByTrainID(int trainId, short kind) {
    if (g_pGamePlayer == nullptr) return 0;
    CaptainData* captain = g_pGamePlayer->GetCaptainDataByTrainID(trainId);
    if (captain == nullptr || captain->getIec() == nullptr || !captain->getIec()->GetIsWork()) return 0;
    // Written as a negated comparison so that a NaN work time also counts as expired. A result of
    // 0 means no bonus, which GetFlyTime can add without a special case.
    if (!(captain->getIec()->GetWorkdt() > static_cast<double>(GetServerTm()))) return 0;
    return captain->getMut(kind);
}

// ---- train types, goods and levels -------------------------------------------------------

int Func::getPersionSit(StaticTrainBean* row) {
    // The column packs two counts as hundreds and remainder: 1224 means 12 and 24, together 36.
    // getPersionSitShow returns just the remainder, 24 here. The cargo column is packed in the
    // same way.
    return row != nullptr ? row->PersonSit / 100 + row->PersonSit % 100 : 0;
}
int Func::getCargoSit(StaticTrainBean* row) { return row != nullptr ? row->CargoSit / 100 + row->CargoSit % 100 : 0; }
int Func::getPersionSitShow(StaticTrainBean* row) { return row != nullptr ? row->PersonSit % 100 : 0; }
int Func::getCargoSitShow(StaticTrainBean* row) { return row != nullptr ? row->CargoSit % 100 : 0; }

uint8_t Func::getGoodsType(StaticGoodsBean* row) {
    if (row == nullptr) return GOODS_TYPE_COIN;
    switch (row->UseType) {
        // Only use type 0 looks at the result type, and both green and award rows then count as
        // token goods. A null row or an unlisted use type falls back to coins.
        case 0: return row->ResultType != GOODS_RESULT_TYPE_NORMAL ? GOODS_TYPE_TOKEN : GOODS_TYPE_COIN;
        case 1: return GOODS_TYPE_ALLI;
        case 2: return GOODS_TYPE_BOX;
        case 3: return GOODS_TYPE_PRESTIGE;
        default: return GOODS_TYPE_COIN;
    }
}

// Integer division adds one station every second level: level 9 gives 9 and level 10 gives 10.
int Func::GetLevelStationNum(int level) { return level / 2 + 5; }

int Func::GetLevelTrainNum(int level) {
    // Keeps the index below in range: level 120 gives (120 - 1) / 10 = 11, the highest band.
    // Higher levels report 0 trains.
    if (level > 120) return 0;
    // Bands 1-10, 11-20, ..., 111-120 (lower levels count as the first).
    const int band = level <= 10 ? 0 : (level - 1) / 10;
    int count = 0;
    for (StaticTrainBean* row : StaticMgr::GetTrainVec()->GetVec()) {
        if (row != nullptr && row->LevelShow[band] > 0) ++count;
    }
    return count;
}

void Func::GetLevelNewSys(int level, std::vector<std::string>& out) {
    for (StaticSysOpenBean* row : StaticMgr::GetSysOpenVec()->GetVec()) {
        // Matches this exact level, not lower ones, and appends without clearing, so the caller
        // must pass an empty vector to get only this level's names.
        if (row != nullptr && row->Level == level) out.push_back(row->Name);
    }
}

bool Func::checkBet(int value, int n) {
    // The limit of 30 keeps the mask a positive int, which the "> 0" test relies on. For value 5,
    // bits 0 and 2 give true and bit 1 gives false.
    if (n < 0 || n > 30) return false;
    return (value & static_cast<int>(std::pow(2.0, n))) > 0;
}
