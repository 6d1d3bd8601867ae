#pragma once
// TitleInfoPanel: the HUD bar with the train controls.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls; it keeps the HUD mode and owns the event toast panel.
#include <cstdint>

#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class StationData;
class TitleInfoEventPanel;
class TrainData;

// HUD modes.
enum {
    CUR_PANEL_STATION = 0,
    CUR_PANEL_RUN = 1,
    CUR_PANEL_MAP = 2,
    CUR_PANEL_MAP_WP = 3,
};

class TitleInfoPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(TitleInfoPanel)
    // The instance is reached through g_pTitleInfoPanel while it lives.
    TitleInfoPanel();
    ~TitleInfoPanel() override;
    bool init() override;
    void ShowSelf() { Called("ShowSelf"); }
    void OnShowStationPanel() { Mode(CUR_PANEL_STATION, "OnShowStationPanel"); }
    void OnShowRunPanel() { Mode(CUR_PANEL_RUN, "OnShowRunPanel"); }
    void OnShowMapPanel() { Mode(CUR_PANEL_MAP, "OnShowMapPanel"); }
    void OnShowMapPanelWp() { Mode(CUR_PANEL_MAP_WP, "OnShowMapPanelWp"); }
    void ClearTopBar() { Called("ClearTopBar"); }
    int GetCurPannel() const { return m_iCurPanel; }

    // A train or station is recorded by its id (-1 for none).
    void ShowCurTrain(TrainData* train);
    void ShowRunInfo(TrainData* train);
    void ShowStationInfo(TrainData* train, int stationId);
    void ShowCurStation(StationData* station, int64_t now);
    void checkUnLoadAllGoodsBtn() { Called("checkUnLoadAllGoodsBtn"); }
    void checkGotoStationBtnEnable() { Called("checkGotoStationBtnEnable"); }
    void FreshWayPointStartTrainBtn() { Called("FreshWayPointStartTrainBtn"); }
    void DoShowMap() { Called("DoShowMap"); }
    TitleInfoEventPanel* GetEventPannel() const { return m_pEventPanel; }

private:
    void Mode(int mode, const char* op) {
        m_iCurPanel = mode;
        Called(op);
    }

    int m_iCurPanel = CUR_PANEL_MAP;
    TitleInfoEventPanel* m_pEventPanel = nullptr;
};

extern TitleInfoPanel* g_pTitleInfoPanel;
