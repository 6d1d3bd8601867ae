/*
 * Keeps at most one of several toggles selected and shows the content node that belongs to it.
 * Each toggle is a raised and a pressed button at one point; Apply derives the visibility of
 * buttons and contents from the selected index. Taps on a raised button go through Select, which
 * updates the display before it calls the screen, while taps on the pressed one only report a
 * reselect. Nothing is selected until Select or Enter is called.
 */
#include "ui/common/TabGroup.h"

#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

TabGroup* TabGroup::create(Style style) { return engine::createObject<TabGroup>(style, nullptr, nullptr); }

TabGroup* TabGroup::createFrames(const char* offFrame, const char* onFrame) {
    return engine::createObject<TabGroup>(kFrames, offFrame, onFrame);
}

bool TabGroup::init(Style style, const char* offFrame, const char* onFrame) {
    if (!engine::Node::init()) return false;
    m_eStyle = style;
    if (offFrame != nullptr) m_sOff = offFrame;
    if (onFrame != nullptr) m_sOn = onFrame;
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    addChild(m_pMenu);
    return true;
}

MyButton* TabGroup::Make(const char* caption, bool selected, Style style) {
    const char* text = caption != nullptr ? caption : "";
    MyButton* b = nullptr;
    switch (style) {
        case kRadio1A: b = selected ? MyButton::Radio1Down(text) : MyButton::Radio1UpA(text); break;
        case kRadio1B: b = selected ? MyButton::Radio1Down(text) : MyButton::Radio1UpB(text); break;
        case kRadio2A: b = selected ? MyButton::Radio2Down(text) : MyButton::Radio2UpA(text); break;
        case kRadio2B: b = selected ? MyButton::Radio2Down(text) : MyButton::Radio2UpB(text); break;
        case kFrames: {
            const std::string& frame = selected ? m_sOn : m_sOff;
            b = MyButton::create(frame.c_str(), nullptr, nullptr, nullptr);
            if (b != nullptr && caption != nullptr) b->SetText(caption, FN_HEITI, 20, 0);
            break;
        }
    }
    // The handler is attached here for all styles; the kind of button decides whether a tap
    // selects or reselects.
    if (b != nullptr)
        b->setTarget(this, selected ? engine::handler(&TabGroup::OnTapDown) : engine::handler(&TabGroup::OnTapUp));
    return b;
}

int TabGroup::Add(const char* caption, const engine::Vec2& position, engine::Node* content) {
    return Add(caption, position, m_eStyle, content);
}

// A radio group is created without frame names, so a kFrames toggle in it would have no picture to
// use; it takes the group's radio style instead.
int TabGroup::Add(const char* caption, const engine::Vec2& position, Style style, engine::Node* content) {
    // Frames come from the group; a radio style only from the given one.
    if (style == kFrames || m_eStyle == kFrames) style = m_eStyle;
    Item item;
    item.up = Make(caption, false, style);
    item.down = Make(caption, true, style);
    item.content = content;
    for (MyButton* b : {item.up, item.down}) {
        if (b == nullptr) continue;
        b->setPosition(position);
        m_pMenu->addChild(b);
    }
    m_vItems.push_back(item);
    // Hides the new toggle's pressed button and its content at once, as its index cannot be the
    // selected one yet.
    Apply();
    return static_cast<int>(m_vItems.size()) - 1;
}

void TabGroup::Select(int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(m_vItems.size()) || index == m_iSelected) return;
    // The guard is needed because m_iNotifying is still written after the handler, which may have
    // dropped this group.
    engine::CalleeGuard keep(this);
    m_iSelected = index;
    Apply();
    if (!notify) return;
    if (m_bSound) SoundFactory::OnTab();
    // Saving the outer value lets a handler select another tab. If the handler of tab 1 selects
    // tab 2, m_iNotifying goes from -1 to 1, then 2, back to 1 and finally to -1.
    const int outer = m_iNotifying;
    m_iNotifying = index;
    m_onSelect(index);
    m_iNotifying = outer;
}

bool TabGroup::Enter(int index) {
    // The test for a negative index matters because m_iNotifying is -1 when idle, and Enter(-1)
    // would otherwise return true.
    if (index >= 0 && index == m_iNotifying) return true;
    // The handler runs inside this call and gets true from its own Enter; the false returned
    // afterwards keeps the outer call from doing the tab's step a second time.
    Select(index, true);
    return false;
}

void TabGroup::Apply() {
    for (size_t i = 0; i < m_vItems.size(); ++i) {
        const bool on = static_cast<int>(i) == m_iSelected;
        const Item& item = m_vItems[i];
        if (item.up != nullptr) item.up->setVisible(!on && item.shown);
        if (item.down != nullptr) item.down->setVisible(on && item.shown);
        // Each toggle needs a content node of its own: with a shared one, the last toggle in the
        // loop would decide its visibility.
        if (item.content != nullptr) item.content->setVisible(on);
    }
}

void TabGroup::Unselect() {
    // With -1 stored, selecting the former tab again counts as a change and goes through.
    m_iSelected = -1;
    Apply();
}

void TabGroup::SetTabShown(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(m_vItems.size())) return;
    m_vItems[index].shown = shown;
    Apply();
}

bool TabGroup::IsTabShown(int index) const {
    return index >= 0 && index < static_cast<int>(m_vItems.size()) && m_vItems[index].shown;
}

MyButton* TabGroup::GetUp(int index) const {
    return index >= 0 && index < static_cast<int>(m_vItems.size()) ? m_vItems[index].up : nullptr;
}

MyButton* TabGroup::GetDown(int index) const {
    return index >= 0 && index < static_cast<int>(m_vItems.size()) ? m_vItems[index].down : nullptr;
}

void TabGroup::OnTapUp(engine::Ref* sender) {
    for (size_t i = 0; i < m_vItems.size(); ++i)
        if (m_vItems[i].up == sender) Select(static_cast<int>(i), true);
}

// The selected toggle stays selected: nothing changes unless the screen
// asked to hear of it.
void TabGroup::OnTapDown(engine::Ref* sender) {
    for (size_t i = 0; i < m_vItems.size(); ++i)
        if (m_vItems[i].down == sender) {
            engine::CalleeGuard keep(this);
            m_onReselect(static_cast<int>(i));
            return;
        }
}
