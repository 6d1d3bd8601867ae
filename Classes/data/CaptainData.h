#pragma once
// CaptainData: one driver the player owns: its bag item, its captain record
// (kind, dream, five skill slots, work time, train, next automatic
// departure), its static row, its skills and its route.
#include <vector>

#include "zel/control/CellData.h"

class CGItemListElement;
class CGItemListElementCaptain;
class CGWayStationListElement;
class CaptainData;
struct StaticCaptainBean;

// One skill of a driver's slot.
class SkillData : public ICellData {
public:
    int GetSkillID() const { return m_iSkillId; }
    void SetSkillID(int id) { m_iSkillId = id; }
    int GetSkillLevel() const { return m_iLevel; }
    void SetSkillLevel(int level) { m_iLevel = level; }
    int GetSlotIndex() const { return m_iSlot; }
    void SetSlotIndex(int slot) { m_iSlot = slot; }
    CaptainData* GetCaptainData() const { return m_pCaptain; }
    void SetCapTainData(CaptainData* captain) { m_pCaptain = captain; }

private:
    int m_iSkillId = -1;
    int m_iLevel = -1;
    int m_iSlot = -1;
    CaptainData* m_pCaptain = nullptr;
};

class CaptainData : public CellData {
public:
    // Takes ownership of both elements (either may be null).
    CaptainData(CGItemListElement* item, CGItemListElementCaptain* captain);
    ~CaptainData() override;
    CaptainData(const CaptainData&) = delete;
    CaptainData& operator=(const CaptainData&) = delete;

    // Copies of both elements, the static row of its kind; the skills are
    // rebuilt when next asked for.
    static CaptainData* build(const CGItemListElement& item, const CGItemListElementCaptain& captain);
    void rebuild(const CGItemListElement& item, const CGItemListElementCaptain& captain);

    CGItemListElement* getIle() const { return m_pIle; }
    void setIle(CGItemListElement* item);
    CGItemListElementCaptain* getIec() const { return m_pIec; }
    void setIec(CGItemListElementCaptain* captain);
    StaticCaptainBean* getScb() const { return m_pScb; }
    void setScb(StaticCaptainBean* row) { m_pScb = row; }

    // The route: its station ids in order.
    std::vector<int>& getCwe() { return m_vecCwe; }
    const std::vector<int>& getCwe() const { return m_vecCwe; }
    void setCwe(CGWayStationListElement* const* list, int count);
    void clearCwe() { m_vecCwe.clear(); }

    // The skills of the slots with a skill, in slot order.
    const std::vector<SkillData*>& getSkillVec();
    // The size of the skill vector as last built.
    int getCaptainSkillNum() const { return static_cast<int>(m_vecSkill.size()); }
    void clearSkillVec();
    // Bonus of the driver's first skill of that kind (skill-level value / 100).
    int getMut(int kind) const;

private:
    void Looked();

    CGItemListElement* m_pIle = nullptr;
    CGItemListElementCaptain* m_pIec = nullptr;
    StaticCaptainBean* m_pScb = nullptr;
    std::vector<SkillData*> m_vecSkill;
    bool m_bSkillsStale = true;
    std::vector<int> m_vecCwe;
};
