/*
 * Shows award pictures in a popup under two tabs. The first onEnter builds the popup and the tab
 * group, each accepted tab choice empties the popup and refills it from the picture table, and a
 * close click is handed on to the main panel.
 */
#include "ui/shop/TaskAwardPanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"

namespace {
// The first index is the tab number that OnTab receives, the second the page order within that
// tab.
const char* const kPictures[2][2] = {{"pic/lianyunaward_self_1.png", "pic/lianyunaward_self_2.png"},
                                     {"pic/lianyunaward_toplist_1.png", "pic/lianyunaward_toplist_2.png"}};
}

TaskAwardPanel* TaskAwardPanel::create() { return engine::createObject<TaskAwardPanel>(); }

bool TaskAwardPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("TaskAwardPanel");
    return true;
}

void TaskAwardPanel::onEnter() {
    engine::Layer::onEnter();
    if (m_pPages == nullptr) Build();
}

void TaskAwardPanel::Build() {
    m_pPages = RulePopup::create("联运奖励", engine::Vec2(745.f, 510.f), true);
    m_pPages->SetOnClose(this, &TaskAwardPanel::OnClickClose);
    addChild(m_pPages);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("个人奖励", engine::Vec2(380.f, 450.f));
    m_pTabs->Add("排名奖励", engine::Vec2(540.f, 450.f));
    m_pTabs->SetOnSelect(this, &TaskAwardPanel::OnTab);
    addChild(m_pTabs, 5);
    m_pTabs->Select(0, false);
    // Called directly so that the first pages are filled whether or not Select reports the choice
    // to the handler.
    OnTab(0);
    Func::AdjustPos(this, false);
}

void TaskAwardPanel::OnTab(int tab) {
    if (m_pPages == nullptr || tab < 0 || tab > 1) return;
    m_pPages->ClearPages();
    for (const char* picture : kPictures[tab]) m_pPages->AddPicture(picture, engine::Vec2(480.f, 280.f));
    m_pPages->ShowFirst();
}

void TaskAwardPanel::OnClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideTaskAwardPanel();
}
