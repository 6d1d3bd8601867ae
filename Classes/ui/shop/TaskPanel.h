#pragma once
// TaskPanel: the joint-transport event "联运活动".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class TaskPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(TaskPanel, OnHideTaskPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh(int flag) { Called("Fresh", flag); }
};
