#pragma once
// GjBuyTimePanel: the idle-run time shop "火车挂机".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class GjBuyTimePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(GjBuyTimePanel, OnHideGjBuyTimePanel())
    void OnShow() { Shown("OnShow"); }
    void Fresh() { Called("Fresh"); }
};
