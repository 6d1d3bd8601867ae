#pragma once
// AllianceCreatePanel: create an alliance.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class AllianceCreatePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceCreatePanel, OnHideAllianceCreatePanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    bool HasInput() const override { return true; }
};
