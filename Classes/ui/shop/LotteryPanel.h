#pragma once
// LotteryPanel: the lucky packs "幸运礼包".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LotteryPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LotteryPanel, OnHideLotteryPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void RefreshMsg() { Called("RefreshMsg"); }
    void RunLotteryOk(bool ok, int count) { Called("RunLotteryOk", ok ? 1 : 0, count); }
};
