#pragma once
// GiftSendPanel: buy or give a shop gift.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class GiftSendPanel : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL(GiftSendPanel, OnHideGiftSendPanel(m_iShopKind))
    void onShow(int goodId, int shopKind) { m_iShopKind = shopKind; Shown("onShow", goodId, shopKind); }
    bool HasInput() const override { return true; }

private:
    int m_iShopKind = 0;
};
