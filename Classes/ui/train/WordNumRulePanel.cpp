/*
 * Shows two rule texts as pages of one popup. The constructor copies the texts, the first onEnter
 * builds the popup from them, and a close click goes to the UI root.
 */
#include "ui/train/WordNumRulePanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"

WordNumRulePanel::WordNumRulePanel() {
    m_sPage[0] = RulePopup::RuleText(6);
    m_sPage[1] = RulePopup::RuleText(7);
}

bool WordNumRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("WordNumRulePanel");
    return true;
}

void WordNumRulePanel::onEnter() {
    engine::Layer::onEnter();
    // The popup pointer doubles as the built flag, so entering again keeps the popup.
    if (m_pRule != nullptr) return;
    engine::Node* content = engine::Node::create();
    addChild(content);
    m_pRule = RulePopup::create("集字活动规则", engine::Vec2(793.f, 535.f));
    m_pRule->SetOnClose(this, &WordNumRulePanel::OnClickClose);
    for (const std::string& page : m_sPage) m_pRule->AddText(page, engine::Size(524.f, 320.f), engine::Vec2(480.f, 300.f));
    m_pRule->ShowFirst();
    content->addChild(m_pRule);
    Func::AdjustPos(content, false);
}

// The popup's page number less one gives the index; before the popup exists the answer is 0.
int WordNumRulePanel::GetPage() const { return m_pRule != nullptr ? m_pRule->GetPage() - 1 : 0; }

void WordNumRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideWordNumRulePanel();
}
