#pragma once
// ChinaMap: the map of China with every city station. This form keeps the
// stations drawn as owned and how often the map was focused.
#include <vector>

#include "scene/Layer.h"

class ChinaMap : public engine::Layer {
public:
    static ChinaMap* create();

    // The station's marker becomes owned.
    void ActiveStation(int stationId);
    // Focuses the map once on the player's first train or station.
    void InitFocus();

    const std::vector<int>& GetActiveStations() const { return m_vActive; }
    int GetFocusCount() const { return m_iFocusCount; }

private:
    std::vector<int> m_vActive;
    int m_iFocusCount = 0;
};
