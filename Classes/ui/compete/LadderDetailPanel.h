#pragma once
// LadderDetailPanel: the ladder hub.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class LadderDetailPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(LadderDetailPanel, OnHideLadderDetail())
};
