#pragma once
// TrainDetailPanel: the train performance card.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TrainData;

class TrainDetailPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TrainDetailPanel, OnHideTrainDetailPanel())
    void OnShow(TrainData* train) { Shown("OnShow", train); }
    void OnHide() { Hidden("OnHide"); }
    void RefreshData(TrainData* train) { Called("RefreshData", train); }
    void refreshAuto() { Called("refreshAuto"); }
    void SetBattery(int value) { Called("SetBattery", value); }
};
