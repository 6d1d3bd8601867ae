#pragma once
// DailyInvitePanel: invite a teammate for the daily city.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class DailyInvitePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(DailyInvitePanel, onHideDailyInvitePanel())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    bool HasInput() const override { return true; }
};
