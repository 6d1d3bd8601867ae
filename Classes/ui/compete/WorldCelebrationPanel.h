#pragma once
// WorldCelebrationPanel: the celebration.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class CGWorldCeleNumRes;
class CGCeleScoreRes;

class WorldCelebrationPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WorldCelebrationPanel, HideWorldCelebrationPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void setCeleScore(CGCeleScoreRes* res) { Called("setCeleScore", res); }
    void setWorldCeleScore(CGWorldCeleNumRes* res) { Called("setWorldCeleScore", res); }
    void onBuyCeleGoods(int64_t score, int goodsId) { Called("onBuyCeleGoods", static_cast<long long>(score), goodsId); }
    void onBuyWorldCeleGoods(int round, int64_t points, int num, int goodsId) {
        Called("onBuyWorldCeleGoods", round, static_cast<long long>(points), num, goodsId);
    }
};
