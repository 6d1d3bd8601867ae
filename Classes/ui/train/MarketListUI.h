#pragma once
// MarketListUI: the train market "大卖场".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class MarketListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(MarketListUI, OnHideTrainMarketList())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh(bool reset) { Called("Fresh", reset); }
    void RefreshGerms() { Called("RefreshGerms"); }
    void RefreshMoneyScoreNum(int n) { Called("RefreshMoneyScoreNum", n); }
    void ShowRmbTrain() { Called("ShowRmbTrain"); }
    void OnAppStoreRefreshOk() { Called("OnAppStoreRefreshOk"); }
};
