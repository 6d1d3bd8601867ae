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

double TrainData::GetTrainSpeed() {
    StaticTrainBean* row = GetStb();
    if (row == nullptr || m_pIlet == nullptr) return 0;
    int level = 0;
    if (StaticTrainLevelBean* lv = StaticMgr::GetTrainLevel(m_pIlet->GetSpeedLevel())) {
        level = static_cast<int>(static_cast<int64_t>(row->Speed) * lv->SpeedRate / 1000);
    }
    int bonus = 0;
    if (g_pGamePlayer != nullptr && g_pGamePlayer->getAchieveData() != nullptr) {
        bonus = g_pGamePlayer->getAchieveData()->getSpeed(row->AchieveSeries);
    }
    return static_cast<double>(level) + bonus;
}
