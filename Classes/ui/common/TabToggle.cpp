/*
 * Drives a pair of buttons from one index and two flags, for screens that decide themselves what a
 * tap means. Both buttons call the screen's handler directly; a tap changes nothing here until
 * that handler calls Flip or SetIndex. Each setter stores its value and runs Apply, which
 * refreshes both buttons.
 */
#include "ui/common/TabToggle.h"

#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"

void TabToggle::Make(MyMenu* menu, const char* caption, const engine::Vec2& pos, engine::Ref* target,
                     engine::MenuHandler onTap, int index, Style style) {
    m_pUp = style == kRadio1B ? MyButton::Radio1UpB(caption) : MyButton::Radio1UpA(caption);
    m_pDown = MyButton::Radio1Down(caption);
    Place(menu, pos, target, onTap, index);
}

void TabToggle::MakeFrames(MyMenu* menu, const char* offFrame, const char* onFrame, const engine::Vec2& pos,
                           engine::Ref* target, engine::MenuHandler onTap, int index) {
    m_pUp = MyButton::create(offFrame, nullptr, target, onTap);
    m_pDown = MyButton::create(onFrame, nullptr, target, onTap);
    Place(menu, pos, target, onTap, index);
}

void TabToggle::Place(MyMenu* menu, const engine::Vec2& pos, engine::Ref* target, engine::MenuHandler onTap,
                      int index) {
    for (MyButton* b : {m_pUp, m_pDown}) {
        if (b == nullptr) continue;
        // Buttons from Make have no handler before this line.
        b->setTarget(target, onTap);
        b->setPosition(pos);
        if (menu != nullptr) menu->addChild(b);
    }
    // Stored as given, so it has to be 0 or 1, the two values Apply compares with.
    m_iIndex = index;
    Apply();
}

void TabToggle::SetIndex(int index) {
    // Any value but 1 becomes 0, which keeps exactly one button chosen.
    m_iIndex = index == 1 ? 1 : 0;
    Apply();
}

void TabToggle::SetVisible(bool on) {
    m_bVisible = on;
    Apply();
}

void TabToggle::SetEnabled(bool on) {
    m_bEnabled = on;
    Apply();
}

MyButton* TabToggle::Shown() const {
    if (!m_bVisible) return nullptr;
    return m_iIndex == 1 ? m_pDown : m_pUp;
}

void TabToggle::Apply() {
    if (m_pUp != nullptr) {
        m_pUp->setVisible(m_bVisible && m_iIndex == 0);
        // Enabling covers the hidden button too, so a flip keeps the lock.
        m_pUp->setEnabled(m_bEnabled);
    }
    if (m_pDown != nullptr) {
        m_pDown->setVisible(m_bVisible && m_iIndex == 1);
        m_pDown->setEnabled(m_bEnabled);
    }
}
