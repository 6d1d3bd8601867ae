#pragma once
// ChinaMap: the map of China with every city station. This form keeps the
// stations drawn as owned and how often the map was focused, its usage and
// the route planned, and records the other calls it gets.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class TrainData;

// What the map is used for.
enum {
    CHINA_MAP_USETAGE_NORMAL = 0,
    CHINA_MAP_USETAGE_START_TRAIN = 1,
    CHINA_MAP_USETAGE_VISIT = 2,
    CHINA_MAP_USETAGE_START_TRAIN_GUAJI = 3,
};

class ChinaMap : public engine::Layer, public LeastForm {
public:
    static ChinaMap* create();

    // The station's marker becomes owned.
    void ActiveStation(int stationId);
    // The head of the leader whose alliance won the city last time.
    void ShowStationHead(int leaderId, int stationId, const std::string& allianceName) {
        (void)allianceName;
        Note(Format("ShowStationHead", leaderId, stationId));
    }
    // Focuses the map once on the player's first train or station.
    void InitFocus();

    // Province boss markers. This form counts the calls and keeps the last
    // progress shown.
    void HideAllBoss() { ++m_iHideAllBoss; }
    void ShowNearBoss() { ++m_iShowNearBoss; }
    void SetBossProgress(int provinceId, int64_t value) {
        m_iBossProvince = provinceId;
        m_lBossProgress = value;
    }
    int GetHideAllBossCount() const { return m_iHideAllBoss; }
    int GetShowNearBossCount() const { return m_iShowNearBoss; }
    int GetBossProvince() const { return m_iBossProvince; }
    int64_t GetBossProgress() const { return m_lBossProgress; }

    const std::vector<int>& GetActiveStations() const { return m_vActive; }
    // The current use (CHINA_MAP_USETAGE_...).
    int GetUsetage() const { return m_iUsetage; }
    void SetUsetage(int use);
    // Starts planning the train's route from its source station.
    void InitTrainData(TrainData& train);
    // Adds a stop to the planned route (the train's transfer stations).
    void SetTargetStation(int stationId);
    void UpdateStationState() { Note("UpdateStationState"); }
    // Centres the view on a map point.
    void FocusTo(float x, float y);
    int GetFocusCount() const { return m_iFocusCount; }

private:
    std::vector<int> m_vActive;
    int m_iFocusCount = 0;
    int m_iHideAllBoss = 0;
    int m_iShowNearBoss = 0;
    int m_iBossProvince = 0;
    int64_t m_lBossProgress = -1;
    int m_iUsetage = CHINA_MAP_USETAGE_NORMAL;
    int m_iPlanTrainId = -1;  // the train being planned, by in-bag id
};
