#include "ui/MainPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyMaskLayer.h"

MainPanel* MainPanel::create() { return engine::createObject<MainPanel>(); }

bool MainPanel::init() {
    if (!engine::Layer::init()) return false;
    m_pPopLayer = engine::Layer::create();
    addChild(m_pPopLayer, 10);
    m_pPopMask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), SCR_W, SCR_H);
    if (m_pPopMask != nullptr) {
        m_pPopMask->setVisible(false);
        m_pPopLayer->addChild(m_pPopMask, 0);
    }
    return true;
}

void MainPanel::OnShowBuyGoldPanel(int tab, int arg) {
    m_iLastBuyGoldTab = tab;
    m_iLastBuyGoldArg = arg;
    engine::log("MainPanel::OnShowBuyGoldPanel tab %d arg %d", tab, arg);
}

void MainPanel::ShowPopBg(engine::Node* panel) {
    if (panel == nullptr || m_pPopLayer == nullptr || panel->getParent() != m_pPopLayer) return;
    if (std::find(m_vPopStack.begin(), m_vPopStack.end(), panel) == m_vPopStack.end()) m_vPopStack.push_back(panel);
    if (m_pPopMask != nullptr) {
        m_pPopMask->setVisible(true);
        m_pPopLayer->reorderChild(m_pPopMask, panel->getZOrder() - 1);
    }
}

void MainPanel::HidePopBg(engine::Node* panel) {
    auto it = std::find(m_vPopStack.begin(), m_vPopStack.end(), panel);
    if (it != m_vPopStack.end()) m_vPopStack.erase(it);
    if (m_pPopMask == nullptr) return;
    if (m_vPopStack.empty()) {
        m_pPopMask->setVisible(false);
        return;
    }
    m_pPopLayer->reorderChild(m_pPopMask, m_vPopStack.back()->getZOrder() - 1);
}
