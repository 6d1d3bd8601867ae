#pragma once
// SysAnnounceSysPanel: the system message ticker "系统：".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class SysAnnounceSysPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(SysAnnounceSysPanel)
};
