#pragma once
// BuyGoldPanel: the shop window.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class BuyGoldPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(BuyGoldPanel, OnHideBuyGoldPanel())
    void OnShow(int tab, int extra) { Shown("OnShow", tab, extra); }
    void OnHide() { Hidden("OnHide"); }
    void RefreshGerms() { Called("RefreshGerms"); }
    void RefreshCrystal() { Called("RefreshCrystal"); }
    void CheckHalfPrice() { Called("CheckHalfPrice"); }
    void OnAppStoreRefreshOk() { Called("OnAppStoreRefreshOk"); }
    template <class M>
    void setRechargeShopInfo(M* reply) { Called("setRechargeShopInfo", static_cast<const void*>(reply)); }
    void onBuyRechargeGoods(int goodsId, bool bought, int score, int round, long long endTm) {
        Called("onBuyRechargeGoods", goodsId, bought, score, round, endTm);
    }
};
