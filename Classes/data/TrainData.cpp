#include "data/TrainData.h"

#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

TrainData::TrainData(CGItemListElement* item, CGItemListElementTrain* train) : m_pIle(item), m_pIlet(train) {}

TrainData::~TrainData() {
    delete m_pIle;
    delete m_pIlet;
}

void TrainData::SetItemElement(CGItemListElement* item) {
    if (item != m_pIle) delete m_pIle;
    m_pIle = item;
}

void TrainData::SetTrainElement(CGItemListElementTrain* train) {
    if (train != m_pIlet) delete m_pIlet;
    m_pIlet = train;
    m_pStb = nullptr;
}

StaticTrainBean* TrainData::GetStb() {
    if (m_pStb == nullptr && m_pIlet != nullptr) m_pStb = StaticMgr::GetTrain(m_pIlet->GetTrainTypeID());
    return m_pStb;
}

void TrainData::UpdateWayData() {
    m_nTotalMil = 0;
    for (size_t i = 1; i < m_vecTransferStation.size(); ++i) {
        double total = m_nTotalMil + Func::GetStationDistanceByID(m_vecTransferStation[i - 1], m_vecTransferStation[i]);
        m_nTotalMil = static_cast<int>(total);
    }
}

int TrainData::GetTotalMil() {
    UpdateWayData();
    return m_nTotalMil;
}

AchieveData* TrainData::Achieve() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData() : nullptr; }

int TrainData::CaptainBonus(short skill) const {
    return m_pIle != nullptr ? Func::getCapMutByTrainID(m_pIle->GetInBagID(), skill) : 0;
}

double TrainData::GetTrainSpeed() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr || m_pIlet == nullptr) return 0;
    int level = 0;
    if (StaticTrainLevelBean* lv = StaticMgr::GetTrainLevel(m_pIlet->GetSpeedLevel())) {
        level = static_cast<int>(static_cast<int64_t>(row->Speed) * lv->SpeedRate / 1000);
    }
    AchieveData* achieve = Achieve();
    int bonus = achieve != nullptr ? achieve->getSpeed(row->AchieveSeries) : 0;
    return static_cast<double>(level) + bonus;
}

double TrainData::GetTrainRange() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr || m_pIlet == nullptr) return 0;
    int level = 0;
    if (StaticTrainLevelBean* lv = StaticMgr::GetTrainLevel(m_pIlet->GetRangeLevel())) {
        int64_t base = row->Range;
        level = static_cast<int>((base * lv->RangeRate / 10 + CaptainBonus(CaptainSkillIndex_Distance) * base) / 100);
    }
    AchieveData* achieve = Achieve();
    int bonus = achieve != nullptr ? achieve->getRange(row->AchieveSeries) : 0;
    return static_cast<double>(level) + bonus;
}

double TrainData::GetTrainWeight() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr || m_pIlet == nullptr) return 0;
    int level = 0;
    if (StaticTrainLevelBean* lv = StaticMgr::GetTrainLevel(m_pIlet->GetWeightLevel())) {
        level = static_cast<int>(static_cast<int64_t>(row->Weight) * lv->WeightRate / 1000);
    }
    AchieveData* achieve = Achieve();
    int bonus = achieve != nullptr ? achieve->getWeight(row->AchieveSeries) : 0;
    return static_cast<double>(level) + bonus;
}

double TrainData::GetTrainPower() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr || m_pIlet == nullptr) return 0;
    int level = 0;
    if (StaticTrainLevelBean* lv = StaticMgr::GetTrainLevel(m_pIlet->GetPowerLevel())) {
        int64_t base = row->Power;
        level = static_cast<int>((base * lv->PowerRate / 10 + CaptainBonus(CaptainSkillIndex_Power) * base) / 100);
    }
    AchieveData* achieve = Achieve();
    int bonus = achieve != nullptr ? achieve->getPower(row->AchieveSeries) : 0;
    return static_cast<double>(level) + bonus;
}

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

int TrainData::getTrainComfort() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr) return 0;
    AchieveData* achieve = Achieve();
    return row->Comfort + (achieve != nullptr ? achieve->getComfort(row->AchieveSeries, row->Country) : 0);
}
