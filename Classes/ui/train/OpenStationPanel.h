#pragma once
// OpenStationPanel: the buy-station card.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

struct StaticStationBean;

class OpenStationPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(OpenStationPanel, OnHideOpenStation())
    void OnShow(StaticStationBean* station) { Shown("OnShow", station); }
    void OnHide() { Hidden("OnHide"); }
};
