#pragma once
// GiftLogPanel: the gift records.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class GiftLogPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(GiftLogPanel, OnHideGiftLogPanel(m_iKind))
    void onShow(int kind) { m_iKind = kind; Shown("onShow", kind); }
    void onHide() { Called("onHide"); }
    template <class M>
    void setGiveList(M* reply) { Called("setGiveList", static_cast<const void*>(reply)); }
    template <class M>
    void setGetList(M* reply) { Called("setGetList", static_cast<const void*>(reply)); }

private:
    int m_iKind = 0;
};
