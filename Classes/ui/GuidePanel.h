#pragma once
// GuidePanel: the tutorial overlay.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class GuidePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL_FIXED(GuidePanel)
};
