#pragma once
// ChatPanel: the chat window.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class ChatPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(ChatPanel, onHideChat())
    void onShow() { Shown("onShow"); }
    void onHide() { Hidden("onHide"); }
    void freshSpeaker() { Called("freshSpeaker"); }
};
