#pragma once
// ToplistPanel: the rankings.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class CGAllianceStationFightAllPlayerRes;
class CGAllianceStationFightHelpTlsRes;
class CGAllianceStationFightMainTlsRes;

class ToplistPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL_OWN_CLOSER(ToplistPanel)
    // Opened from a station fight, the toplist closes back to the alliance.
    void CallCloser(MainPanel* root) override {
        if (root->IsTopListOpenByAllianceDetail()) {
            root->OnHideTopListByAllianceDetail();
        } else {
            root->OnHideTopList();
        }
    }
    void OnShow(int kind) { Shown("OnShow", kind); }
    void OnHide() { Hidden("OnHide"); }
    void Refresh() { Called("Refresh"); }
    void setASFMainData(CGAllianceStationFightMainTlsRes* res) { Called("setASFMainData", res); }
    void setASFHelpData(CGAllianceStationFightHelpTlsRes* res) { Called("setASFHelpData", res); }
    void setASFPlayerData(CGAllianceStationFightAllPlayerRes* res) { Called("setASFPlayerData", res); }
};
