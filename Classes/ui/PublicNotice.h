#pragma once
// PublicNotice: the notice board "铁道部公函".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class PublicNotice : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(PublicNotice, HidePublicNoticeUi())
};
