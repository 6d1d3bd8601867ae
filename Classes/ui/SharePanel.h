#pragma once
// SharePanel: the share page.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class SharePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(SharePanel, HideSharePanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
};
