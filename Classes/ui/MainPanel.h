#pragma once
// MainPanel: the UI root of the game screens. It holds the pop-up layer
// with its dimming mask and opens the buy-currency panel.
#include <vector>

#include "scene/Layer.h"

class MyMaskLayer;

// Tabs of the buy-currency panel.
enum {
    BG_PANEL_TYPE_GEM = 1,
    BG_PANEL_TYPE_CAPTAIN = 2,
    BG_PANEL_TYPE_TOKEN = 3,
    BG_PANEL_TYPE_GOLD = 4,
};

class MainPanel : public engine::Layer {
public:
    static MainPanel* create();

    MainPanel() = default;
    ~MainPanel() override = default;
    bool init() override;

    // Shows the buy-currency panel on the given tab, with the pop-up
    // background.
    void OnShowBuyGoldPanel(int tab, int arg);
    // The last tab and argument asked for; -1 before any.
    int GetLastBuyGoldTab() const { return m_iLastBuyGoldTab; }
    int GetLastBuyGoldArg() const { return m_iLastBuyGoldArg; }

    // A pop-up that is a child of the pop-up layer goes on the pop-up
    // stack (once) and the mask is laid just below it.
    void ShowPopBg(engine::Node* panel);

    engine::Layer* GetPopLayer() const { return m_pPopLayer; }
    MyMaskLayer* GetPopMask() const { return m_pPopMask; }
    const std::vector<engine::Node*>& GetPopStack() const { return m_vPopStack; }

private:
    engine::Layer* m_pPopLayer = nullptr;
    MyMaskLayer* m_pPopMask = nullptr;
    std::vector<engine::Node*> m_vPopStack;
    int m_iLastBuyGoldTab = -1;
    int m_iLastBuyGoldArg = -1;
};
