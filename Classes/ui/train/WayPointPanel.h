#pragma once
// WayPointPanel: the saved routes "发车选择".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class WayPointPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WayPointPanel, OnHideWayPointPanel())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    void Fresh(int flag) { Called("Fresh", flag); }
};
