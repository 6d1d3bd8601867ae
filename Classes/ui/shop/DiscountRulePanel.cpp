/*
 * Builds a rule pop-up the first time the layer enters the scene, gives it the text of kRuleId,
 * and leaves the hiding to MainPanel when the close button is clicked.
 */
#include "ui/shop/DiscountRulePanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "sprites/Scale9Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"

DiscountRulePanel* DiscountRulePanel::create() { return engine::createObject<DiscountRulePanel>(); }

bool DiscountRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("DiscountRulePanel");
    return true;
}

void DiscountRulePanel::onEnter() {
    engine::Layer::onEnter();
    // onEnter runs again each time the layer returns to a running scene; without this test a
    // second pop-up would be stacked on the first.
    if (m_pRule != nullptr) return;
    m_pRule = RulePopup::create("规则", engine::Vec2(793.f, 515.f), true);
    m_pRule->SetOnClose(this, &DiscountRulePanel::OnClickClose);
    // The nine-slice frame of this pop-up is lower than the usual one.
    if (ScreenFrame* frame = m_pRule->GetFrame()) {
        for (engine::Node* child : frame->getChildren()) {
            // The cast lets children of other kinds keep their size and place.
            if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(child)) {
                nine->setPreferredSize(engine::Size(576.f, 372.f));
                nine->setPosition(480.f, 290.f);
            }
        }
    }
    m_pRule->AddRuleText(kRuleId, engine::Size(524.f, 352.f), engine::Vec2(485.f, 290.f));
    m_pRule->ShowFirst();
    addChild(m_pRule);
    Func::AdjustPos(this, true);
}

void DiscountRulePanel::OnClickClose(engine::Ref*) {
    // With no root panel the click does nothing.
    if (MainPanel* root = UiRoot()) root->OnHideDiscountRulePanel();
}
