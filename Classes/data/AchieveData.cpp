/*
 * Keeps two maps fed by incoming messages and answers bonus lookups from them. An info reply
 * replaces the achievement map, and level-up and follow replies then edit single entries. Effect
 * notices merge into a separate map, which getEffValue reads and the seat split builds on.
 */
#include "data/AchieveData.h"

#include "zel/net/msg/CGMsgs.h"

AchieveData::AchieveData() = default;

AchieveData::~AchieveData() = default;

void AchieveData::onMsgAchieveInfoRes(const CGAchieveInfoRes& res) {
    // Filled aside and moved in at the end; an empty list still leaves a non-null map, so later
    // level-up and follow replies take effect.
    std::unique_ptr<AchieveMap> fresh(new AchieveMap());
    for (int i = 0; i < res.GetListLen() && res.GetPList() != nullptr; ++i) {
        const CGAchieveListElement* e = res.GetPList()[i];
        if (e == nullptr) continue;
        (*fresh)[static_cast<unsigned short>(e->GetTrainTypeId())] = *e;
    }
    m_pAchieve = std::move(fresh);
}

void AchieveData::OnMsgAchieveLvUpRes(int trainTypeId) {
    if (m_pAchieve == nullptr) return;
    auto it = m_pAchieve->find(trainTypeId);
    if (it == m_pAchieve->end()) {
        CGAchieveListElement e;
        e.SetTrainTypeId(static_cast<short>(trainTypeId));
        e.SetLv(1);
        m_pAchieve->emplace(trainTypeId, e);
        return;
    }
    it->second.SetLv(static_cast<unsigned char>(it->second.GetLv() + 1));
}

void AchieveData::OnMsgAchieveAttentionRes(int trainTypeId) {
    if (m_pAchieve == nullptr) return;
    auto it = m_pAchieve->find(trainTypeId);
    if (it == m_pAchieve->end()) {
        CGAchieveListElement e;
        e.SetTrainTypeId(static_cast<short>(trainTypeId));
        e.SetIsAttention(1);
        m_pAchieve->emplace(trainTypeId, e);
        return;
    }
    // A flag other than 1 counts as not followed and becomes 1.
    it->second.SetIsAttention(it->second.GetIsAttention() == 1 ? 0 : 1);
}

void AchieveData::onMsgAchieveEffNotice(const CGAchieveEffNotice& notice) {
    if (m_pEff == nullptr) m_pEff.reset(new EffMap());
    for (int i = 0; i < notice.GetListLen() && notice.GetPList() != nullptr; ++i) {
        const CGAchieveEffListElement* e = notice.GetPList()[i];
        if (e == nullptr) continue;
        (*m_pEff)[EffKey(e->GetType(), e->GetEffId())] = *e;
    }
}

int AchieveData::getEffValue(int effectId, int type) const {
    if (m_pEff == nullptr) return 0;
    // EffKey takes the type first: effect 8 for type 2 is looked up under 2 * 1000 + 8 = 2008.
    auto it = m_pEff->find(EffKey(type, effectId));
    return it != m_pEff->end() ? it->second.GetValue() : 0;
}

int AchieveData::getPersionSit(int type, int passengerSeats, int cargoSeats) const {
    if (passengerSeats == 0) return 0;
    int b = getSit(type);
    if (cargoSeats == 0) return b;
    // The odd seat goes to passengers: a bonus of 5 gives 5 - 2 = 3 here and 2 in getCargoSit.
    return b > 0 ? b - b / 2 : 0;
}

int AchieveData::getCargoSit(int type, int passengerSeats, int cargoSeats) const {
    if (cargoSeats == 0) return 0;
    int b = getSit(type);
    if (passengerSeats == 0) return b;
    return b > 0 ? b / 2 : 0;
}
