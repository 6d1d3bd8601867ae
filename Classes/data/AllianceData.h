#pragma once
// AllianceData: one alliance of the alliance list and whether the player can
// apply to it. The element is either the list reply's own (an item of the
// shown page) or a copy the record owns (an application the player holds).
#include <memory>

class CGAlliedListElement;

enum {
    ALLIANCE_APPLY_NO = 0,       // cannot apply
    ALLIANCE_APPLY_CAN = 1,      // can apply
    ALLIANCE_APPLY_APPLIED = 3,  // applied
};

class AllianceData {
public:
    AllianceData() = default;
    // An item of a shown page: the element stays the reply's.
    AllianceData(CGAlliedListElement* element, int applyState);
    ~AllianceData();
    AllianceData(const AllianceData&) = delete;
    AllianceData& operator=(const AllianceData&) = delete;

    // Gives the record its own copy of every field of element.
    void NewPle(const CGAlliedListElement* element);

    CGAlliedListElement* GetPle() const { return m_pPle; }
    int GetApplyState() const { return m_iApplyState; }
    void SetApplyState(int state) { m_iApplyState = state; }
    // The alliance's id; 0 without an element.
    int GetAlliedID() const;

private:
    CGAlliedListElement* m_pPle = nullptr;
    std::unique_ptr<CGAlliedListElement> m_pOwned;
    int m_iApplyState = ALLIANCE_APPLY_NO;
};
