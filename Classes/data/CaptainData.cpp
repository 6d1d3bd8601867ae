/*
 * Holds one driver's bag item and captain record, both owned and freed here, and derives the rest
 * from the record. Each record change passes through Looked, which fetches the static row again
 * and marks the skills stale. The skill objects are then built only when getSkillVec is called,
 * while getMut reads the slots directly and does not depend on that list.
 */
#include "data/CaptainData.h"

#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

CaptainData::CaptainData(CGItemListElement* item, CGItemListElementCaptain* captain) : m_pIle(item), m_pIec(captain) {
    Looked();
}

CaptainData::~CaptainData() {
    clearSkillVec();
    delete m_pIle;
    delete m_pIec;
}

CaptainData* CaptainData::build(const CGItemListElement& item, const CGItemListElementCaptain& captain) {
    return new CaptainData(new CGItemListElement(item), new CGItemListElementCaptain(captain));
}

void CaptainData::rebuild(const CGItemListElement& item, const CGItemListElementCaptain& captain) {
    setIle(new CGItemListElement(item));
    setIec(new CGItemListElementCaptain(captain));
}

void CaptainData::setIle(CGItemListElement* item) {
    if (item == m_pIle) return;
    delete m_pIle;
    m_pIle = item;
}

void CaptainData::setIec(CGItemListElementCaptain* captain) {
    if (captain != m_pIec) {
        delete m_pIec;
        m_pIec = captain;
    }
    // Runs even when the same pointer is set again, so a record edited in place still refreshes
    // the row and the skills.
    Looked();
}

void CaptainData::Looked() {
    m_pScb = m_pIec != nullptr ? StaticMgr::GetCapTain(m_pIec->GetCaptainTypeID()) : nullptr;
    m_bSkillsStale = true;
}

void CaptainData::setCwe(CGWayStationListElement* const* list, int count) {
    m_vecCwe.clear();
    for (int i = 0; list != nullptr && i < count; ++i)
        if (list[i] != nullptr) m_vecCwe.push_back(static_cast<unsigned short>(list[i]->GetStationID()));
}

void CaptainData::clearSkillVec() {
    // Skills are released, not deleted, so pointers taken from an earlier getSkillVec must not be
    // used after a rebuild.
    for (SkillData* skill : m_vecSkill) skill->release();
    m_vecSkill.clear();
}

const std::vector<SkillData*>& CaptainData::getSkillVec() {
    if (!m_bSkillsStale || m_pIec == nullptr) return m_vecSkill;
    clearSkillVec();
    const CGItemListElementCaptain& c = *m_pIec;
    const int slots[5][2] = {{c.GetSlot0(), c.GetLevle0()}, {c.GetSlot1(), c.GetLevle1()},
                             {c.GetSlot2(), c.GetLevle2()}, {c.GetSlot3(), c.GetLevle3()},
                             {c.GetSlot4(), c.GetLevle4()}};
    for (int k = 0; k < 5; ++k) {
        // An empty slot is skipped but still counts: ids 7, 0, 9 give two skills with slot indexes
        // 0 and 2.
        if (slots[k][0] <= 0) continue;
        auto* skill = new SkillData();
        skill->SetSkillID(slots[k][0]);
        skill->SetSkillLevel(slots[k][1]);
        skill->SetSlotIndex(k);
        skill->SetCapTainData(this);
        m_vecSkill.push_back(skill);
    }
    m_bSkillsStale = false;
    return m_vecSkill;
}

int CaptainData::getMut(int kind) const {
    if (m_pIec == nullptr) return 0;
    const CGItemListElementCaptain& c = *m_pIec;
    const int slots[5][2] = {{c.GetSlot0(), c.GetLevle0()}, {c.GetSlot1(), c.GetLevle1()},
                             {c.GetSlot2(), c.GetLevle2()}, {c.GetSlot3(), c.GetLevle3()},
                             {c.GetSlot4(), c.GetLevle4()}};
    for (const auto& slot : slots) {
        if (slot[0] != kind) continue;
        StaticCaptainSkillLevelBean* row = StaticMgr::GetCaptainSkillLevel(slot[0], slot[1]);
        // The first matching slot decides, even when its row is absent. The result is whole: a
        // Multiplier of 250 gives 2.
        return row != nullptr ? row->Multiplier / 100 : 0;
    }
    return 0;
}
