#pragma once
// TrainUpgradePanel: the overload and evolution "超载进化".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TrainUpgradePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TrainUpgradePanel, OnHideTrainUpgradePanel())
    void OnShow(short trainBagId) { Shown("OnShow", trainBagId); }
    void refreshChaoZai() { Called("refreshChaoZai"); }
    void refreshJinHua() { Called("refreshJinHua"); }
};
