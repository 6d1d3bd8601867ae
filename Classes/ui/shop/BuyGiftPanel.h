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
};
