#pragma once
// SysSetupPanel: the settings panel.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Node.h"
#include "ui/LeastPanel.h"

class SysSetupPanel : public LeastPanel<engine::Node> {
public:
    LEAST_PANEL(SysSetupPanel, OnHideSysSetup())
    void Refresh() { Called("Refresh"); }
};
