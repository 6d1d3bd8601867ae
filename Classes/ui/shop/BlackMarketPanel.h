#pragma once
// BlackMarketPanel: the train black market "火车黑市".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include <map>

#include "ui/LeastPanel.h"

class CGDiscountInfoRes;

class BlackMarketPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(BlackMarketPanel, OnHideBlackMarketPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void FreshData(int flag) { Called("FreshData", flag); }
    void SetDiscountInfo(CGDiscountInfoRes* info) { Called("SetDiscountInfo", static_cast<const void*>(info)); }
    void SetBuyNum(int coid, int num) { Called("SetBuyNum", coid, num); }
    void SetShopTicketNum(int type, int num) { Called("SetShopTicketNum", type, num); }
    // The tickets gained since the count last told (negative when fewer).
    int SetMyTicketNum(int type, int num) {
        Called("SetMyTicketNum", type, num);
        const int before = m_mapMine.count(type) != 0 ? m_mapMine[type] : 0;
        m_mapMine[type] = num;
        return num - before;
    }

private:
    std::map<int, int> m_mapMine;
};
