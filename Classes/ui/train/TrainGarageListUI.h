#pragma once
// TrainGarageListUI: the warehouse.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TrainGarageListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TrainGarageListUI, OnHideTrainGarageList())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh(bool reset) { Called("Fresh", reset); }
};
