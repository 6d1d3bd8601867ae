#pragma once
// StationData: one station the player owns.
class CGStationListElement;

class StationData {
public:
    // Takes ownership of the element.
    explicit StationData(CGStationListElement* element) : m_pSle(element) {}
    virtual ~StationData();
    StationData(const StationData&) = delete;
    StationData& operator=(const StationData&) = delete;

    CGStationListElement* GetSle() const { return m_pSle; }

private:
    CGStationListElement* m_pSle = nullptr;
};
