#include "app/Main.h"

#include <algorithm>

#include "base/Log.h"
#include "util/ScreenGlobals.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"

Main* g_pMain = nullptr;

Main* Main::create() { return engine::createObject<Main>(); }

Main::Main() { g_pMain = this; }

Main::~Main() {
    if (g_pMain == this) g_pMain = nullptr;
}

bool Main::init() {
    if (!engine::Layer::init()) return false;
    // The box layer dims the screen: it is made without the no-mask flag.
    m_pMbx = new MyMsgBox();
    if (!m_pMbx->init()) {
        delete m_pMbx;
        m_pMbx = nullptr;
        return false;
    }
    m_pMbx->autorelease();
    addChild(m_pMbx, 55);

    if (m_pHud != nullptr) removeChild(m_pHud, true);
    m_pHud = HeadUpDisplay::create();
    if (m_pHud != nullptr) {
        m_pHud->setPositionY(SCR_H * 0.28125f);
        addChild(m_pHud, 60);
    }
    return true;
}

bool Main::IsMasked(engine::Node* node, const engine::Vec2* point) {
    if (m_pInfoNode != nullptr && m_pInfoNode->isVisible()) return false;
    // A mask may be destroyed (and unregister itself) while asked; iterate
    // over a copy.
    std::vector<MyMaskLayer*> masks = m_vMasks;
    for (MyMaskLayer* mask : masks) {
        if (mask->IsMaskedNode(node, point)) return true;
    }
    return false;
}

void Main::RegisterMaskLayer(MyMaskLayer* mask) {
    if (mask != nullptr) m_vMasks.push_back(mask);
}

void Main::UnRegisterMaskLayer(MyMaskLayer* mask) {
    auto it = std::find(m_vMasks.begin(), m_vMasks.end(), mask);
    if (it != m_vMasks.end()) m_vMasks.erase(it);
}

void Main::ShowHudTxt(const char* text) {
    if (m_pHud != nullptr) m_pHud->ShowInfo(text != nullptr ? text : "");
}
