#pragma once
// WayPointPanel: the saved routes "发车选择".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls. It keeps the HUD's quick-start value, which the saved-route
// screen works out on each refresh once the saved routes are kept; until
// then no saved route can be used (0) unless the value is set.
#include "ui/LeastPanel.h"

class WayPointPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WayPointPanel, OnHideWayPointPanel())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    void Fresh(int flag) { Called("Fresh", flag); }

    // The usable saved route for the HUD: route id x 10 + 1 when the train's
    // driver can depart on its own, + 0 otherwise; 0 when none can be used.
    int GetCanUseWpType() const { return m_iUsableRoute; }
    void SetCanUseWpType(int value) { m_iUsableRoute = value; }
    // Starts the current train on a saved route: by its driver, or by hand.
    void onAutoTrainStart(int routeId) { Called("onAutoTrainStart", routeId); }
    void OnNormal(int routeId) { Called("OnNormal", routeId); }

private:
    int m_iUsableRoute = 0;
};
