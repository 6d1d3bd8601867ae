#pragma once
// MuseumPanel: the train museum.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class MuseumPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(MuseumPanel, OnHideMuseumPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
};
