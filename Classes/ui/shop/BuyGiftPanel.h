#pragma once
// BuyGiftPanel: the gift packs.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class BuyGiftPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(BuyGiftPanel, OnHideBuyGiftPanel())
    void OnShow(int tab) { Shown("OnShow", tab); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
    // Opened by the start-up chain: closing it goes on with the chain.
    void SetNeedCheck(bool value) { m_bNeedCheck = value; }
    bool GetNeedCheck() const { return m_bNeedCheck; }

private:
    bool m_bNeedCheck = false;
};
