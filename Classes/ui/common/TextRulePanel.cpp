/*
 * Builds one rule pop-up from the look given at construction when the panel first enters the
 * scene. A tap on its close button goes on to the MainPanel member function named in that look.
 */
#include "ui/common/TextRulePanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

bool TextRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName(m_look.name);
    return true;
}

void TextRulePanel::onEnter() {
    engine::Layer::onEnter();
    // onEnter runs on each entry into the scene; a pop-up already built is kept, as a second one
    // would be stacked on it.
    if (m_pRule != nullptr) return;
    m_pRule = RulePopup::create(m_look.title, engine::Vec2(793.f, 515.f));
    m_pRule->SetOnClose(this, &TextRulePanel::OnClickClose);
    MyLabelTTF* text = m_pRule->AddText(m_look.text, engine::Size(524.f, 320.f), engine::Vec2(485.f, 300.f));
    if (text != nullptr && m_look.fontSize > 0.f) text->SetFontSize(m_look.fontSize);
    m_pRule->ShowFirst();
    addChild(m_pRule);
    if (m_look.centred) Func::AdjustPos(this, true);
}

void TextRulePanel::OnClickClose(engine::Ref*) {
    if (m_look.clickSound) SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    // The closer is a member pointer, so it is called on the root; with either one null the tap
    // does nothing more.
    if (root != nullptr && m_look.closer != nullptr) (root->*m_look.closer)();
}
