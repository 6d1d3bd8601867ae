#pragma once
// AllianceTaskRulePanel: the activity rules.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class AllianceTaskRulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(AllianceTaskRulePanel, OnHideAllianceTaskRulePanel())
    void OnShow(int page) { Called("OnShow", page); }
};
