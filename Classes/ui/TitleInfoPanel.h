#pragma once
// TitleInfoPanel: the HUD bar with the train controls.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class TitleInfoPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(TitleInfoPanel)
    // The instance is reached through g_pTitleInfoPanel while it lives.
    TitleInfoPanel();
    ~TitleInfoPanel() override;
    void ShowSelf() { Called("ShowSelf"); }
    void OnShowStationPanel() { Called("OnShowStationPanel"); }
    void OnShowRunPanel() { Called("OnShowRunPanel"); }
    void OnShowMapPanel() { Called("OnShowMapPanel"); }
    void OnShowMapPanelWp() { Called("OnShowMapPanelWp"); }
    void ClearTopBar() { Called("ClearTopBar"); }
};

extern TitleInfoPanel* g_pTitleInfoPanel;
