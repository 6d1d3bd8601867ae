#pragma once
// GuidePanel: the tutorial overlay.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls. It holds the overlay's own message-box stack, made on first
// use, that the screens use while the tutorial runs.
#include "ui/LeastPanel.h"
#include "zel/control/MyMsgBox.h"

class GuidePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL_FIXED(GuidePanel)
    MyMsgBox* GetMbx() {
        if (m_pMbx == nullptr) {
            m_pMbx = MyMsgBox::create(true);
            if (m_pMbx != nullptr) addChild(m_pMbx, 100);
        }
        return m_pMbx;
    }
    MyMsgBox* PeekMbx() const { return m_pMbx; }

private:
    MyMsgBox* m_pMbx = nullptr;
};
