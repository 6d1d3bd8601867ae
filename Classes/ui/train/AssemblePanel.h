#pragma once
// AssemblePanel: the assembly workshop "组装车间".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AssemblePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AssemblePanel, OnHideAssemblePanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
};
