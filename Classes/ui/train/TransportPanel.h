#pragma once
// TransportPanel: the limited-time transport event "限时活动".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TransportPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TransportPanel, OnHideTransportPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void refresh(int num1, int num2) { Called("refresh", num1, num2); }
};
