#pragma once
// PartData: a train part, as a market entry or as a part the player holds
// in the depot.
//
// A market entry keeps a market element; a depot part keeps its bag item
// (in-bag id, count) and its part element (part type, number). Each sets
// the static part row from the element's part type. With the auto-release
// flag set the part owns the elements it holds and deletes them with
// itself; without it they belong to the list they came from.
//
// Every part, market entry or held part, tells the lists it is a part:
// GetFlag is always KIND_PART. The stored kind tag of a locally made market
// entry is KIND_MARKET; no list reads it.
#include <vector>

#include "zel/control/CellData.h"

class CGItemListElement;
class CGItemListElementPart;
class CGMarketPartListElement;
struct StaticPartBean;

class PartData : public CellData {
public:
    enum { KIND_MARKET = 1, KIND_PART = 100 };

    PartData();
    ~PartData() override;
    int GetFlag() override { return KIND_PART; }

    void SetMple(CGMarketPartListElement* element);
    CGMarketPartListElement* GetMple() const { return m_pMple; }
    void SetItemElement(CGItemListElement* item) { m_pItem = item; }
    CGItemListElement* GetItemElement() const { return m_pItem; }
    void SetIlep(CGItemListElementPart* element);
    CGItemListElementPart* GetIlep() const { return m_pIlep; }
    // Null when the part type has no static row.
    StaticPartBean* GetSpb() const { return m_pSpb; }
    void SetAutoRelease(bool on) { m_bAutoRelease = on; }
    bool IsAutoRelease() const { return m_bAutoRelease; }

    // The bag item's in-bag id and count; -1 and 0 without a bag item.
    int GetInBagID() const;
    int GetNumber() const;
    void SetNumber(int number);

private:
    CGMarketPartListElement* m_pMple = nullptr;
    CGItemListElement* m_pItem = nullptr;
    CGItemListElementPart* m_pIlep = nullptr;
    StaticPartBean* m_pSpb = nullptr;
    bool m_bAutoRelease = false;
};

// Parts kept with one reference each, released with the list (the parts a
// purchase added, until its reply lists them).
class PartDataRefs {
public:
    PartDataRefs() = default;
    ~PartDataRefs();
    PartDataRefs(const PartDataRefs&) = delete;
    PartDataRefs& operator=(const PartDataRefs&) = delete;
    void Add(PartData* part);
    const std::vector<PartData*>& Get() const { return m_vParts; }

private:
    std::vector<PartData*> m_vParts;
};
