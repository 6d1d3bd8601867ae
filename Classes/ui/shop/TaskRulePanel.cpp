/*
 * Shows one rule text in a popup that is built on the first onEnter and passes its close click to
 * the main panel.
 */
#include "ui/shop/TaskRulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"

TaskRulePanel* TaskRulePanel::create() { return engine::createObject<TaskRulePanel>(); }

bool TaskRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("TaskRulePanel");
    return true;
}

void TaskRulePanel::onEnter() {
    engine::Layer::onEnter();
    // The popup is made once; entering the scene again keeps it instead of adding a second one on
    // top.
    if (m_pRule != nullptr) return;
    m_pRule = RulePopup::create("联运规则", engine::Vec2(745.f, 500.f), true);
    m_pRule->SetOnClose(this, &TaskRulePanel::OnClickClose);
    // The text is added before ShowFirst, so there is a page to show.
    m_pRule->AddRuleText(4, engine::Size(524.f, 352.f), engine::Vec2(480.f, 290.f));
    m_pRule->ShowFirst();
    addChild(m_pRule);
    Func::AdjustPos(this, false);
}

void TaskRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideTaskRulePanel();
}
