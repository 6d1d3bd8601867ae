/*
 * Holds the state of one train: the server elements it owns, static rows fetched on first use, the
 * loaded batches and the map icon. Attributes are built from a static base, a level rate and
 * achievement bonuses, and feed the income and cost figures. Three records describe the load and
 * must change together: the id elements, the batch list and the two seat counters. LoadGoods and
 * UnloadGoods keep them in step, and an arrival empties or trims them.
 */
#include "data/TrainData.h"

#include <cmath>

#include "base/Log.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The part of a figure that needs a row; 0 without it.
int64_t Col(const StaticTrainBean* row, int StaticTrainBean::*field) { return row != nullptr ? row->*field : 0; }

}  // namespace

// The train takes over both elements and deletes them in its destructor or when a setter replaces
// them.
TrainData::TrainData(CGItemListElement* item, CGItemListElementTrain* train) : m_pIle(item), m_pIlet(train) {}

TrainData::~TrainData() {
    // Batches still loaded belong to the train; a station listing one must
    // have unloaded it (or been freed) before.
    for (GoodsData* batch : m_vecLoadGoods) {
        // A batch that names another train as its current one is left alone.
        if (batch != nullptr && batch->GetCurTrainData() == this) delete batch;
    }
    m_vecLoadGoods.clear();
    ClearLoadedIds();
    // The icon's click handler points at this train, so the icon must leave its parent before the
    // train is gone. The release pairs with the retain in GetTrainIcon.
    if (m_pIcon != nullptr) {
        m_pIcon->removeFromParent();
        m_pIcon->release();
    }
    delete m_pIle;
    delete m_pIlet;
}

void TrainData::ClearLoadedIds() {
    // Every id element is under its own key: the map holds each once.
    for (const auto& entry : m_loadedIds.GetMap()) delete entry.second;
    m_loadedIds.Clear();
}

void TrainData::SetItemElement(CGItemListElement* item) {
    // Setting the element already held must not free it.
    if (item != m_pIle) delete m_pIle;
    m_pIle = item;
}

void TrainData::SetTrainElement(CGItemListElementTrain* train) {
    if (train != m_pIlet) delete m_pIlet;
    m_pIlet = train;
    // The cached rows were found by the old type and levels. Clearing them makes the getters look
    // them up again, also when the same element is set after its levels changed.
    m_pStb = nullptr;
    m_pStlbR = m_pStlbS = m_pStlbW = m_pStlbP = nullptr;
}

// The id is read as unsigned 16 bits, 0 to 65535, so -1 can only mean that there is no item
// element.
int TrainData::GetInBagID() const { return m_pIle != nullptr ? static_cast<unsigned short>(m_pIle->GetInBagID()) : -1; }

std::string TrainData::GetShowName() {
    if (m_pIlet != nullptr && !m_pIlet->GetTrainName().empty()) return m_pIlet->GetTrainName();
    StaticTrainBean* row = GetStb();
    return row != nullptr ? row->Name : std::string();
}

// ---- rows ---------------------------------------------------------------------

StaticTrainBean* TrainData::GetStb() {
    // Only a found row is cached; a failed lookup is tried again on the next call.
    if (m_pStb == nullptr && m_pIlet != nullptr) m_pStb = StaticMgr::GetTrain(m_pIlet->GetTrainTypeID());
    return m_pStb;
}

// Generates the cached getter and the setter for one level row. A row passed to the setter stays
// in use until SetTrainElement clears it, while null makes the setter fetch the row for the
// element's current level.
#define TRAIN_LEVEL_ROW(Suffix, Member, Field)                                                                 \
    StaticTrainLevelBean* TrainData::GetStlb##Suffix() {                                                       \
        if (Member == nullptr && m_pIlet != nullptr) Member = StaticMgr::GetTrainLevel(m_pIlet->Get##Field()); \
        return Member;                                                                                         \
    }                                                                                                          \
    void TrainData::SetStlb##Suffix(StaticTrainLevelBean* row) {                                               \
        Member = row;                                                                                          \
        if (row == nullptr) GetStlb##Suffix();                                                                 \
    }
TRAIN_LEVEL_ROW(R, m_pStlbR, RangeLevel)
TRAIN_LEVEL_ROW(S, m_pStlbS, SpeedLevel)
TRAIN_LEVEL_ROW(W, m_pStlbW, WeightLevel)
TRAIN_LEVEL_ROW(P, m_pStlbP, PowerLevel)
#undef TRAIN_LEVEL_ROW

// ---- attributes -----------------------------------------------------------------

AchieveData* TrainData::Achieve() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData() : nullptr; }

// The bonus is looked up by bag id, so a train without an item element gets none.
int TrainData::CaptainBonus(short skill) const {
    return m_pIle != nullptr ? Func::getCapMutByTrainID(GetInBagID(), skill) : 0;
}

int TrainData::AchieveSeries() { return static_cast<int>(Col(GetStb(), &StaticTrainBean::AchieveSeries)); }

double TrainData::GetTrainBaseSpeed() { return static_cast<double>(Col(GetStb(), &StaticTrainBean::Speed)); }
double TrainData::GetTrainBaseRange() { return static_cast<double>(Col(GetStb(), &StaticTrainBean::Range)); }
double TrainData::GetTrainBaseWeight() { return static_cast<double>(Col(GetStb(), &StaticTrainBean::Weight)); }
double TrainData::GetTrainBasePower() { return static_cast<double>(Col(GetStb(), &StaticTrainBean::Power)); }

// Level rates are in thousandths: a base of 120 with a rate of 1500 gives 180. The product is 64
// bits wide and the division drops the fraction.
int TrainData::GetTrainSpeedLv() {
    StaticTrainLevelBean* lv = GetStlbS();
    if (lv == nullptr) return 0;
    return static_cast<int>(Col(GetStb(), &StaticTrainBean::Speed) * lv->SpeedRate / 1000);
}

int TrainData::GetTrainWeightLv() {
    StaticTrainLevelBean* lv = GetStlbW();
    if (lv == nullptr) return 0;
    return static_cast<int>(Col(GetStb(), &StaticTrainBean::Weight) * lv->WeightRate / 1000);
}

// The captain's bonus is a percentage of the base, added to the level rate rather than multiplied
// with it. A base of 200, a rate of 1100 and a bonus of 5 give (22000 + 1000) / 100 = 230.
// GetTrainPowerLv works the same way.
int TrainData::GetTrainRangeLv() {
    StaticTrainLevelBean* lv = GetStlbR();
    if (lv == nullptr) return 0;
    const int64_t base = Col(GetStb(), &StaticTrainBean::Range);
    return static_cast<int>((base * lv->RangeRate / 10 + CaptainBonus(CaptainSkillIndex_Distance) * base) / 100);
}

int TrainData::GetTrainPowerLv() {
    StaticTrainLevelBean* lv = GetStlbP();
    if (lv == nullptr) return 0;
    const int64_t base = Col(GetStb(), &StaticTrainBean::Power);
    return static_cast<int>((base * lv->PowerRate / 10 + CaptainBonus(CaptainSkillIndex_Power) * base) / 100);
}

// Generates the achievement part and the total of one attribute. The total is the level figure
// plus the achievement figure, and either part is 0 when the data it needs is absent.
#define TRAIN_ACHIEVE(Name, Getter)                              \
    int TrainData::GetTrain##Name##Achieve() {                   \
        AchieveData* achieve = Achieve();                        \
        if (achieve == nullptr || GetStb() == nullptr) return 0; \
        return achieve->Getter(AchieveSeries());                 \
    }                                                            \
    double TrainData::GetTrain##Name() { return static_cast<double>(GetTrain##Name##Lv()) + GetTrain##Name##Achieve(); }
TRAIN_ACHIEVE(Speed, getSpeed)
TRAIN_ACHIEVE(Range, getRange)
TRAIN_ACHIEVE(Weight, getWeight)
TRAIN_ACHIEVE(Power, getPower)
#undef TRAIN_ACHIEVE

// ---- seats and comfort ------------------------------------------------------------

int TrainData::getPersonSitAchieve() {
    StaticTrainBean* row = GetStb();
    AchieveData* achieve = Achieve();
    if (row == nullptr || achieve == nullptr) return 0;
    return achieve->getPersionSit(row->AchieveSeries, row->PersonSit, row->CargoSit);
}

int TrainData::getCargoSitAchieve() {
    StaticTrainBean* row = GetStb();
    AchieveData* achieve = Achieve();
    if (row == nullptr || achieve == nullptr) return 0;
    return achieve->getCargoSit(row->AchieveSeries, row->PersonSit, row->CargoSit);
}

// The carriage number counts the extra ones, hence the plus 1: two seats, one achievement seat and
// a carriage number of 2 give (2 + 1) * 3 = 9.
int TrainData::getPersonSit() {
    const int carriages = m_pIlet != nullptr ? m_pIlet->GetCarriageNum() + 1 : 1;
    return (Func::getPersionSit(GetStb()) + getPersonSitAchieve()) * carriages;
}

int TrainData::getCargoSit() {
    const int carriages = m_pIlet != nullptr ? m_pIlet->GetCarriageNum() + 1 : 1;
    return (Func::getCargoSit(GetStb()) + getCargoSitAchieve()) * carriages;
}

int TrainData::getOneTrainSitAll() {
    return Func::getPersionSit(GetStb()) + Func::getCargoSit(GetStb()) + (IsCargoFullLoad() ? 1 : 0);
}

// Equality also holds at zero, so a train with no cargo seats and no cargo counts as full of
// cargo. That lets a passenger-only train reach a full load.
bool TrainData::IsPersionFullLoad() { return m_iCurPerson == getPersonSit(); }
bool TrainData::IsCargoFullLoad() { return m_iCurCargo == getCargoSit(); }
bool TrainData::IsFullLoad() { return IsPersionFullLoad() && IsCargoFullLoad(); }

int TrainData::GetTrainComfortAchieve() {
    StaticTrainBean* row = GetStb();
    AchieveData* achieve = Achieve();
    if (row == nullptr || achieve == nullptr) return 0;
    return achieve->getComfort(row->AchieveSeries, row->Country);
}

int TrainData::getTrainComfort() {
    if (GetStb() == nullptr) return 0;
    return static_cast<int>(Col(GetStb(), &StaticTrainBean::Comfort) + GetTrainComfortAchieve());
}

// Comfort is in ten-thousandths: 2500 becomes 0.25.
double TrainData::getComfortRate() { return getTrainComfort() / 10000.0; }

// ---- route, income and cost -----------------------------------------------------------

void TrainData::UpdateWayData() {
    // The sum is cut to a whole number after each leg, so legs of 10.6 and 10.6 give 20, not 21. A
    // route of fewer than two stations gives 0.
    m_nTotalMil = 0;
    for (size_t i = 1; i < m_vecTransferStation.size(); ++i) {
        double total = m_nTotalMil + Func::GetStationDistanceByID(m_vecTransferStation[i - 1], m_vecTransferStation[i]);
        m_nTotalMil = static_cast<int>(total);
    }
}

int TrainData::GetTotalMil() {
    // The route is measured anew on each call, so a changed station list needs no separate update.
    UpdateWayData();
    return m_nTotalMil;
}

// Works in one of two ways. A train sent by its captain earns by distance and seats and ignores
// its batches; otherwise the batches are summed and a multiplier is applied. The station passed in
// matters only in the first case, since each batch brings its own end station.
int64_t TrainData::IncomeThisDepartToStation(int stationId) {
    if (m_pIlet == nullptr) return 0;
    const CGItemListElementTrain& e = *m_pIlet;
    const double groups = std::pow(2.0, e.GetGroupNum());
    const double carriages = e.GetCarriageNum() + 1;
    const int sameCityBonus = CaptainBonus(CaptainSkillIndex_SameCity);
    if (static_cast<unsigned short>(e.GetCaptainID()) != NetInvalidID && e.GetIsCapSend() == 1) {
        const double k = static_cast<int>(
            Func::GetStationDistanceByID(static_cast<unsigned short>(e.GetSrcStationID()), stationId));
        // With a distance of 1000, ten seats, no bonus, group number 0 and carriage number 0, the
        // power is about 2290.9, times 10 * 125 * 0.4 / 100 is about 11454, less 300 gives 11154.
        const double v =
            ((std::pow(k, 1.12) * getOneTrainSitAll() * (sameCityBonus + 125) * 0.4 / 100) - 300) * groups * carriages;
        return static_cast<int64_t>(v);
    }
    int64_t sum = 0;
    for (GoodsData* batch : m_vecLoadGoods) {
        if (batch == nullptr || batch->GetSgb() == nullptr) continue;
        const int result = batch->GetResultType();
        const int use = batch->GetUseType();
        // Batches that match none of these combinations ride along without adding income.
        const bool counts = result == GOODS_RESULT_TYPE_NORMAL || use == GOODS_USE_TYPE_RED ||
                            (result == GOODS_RESULT_TYPE_AWARD && use == GOODS_USE_TYPE_TARGETFRESH);
        if (!counts) continue;
        for (int station : m_vecTransferStation) {
            // A batch pays only where the route touches its end station; if the route never does,
            // it adds nothing.
            if (station != batch->GetEndStationID()) continue;
            const double d = Func::GetStationDistanceByID(batch->GetBeginStationID(), station);
            // A distance of 350 with group number 1 adds (350 + 50) * 2 = 800.
            sum = static_cast<int64_t>(static_cast<double>(sum) + (d + 50) * groups);
        }
    }
    double m;
    if (m_bSameCity) {
        // A captain bonus of 5 gives 0.05 + 1.25 = 1.30 before the other two parts are added.
        m = static_cast<float>(sameCityBonus) / 100.f + 1.25 + Func::getJinHuaMut(e.GetJinHuaLv()) + getComfortRate();
    } else if (e.GetJinHuaLv() < 1) {
        // Below level 1 the plain sum is returned, so comfort has no effect here either.
        return sum;
    } else {
        m = Func::getJinHuaMut(e.GetJinHuaLv()) + 1 + getComfortRate();
    }
    return static_cast<int64_t>(static_cast<double>(sum) * m);
}

int64_t TrainData::GetIncomeThisDepart() {
    return m_pIlet != nullptr ? IncomeThisDepartToStation(static_cast<unsigned short>(m_pIlet->GetDestStationID())) : 0;
}

int64_t TrainData::RunCost() {
    if (m_pIlet == nullptr) return 0;
    // The power makes the whole product a double, so a route of 500 divided by 1000 counts as 0.5
    // and not as 0. At a route of 2000, weight 20 and speed 100, a train with group and carriage
    // numbers of 0 costs 2 * 20 * 100 / 400 = 10.
    const double v = std::pow(2.0, m_pIlet->GetGroupNum()) * (m_pIlet->GetCarriageNum() + 1) * GetTotalMil() / 1000 *
                     GetTrainWeight() * GetTrainSpeed() / 400;
    return static_cast<int64_t>(std::floor(v));
}

bool TrainData::IsRunning() {
    if (m_pIlet == nullptr) return false;
    if (m_pIlet->GetDestStationID() != 0) return true;
    // Without a destination the train still counts as running until its end time has passed.
    // Server time is preferred; the local clock serves only when there is no player.
    const int64_t now = g_pGamePlayer != nullptr ? g_pGamePlayer->GetSvrTm() : Func::MillisecondNow();
    return static_cast<double>(now) < m_pIlet->GetGjEndTm();
}

// ---- goods ----------------------------------------------------------------------------

int TrainData::LoadGoods(GoodsData* batch) {
    if (batch == nullptr) return 0;
    // The batch's own mark and the id list are both tested, because SetVecLoadGoods can list an id
    // whose batch was never loaded here.
    if (batch->GetLoaded() || m_loadedIds.Has(batch->GetGoodsID())) return 0;
    if (batch->IsPassenger()) {
        if (m_iCurPerson >= getPersonSit()) return 0;
    } else if (m_iCurCargo >= getCargoSit()) {
        return 0;
    }
    // The train's records come first, then the batch's own state. RefreshSameCity goes last
    // because it reads the new list and counters.
    DoLoadGoods(batch);
    batch->DoLoad(this);
    RefreshSameCity();
    return 1;
}

// Does no checks of its own: the caller has made sure that a seat is free and the batch is not yet
// listed.
void TrainData::DoLoadGoods(GoodsData* batch) {
    CGLoadedGoodsListElement* id = new CGLoadedGoodsListElement();
    id->SetGoodsID(batch->GetGoodsID());
    // Frees an element still held under this id before the new one takes its place.
    delete m_loadedIds.Remove(batch->GetGoodsID());
    m_loadedIds.Add(batch->GetGoodsID(), id);
    m_vecLoadGoods.push_back(batch);
    if (batch->IsPassenger()) {
        ++m_iCurPerson;
    } else {
        ++m_iCurCargo;
    }
}

void TrainData::UnloadGoods(GoodsData* batch) {
    if (batch == nullptr || !batch->GetLoaded() || !m_loadedIds.Has(batch->GetGoodsID())) return;
    DoUnLoadGoods(batch);
    batch->DoUnload();
    RefreshSameCity();
    // RefreshSameCity reaches only batches still on the list, so the one just removed has its flag
    // cleared here.
    batch->SetIsSameCity(false);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->RefreshTrainTips();
}

// Updates only the train's records; the batch's own state is left to the caller.
void TrainData::DoUnLoadGoods(GoodsData* batch) {
    if (batch == nullptr) return;
    delete m_loadedIds.Remove(batch->GetGoodsID());
    bool found = false;
    for (auto it = m_vecLoadGoods.begin(); it != m_vecLoadGoods.end(); ++it) {
        if (*it == batch) {
            m_vecLoadGoods.erase(it);
            found = true;
            break;
        }
    }
    // The counters drop only for a batch that was really on the list, so a repeated call does not
    // free a second seat.
    if (!found) return;
    if (batch->IsPassenger()) {
        if (m_iCurPerson > 0) --m_iCurPerson;
    } else if (m_iCurCargo > 0) {
        --m_iCurCargo;
    }
}

// The train keeps ownership of the elements it hands out.
void TrainData::GetVecLoadGoods(std::vector<CGLoadedGoodsListElement*>& out) const {
    for (CGLoadedGoodsListElement* id : m_loadedIds.GetVec()) out.push_back(id);
}

// Takes ownership of the elements and lets the last one win for a repeated id. They must not be
// those handed out by GetVecLoadGoods, because the held ones are deleted first. The batch list and
// the seat counters are not touched.
void TrainData::SetVecLoadGoods(const std::vector<CGLoadedGoodsListElement*>& elements) {
    ClearLoadedIds();
    for (CGLoadedGoodsListElement* id : elements) {
        if (id == nullptr) continue;
        delete m_loadedIds.Remove(id->GetGoodsID());
        m_loadedIds.Add(id->GetGoodsID(), id);
    }
}

void TrainData::RefreshSameCity() {
    // Needs a full load of at least two batches, all bound for one station. The size test also
    // makes the front access below valid.
    bool same = IsFullLoad() && m_vecLoadGoods.size() >= 2;
    if (same) {
        const int end = m_vecLoadGoods.front()->GetEndStationID();
        for (GoodsData* batch : m_vecLoadGoods) {
            if (batch->GetEndStationID() != end) {
                same = false;
                break;
            }
        }
    }
    m_bSameCity = same;
    for (GoodsData* batch : m_vecLoadGoods) batch->SetIsSameCity(same);
}

// ---- arrival ---------------------------------------------------------------------------

int TrainData::Arrived(StationData* station) {
    if (station == nullptr || m_pIlet == nullptr || m_pIlet->GetTrainPlace() == 1) return 0;
    const int here = station->GetStationID();
    std::vector<GoodsData*> carried;
    // The list is emptied into a local one because LoadGoods adds transit batches back to the
    // member during the loop.
    carried.swap(m_vecLoadGoods);
    m_pIlet->SetSrcStationID(static_cast<short>(here));
    m_pIlet->SetDestStationID(0);
    // Counters and ids must be cleared before the loop, or LoadGoods would refuse the transit
    // batches as already listed or for want of seats.
    m_iCurCargo = 0;
    m_iCurPerson = 0;
    ClearLoadedIds();
    m_pIlet->SetDepartTm(0);
    int points = 0;
    for (GoodsData* batch : carried) {
        if (batch == nullptr) continue;
        if (batch->GetEndStationID() == here) {
            if (batch->GetResultType() == GOODS_RESULT_TYPE_GREEN) points = SafeNum::Add(points, batch->GetToken());
            // A station may list it (a transit batch that ends where it
            // waits): unlist before deleting.
            if (station->GetGoodsVec().Get(batch->GetGoodsID()) == batch) station->RemoveGoodsDataByID(batch->GetGoodsID());
            delete batch;
            continue;
        }
        // Transit: it waits at the station and stays on board.
        batch->SetIsTransit(true);
        station->PutGoodsData(batch);
        // LoadGoods turns away a batch that is still marked as loaded, so it has to be unloaded
        // first.
        batch->DoUnload();
        LoadGoods(batch);
        if (!batch->GetLoaded()) {
            // Refused (its id listed twice, or no seat): the station keeps it.
            engine::log("TrainData : transit batch %d stays at station %d only", batch->GetGoodsID(), here);
            // If the station does not hold this very batch, neither side lists it and it must be
            // freed here.
            if (station->GetGoodsVec().Get(batch->GetGoodsID()) != batch) delete batch;
        }
    }
    return points;
}

// Delivers at a stop on the way: only batches that end here leave, while the others keep their
// seats and the train's source and destination stay as they are.
int TrainData::ArrivedWp(StationData* station) {
    if (station == nullptr || m_pIlet == nullptr || m_pIlet->GetTrainPlace() == 1) return 0;
    const int here = station->GetStationID();
    int points = 0;
    // A copy is walked because DoUnLoadGoods erases from the member list.
    std::vector<GoodsData*> carried = m_vecLoadGoods;
    for (GoodsData* batch : carried) {
        if (batch == nullptr || batch->GetEndStationID() != here) continue;
        if (batch->GetResultType() == GOODS_RESULT_TYPE_GREEN) points = SafeNum::Add(points, batch->GetToken());
        // Must come before the delete, since it reads the batch's id and kind.
        DoUnLoadGoods(batch);
        // Delivered: nothing lists it any more.
        delete batch;
    }
    // The batches left may now differ in load or destination, so the flag is worked out once after
    // the loop.
    RefreshSameCity();
    return points;
}

// ---- icon ------------------------------------------------------------------------------

MyButton* TrainData::GetTrainIcon() {
    if (m_pIcon != nullptr) return m_pIcon;
    m_pIcon = MyButton::create("xing.png", "xing.png", this, engine::handler(&TrainData::OnTrainIconClick));
    if (m_pIcon == nullptr) return nullptr;
    // Keeps the icon alive while no parent holds it, so the same one can be handed out on later
    // calls.
    m_pIcon->retain();
    m_pIcon->setName("running train");  // as the host finds it on the map
    StaticTrainBean* row = GetStb();
    m_pIconName = MyLabelTTF::create(row != nullptr ? row->Name.c_str() : "", FN_HEITI, 13);
    if (m_pIconName != nullptr) {
        m_pIconName->SetColor(engine::Color3B(255, 255, 0));
        m_pIconName->SetBk(engine::Color4F(0, 0, 0, 1), 0, engine::Color4F(0, 0, 0, 0));
        m_pIconName->setPosition(engine::Vec2(35, 50));
        m_pIcon->addChild(m_pIconName);
    }
    m_pIcon->SetTouchChild(true);
    // Puts the train's own name over the static one set above, if it has one.
    RefreshTrainName();
    return m_pIcon;
}

void TrainData::SetTrainIconImg(const char* frameName) {
    MyButton* icon = GetTrainIcon();
    if (icon == nullptr || frameName == nullptr) return;
    // Each button state gets its own sprite, as a node can have only one parent.
    icon->setNormalImage(engine::Sprite::createWithSpriteFrameName(frameName));
    icon->setSelectedImage(engine::Sprite::createWithSpriteFrameName(frameName));
    icon->setDisabledImage(engine::Sprite::createWithSpriteFrameName(frameName));
}

void TrainData::RefreshTrainName() {
    if (m_pIconName == nullptr || m_pIlet == nullptr || m_pIlet->GetTrainName().empty()) return;
    m_pIconName->SetString(m_pIlet->GetTrainName().c_str());
}

void TrainData::OnTrainIconClick(engine::Ref*) {
    if (g_pGamePlayer == nullptr) return;
    // Clicks count only while the map is in normal use; in other modes the icon does nothing.
    if (screens::MapUsage() != CHINA_MAP_USETAGE_NORMAL) return;
    g_pGamePlayer->SwitchTrain(this);
}
