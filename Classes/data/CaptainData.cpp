#include "data/CaptainData.h"

#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

CaptainData::CaptainData(CGItemListElement* item, CGItemListElementCaptain* captain)
    : m_pIle(item), m_pIec(captain) {}

CaptainData::~CaptainData() {
    delete m_pIle;
    delete m_pIec;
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
        return row != nullptr ? row->Multiplier / 100 : 0;
    }
    return 0;
}
