#pragma once
// TrainTipsUI: the load card of the current train.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "data/TrainData.h"
#include "ui/LeastPanel.h"

class TrainTipsUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL_FIXED(TrainTipsUI)
    void onHide() { Hidden("onHide"); }
    void refresh() { Called("refresh"); }
    // Binds the train whose load the card shows (null: none).
    void setData(TrainData* train) {
        Called("setData", static_cast<long long>(train != nullptr ? train->GetInBagID() : -1));
    }
};
