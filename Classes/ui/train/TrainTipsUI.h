#pragma once
// TrainTipsUI: the load card of the current train.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TrainTipsUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL_FIXED(TrainTipsUI)
    void onHide() { Hidden("onHide"); }
    void refresh() { Called("refresh"); }
};
