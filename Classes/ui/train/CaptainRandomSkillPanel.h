#pragma once
// CaptainRandomSkillPanel: the skill re-roll "洗技能".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class SkillData;

class CaptainRandomSkillPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(CaptainRandomSkillPanel, OnHideCaptainRandomSKillPanel())
    void FreshData(int slot, SkillData* skill) { Called("FreshData", slot, skill); }
};
