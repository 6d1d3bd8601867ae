#pragma once
// GjTrainInfoPanel: the idle-run train card "机车信息".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class GjTrainInfoPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(GjTrainInfoPanel, OnHideGjTrainInfoPanel())
    void OnShow(short trainBagId) { Shown("OnShow", trainBagId); }
    void Fresh() { Called("Fresh"); }
};
