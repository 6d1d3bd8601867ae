#pragma once
// TrainListUI: the train garage list.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TrainListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TrainListUI, OnHideTrainList())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void RefreshList() { Called("RefreshList"); }
};
