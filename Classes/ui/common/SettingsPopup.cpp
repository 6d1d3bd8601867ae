/*
 * Shows a pop-up of check boxes and holds their states. Each row is a pair of buttons at one
 * point, of which Apply shows the one that fits the row's state. A tap on either button reaches
 * OnTapBox, which finds the row by the sender, flips it and reports its index. Rows are only ever
 * appended, so an index returned by AddRow stays valid.
 */
#include "ui/common/SettingsPopup.h"

#include "sprites/Sprite.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

SettingsPopup* SettingsPopup::create(const engine::Vec2& iconPos, const engine::Vec2& titlePos,
                                     const engine::Vec2& closePos, const char* title) {
    return engine::createObject<SettingsPopup>(iconPos, titlePos, closePos, title);
}

bool SettingsPopup::init(const engine::Vec2& iconPos, const engine::Vec2& titlePos, const engine::Vec2& closePos,
                         const char* title) {
    if (!engine::Node::init()) return false;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("set_up_bg.png")) addChild(bg, 0);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("set_up_icon.png")) {
        icon->setPosition(iconPos);
        addChild(icon, 1);
    }
    MyLabelTTF* label = MyLabelTTF::create(title != nullptr ? title : "", FN_HEITI, 30);
    label->setPosition(titlePos);
    addChild(label, 1);
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&SettingsPopup::OnClickClose))) {
        close->setPosition(closePos);
        m_pMenu->addChild(close);
    }
    addChild(m_pMenu, 5);
    return true;
}

// Needs the menu made by init. The new row's index is the row count less one: the first call
// returns 0, the second 1.
int SettingsPopup::AddRow(const char* text, const engine::Vec2& pos, bool on, float textDx) {
    Row row;
    row.off = MyButton::create("set_up_fuxuan_frame.png", nullptr, this, engine::handler(&SettingsPopup::OnTapBox));
    row.on = MyButton::create("set_up_fuxuan.png", nullptr, this, engine::handler(&SettingsPopup::OnTapBox));
    row.state = on;
    // Both boxes share the position and the menu; Apply below hides one of them, so only the other
    // is seen.
    for (MyButton* b : {row.off, row.on}) {
        if (b == nullptr) continue;
        b->setPosition(pos);
        m_pMenu->addChild(b);
    }
    MyLabelTTF* label = MyLabelTTF::create(text != nullptr ? text : "", FN_HEITI, 22);
    label->SetColor(engine::Color3B::black());
    label->setPosition(pos.x + textDx, pos.y);
    addChild(label, 2);
    Apply(row);
    m_vRows.push_back(row);
    return static_cast<int>(m_vRows.size()) - 1;
}

void SettingsPopup::Apply(const Row& row) {
    // Has to follow each change of state, since the pictures do not read it themselves.
    if (row.off != nullptr) row.off->setVisible(!row.state);
    if (row.on != nullptr) row.on->setVisible(row.state);
}

bool SettingsPopup::IsOn(int row) const {
    // An index outside the rows reads as off.
    return row >= 0 && row < static_cast<int>(m_vRows.size()) && m_vRows[row].state;
}

// Sets the state without calling the change handler, so a screen can load saved values without
// hearing its own changes back.
void SettingsPopup::SetOn(int row, bool on) {
    if (row < 0 || row >= static_cast<int>(m_vRows.size())) return;
    m_vRows[row].state = on;
    Apply(m_vRows[row]);
}

MyButton* SettingsPopup::GetBox(int row) const {
    if (row < 0 || row >= static_cast<int>(m_vRows.size())) return nullptr;
    // The box that fits the state, which is the visible one of the pair.
    return m_vRows[row].state ? m_vRows[row].on : m_vRows[row].off;
}

void SettingsPopup::OnTapBox(engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    for (size_t i = 0; i < m_vRows.size(); ++i) {
        Row& row = m_vRows[i];
        if (sender != row.off && sender != row.on) continue;
        // State and picture change before the handler runs, so IsOn called from it gives the new
        // value.
        row.state = !row.state;
        Apply(row);
        m_onChange(static_cast<int>(i));
        // The sender belongs to one row, and returning here leaves the rows untouched after the
        // handler, which may have added some.
        return;
    }
}

void SettingsPopup::OnClickClose(engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    m_onClose(sender);
}
