#pragma once
// InvestPanel: the investments "投资理财".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class InvestPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(InvestPanel, OnHideInvestPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
};
