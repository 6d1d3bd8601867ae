#pragma once
// DailyNewsRule: the daily city rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class DailyNewsRule : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(DailyNewsRule, onHideDailyNewsRule())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
};
