#pragma once
// CaptainData: one driver the player owns.
#include <vector>

#include "zel/control/CellData.h"

class CGItemListElement;
class CGItemListElementCaptain;

class CaptainData : public CellData {
public:
    // Takes ownership of both elements (either may be null).
    CaptainData(CGItemListElement* item, CGItemListElementCaptain* captain);
    ~CaptainData() override;

    CGItemListElement* getIle() const { return m_pIle; }
    CGItemListElementCaptain* getIec() const { return m_pIec; }
    // The work route, one 4-byte station entry per stop.
    std::vector<int>& getCwe() { return m_vecCwe; }
    // Bonus of the driver's first skill of that kind (skill-level value / 100).
    int getMut(int kind) const;

private:
    CGItemListElement* m_pIle = nullptr;
    CGItemListElementCaptain* m_pIec = nullptr;
    std::vector<int> m_vecCwe;
};
