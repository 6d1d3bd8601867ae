#pragma once
// InputNumPanel: the number input dialog.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class InputNumPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(InputNumPanel, OnHideInputNumPanel(m_pCaller))
    void onShow(int kind, engine::Node* caller, int itemId, int value) { m_pCaller = caller; Shown("onShow", kind, caller, itemId, value); }
    bool HasInput() const override { return true; }

private:
    engine::Node* m_pCaller = nullptr;
};
