#pragma once
// HelpPanel: the help pages.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class HelpPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(HelpPanel, OnHideHelpPanel())
};
