#pragma once
// AllianceDonateRulePanel: the donation rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceDonateRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceDonateRulePanel, OnHideAllianceDonateRulePanel())
};
