#pragma once
// TitleInfoPanel: the HUD bar with the train controls.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls. It keeps the HUD mode, owns the event toast panel and the
// main quest label, tells the newbie hints when the mode changes or the
// depart button is enabled, and holds their hint node and, as plain nodes
// at their places, the three buttons they point at (depart, train list,
// map).
#include <cstdint>

#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class MainQuestLabel;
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
    // Mode switches; each refreshes the newbie hints.
    void OnShowStationPanel();
    void OnShowRunPanel();
    void OnShowMapPanel();
    void OnShowMapPanelWp();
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

    // Enables the depart button, then lets the hints decide afresh.
    void EnableDeportTrainBtn(bool enabled);
    bool IsDeportTrainBtnEnabled() const { return m_bDeportEnabled; }

    // The main quest label hides when true, shows when false.
    void isFinishMission(bool finished);
    MainQuestLabel* GetMainQuestPanel() const { return m_pQuestLabel; }

    engine::Node* GetNodeNewbieGuide() const { return m_pGuideNode; }
    engine::Node* GetMbStartTrainUiABCD() const { return m_pDepartBtn; }
    engine::Node* GetMbTrainListUiABC() const { return m_pTrainListBtn; }
    engine::Node* GetMbRunMapUiABC() const { return m_pMapBtn; }

private:
    void Mode(int mode, const char* op) {
        m_iCurPanel = mode;
        Called(op);
    }

    int m_iCurPanel = CUR_PANEL_MAP;
    bool m_bDeportEnabled = false;
    TitleInfoEventPanel* m_pEventPanel = nullptr;
    engine::Node* m_pGuideNode = nullptr;
    engine::Node* m_pDepartBtn = nullptr;
    engine::Node* m_pTrainListBtn = nullptr;
    engine::Node* m_pMapBtn = nullptr;
    MainQuestLabel* m_pQuestLabel = nullptr;
};

extern TitleInfoPanel* g_pTitleInfoPanel;
