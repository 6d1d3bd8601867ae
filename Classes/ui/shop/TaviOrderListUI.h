#pragma once
// TaviOrderListUI: the payment orders.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TaviOrderListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TaviOrderListUI, OnHideTaviOrderListUI())
    void Refresh() { Called("Refresh"); }
};
