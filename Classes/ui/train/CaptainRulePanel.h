#pragma once
// CaptainRulePanel: the driver rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CaptainRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(CaptainRulePanel, OnHideCaptainRulePanel())
};
