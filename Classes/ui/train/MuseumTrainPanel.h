#pragma once
// MuseumTrainPanel: one museum hall.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

struct StaticMuseumClientBean;

class MuseumTrainPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(MuseumTrainPanel, OnHideMuseumTrainPanel())
    void OnShow(StaticMuseumClientBean* hall) { Shown("OnShow", hall); }
    void OnHide() { Hidden("OnHide"); }
    void ReFresh(int flag) { Called("ReFresh", flag); }
};
