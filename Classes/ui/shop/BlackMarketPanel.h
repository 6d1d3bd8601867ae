#pragma once
// BlackMarketPanel: the train black market "火车黑市".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class BlackMarketPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(BlackMarketPanel, OnHideBlackMarketPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void FreshData(int flag) { Called("FreshData", flag); }
};
