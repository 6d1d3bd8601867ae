#pragma once
// WelfareMainPanel: the welfare "福利".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class WelfareMainPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(WelfareMainPanel, OnHideWelfarePanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    template <class M>
    void setCardNotice(M* notice) { Called("setCardNotice", static_cast<const void*>(notice)); }
    template <class M>
    void setSignNotice(M* notice) { Called("setSignNotice", static_cast<const void*>(notice)); }
    template <class M>
    void setTotalAndVipNotice(M* notice) { Called("setTotalAndVipNotice", static_cast<const void*>(notice)); }
    template <class M>
    void setRechargeDailyBuyNum(M* reply) { Called("setRechargeDailyBuyNum", static_cast<const void*>(reply)); }
    void onBuyRechargeDailyGift(int goodsId) { Called("onBuyRechargeDailyGift", goodsId); }
    template <class M>
    void setVipGiftNum(M* reply) { Called("setVipGiftNum", static_cast<const void*>(reply)); }
    void onBuyVipGift(int goodsId, int week) { Called("onBuyVipGift", goodsId, week); }
};
