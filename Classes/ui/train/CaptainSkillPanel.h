#pragma once
// CaptainSkillPanel: one driver's skills.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CaptainSkillPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(CaptainSkillPanel, OnHideCaptainSkillPanel())
    void Refresh() { Called("Refresh"); }
    void SetCaptainID(int captainId) { Called("SetCaptainID", captainId); }
};
