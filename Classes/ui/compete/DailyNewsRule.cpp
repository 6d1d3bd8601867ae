/*
 * Shows two rule texts from the static table, one at a time, with arrows to switch between them.
 * Build creates the label and arrows on the first entry and puts up the first text; the arrow
 * handlers then change rulePage and the text together. The root panel decides when the panel is
 * hidden.
 */
#include "ui/compete/DailyNewsRule.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Table ids of the texts, indexed by rulePage.
const int kRules[2] = {8, 9};

}  // namespace

DailyNewsRule* DailyNewsRule::create() { return engine::createObject<DailyNewsRule>(); }

bool DailyNewsRule::init() {
    if (!FlyPanel::init()) return false;
    setName("DailyNewsRule");
    return true;
}

void DailyNewsRule::onEnter() {
    FlyPanel::onEnter();
    // The label doubles as the built mark.
    if (ruleLabel == nullptr) Build();
}

void DailyNewsRule::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("规则", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &DailyNewsRule::onClickClose);
    content->addChild(frame, -1);
    ruleLabel = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(524.f, 352.f), 0, 0);
    if (ruleLabel != nullptr) {
        ruleLabel->SetColor(engine::Color3B(0, 0, 0));
        ruleLabel->setPosition(480.f, 300.f);
        content->addChild(ruleLabel);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    PageBar::AddArrows(menu, this, engine::handler(&DailyNewsRule::OnPrePage), engine::handler(&DailyNewsRule::OnNextPage),
                       engine::Vec2(160.f, 300.f), engine::Vec2(800.f, 300.f), &m_pLeft, &m_pRight);
    // Matches the starting value 0 of rulePage.
    ShowRule(kRules[0]);
    Func::AdjustPos(content, false);
}

// An id missing from the table clears the label, so the other page's text does not stay up.
// rulePage is not changed here; callers set it first.
void DailyNewsRule::ShowRule(int id) {
    StaticActiveRulesBean* rule = StaticMgr::GetActiveRules(id);
    if (ruleLabel != nullptr) ruleLabel->SetString(rule != nullptr ? rule->Text.c_str() : "");
}

// The page is not reset, so the panel opens again on the page last read.
void DailyNewsRule::onShow() {
    if (IsShow()) return;
    SetShow(true);
    FlyIn(1, 4);
}

void DailyNewsRule::onHide() {
    SetShow(false);
    FlyOut(1, 6);
}

void DailyNewsRule::OnPrePage(engine::Ref* /*sender*/) {
    // The arrows are not hidden on the end pages here, so a tap with no page left in that
    // direction is ignored.
    if (rulePage < 1) return;
    rulePage = 0;
    ShowRule(kRules[0]);
}

void DailyNewsRule::OnNextPage(engine::Ref* /*sender*/) {
    if (rulePage > 0) return;
    rulePage = 1;
    ShowRule(kRules[1]);
}

void DailyNewsRule::onClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->onHideDailyNewsRule();
}
