#pragma once
// DailyCityPanel: the daily city event "天天快报".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class DailyCityPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(DailyCityPanel, onHideDailyCity())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    void refresh() { Called("refresh"); }
    void freshAwardState() { Called("freshAwardState"); }
};
