/*
 * Shows the lucky pack rules in a RulePopup built the first time the panel enters the scene, and
 * leaves closing to the main panel, which OnClickClose asks to hide it.
 */
#include "ui/shop/LotteryRulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"

LotteryRulePanel* LotteryRulePanel::create() { return engine::createObject<LotteryRulePanel>(); }

bool LotteryRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("LotteryRulePanel");
    return true;
}

void LotteryRulePanel::onEnter() {
    engine::Layer::onEnter();
    // A later entry keeps the popup already made instead of adding a second one over it.
    if (m_pRule != nullptr) return;
    m_pRule = RulePopup::create("幸运礼包规则", engine::Vec2(793.f, 515.f), false, engine::Vec2(181.f, 280.5f),
                                engine::Vec2(780.f, 280.5f));
    m_pRule->SetOnClose(this, &LotteryRulePanel::OnClickClose);
    m_pRule->AddRuleText(kRuleFirst, engine::Size(524.f, 352.f), engine::Vec2(485.f, 290.f));
    // Shares its size and place with the first text, so the two would overlap if shown together;
    // ShowFirst picks the opening one.
    m_pRule->AddRuleText(kRuleSecond, engine::Size(524.f, 352.f), engine::Vec2(485.f, 290.f));
    m_pRule->ShowFirst();
    addChild(m_pRule);
    Func::AdjustPos(this, false);
}

void LotteryRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideLotteryRulePanel();
}
