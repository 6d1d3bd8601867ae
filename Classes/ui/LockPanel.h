#pragma once
// LockPanel: the lock code panel.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LockPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LockPanel, OnHideLockPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    bool HasInput() const override { return true; }
};
