#pragma once
// SysAnnouncePanel: the announcement ticker "公告：".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class SysAnnouncePanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(SysAnnouncePanel)
};
