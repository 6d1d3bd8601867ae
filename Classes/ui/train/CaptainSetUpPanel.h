#pragma once
// CaptainSetUpPanel: the driver depot filter.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CaptainSetUpPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(CaptainSetUpPanel, OnHideCaptainSetUpPanel())
};
