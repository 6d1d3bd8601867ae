#pragma once
// RulePanel: the shared rule pages.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class RulePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(RulePanel, OnHideRulePanel(m_iRuleId))
    void OnShow(int id) { m_iRuleId = id; Shown("OnShow", id); }

private:
    int m_iRuleId = 0;
};
