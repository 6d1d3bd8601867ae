/*
 * Draws one quest as a list cell and feeds the quest screen's detail side when that cell becomes
 * the selected one. SetData rebuilds the content from the mission element and its static row.
 * RefreshSelect then sets the bar's look and, for the selected cell, passes the mission type id to
 * QuestPanel::ShowQuestInfo. The cell borrows the mission pointer and never deletes it.
 */
#include "ui/shop/QuestListCellRenderer.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/QuestDefine.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/shop/QuestPanel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

QuestListCellRenderer* QuestListCellRenderer::create() { return engine::createObject<QuestListCellRenderer>(); }

bool QuestListCellRenderer::init() {
    if (!ICellRenderer::init()) return false;
    setName("QuestListCellRenderer");
    return true;
}

// For a target of 1000, a progress of 123.9 is shown as 123, and 1500 is shown as 1000.
std::string QuestListCellRenderer::ProgressText(double progress, int64_t target) {
    // The progress is the server's double: one that is no number reads 0
    // (it has not reached the target), and a cast never leaves the range.
    const int64_t shown = !(progress > static_cast<double>(target)) ? SafeNum::ToInt<int64_t>(progress) : target;
    std::string a;
    std::string b;
    Func::formatToE(shown, a);
    Func::formatToE(target, b);
    return a + "/" + b;
}

void QuestListCellRenderer::SetData(int /*index*/, void* item) {
    // The old bar and label go with the children, so their pointers are cleared before either
    // early return; RefreshSelect takes a null bar as an empty cell.
    removeAllChildren();
    m_pBar = nullptr;
    m_pProgress = nullptr;
    m_pMission = static_cast<CGMissionListElement*>(item);
    if (m_pMission == nullptr) return;
    StaticQuestBean* row = StaticMgr::GetQuest(static_cast<unsigned short>(m_pMission->GetMissionTypeID()));
    if (row == nullptr) return;  // the lists skip these; a record may lose its row on a data reload

    m_pBar = MyButton::create("companytask_blue_bar.png", "companytask_green_bar.png", this,
                              engine::handler(&QuestListCellRenderer::OnClickThis));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    // Without the bar picture the layout falls back to 275, the cell width QuestPanel gives its
    // quest lists. The name then sits at x -137.5 + 101 = -36.5.
    const float barW = m_pBar != nullptr ? m_pBar->getContentSize().width : 275.f;
    if (m_pBar != nullptr) menu->addChild(m_pBar);

    MyLabelTTF* name = MyLabelTTF::createL(row->Title.c_str(), FN_HEITI, 22.f, engine::Size(182.f, 48.f), 0, 0);
    name->SetColor(engine::Color3B(0, 0, 0));
    name->setPosition(-barW / 2.f + 101.f, 14.f);
    addChild(name, 2);

    const std::string text = m_pMission->GetState() == QuestState_Complete
                                 ? std::string("已完成")
                                 : ProgressText(m_pMission->GetProgress(), row->Target);
    m_pProgress = MyLabelTTF::createR(text.c_str(), FN_HEITI, 22.f, engine::Size(barW - 20.f, 20.f), 2, 1);
    m_pProgress->SetColor(engine::Color3B(0, 0, 0));
    m_pProgress->setPosition(0.f, -24.f);
    addChild(m_pProgress, 2);
}

// Cells that aren't selected only drop their highlight. The return for them keeps the detail side
// from being overwritten by a quest that wasn't chosen.
void QuestListCellRenderer::RefreshSelect(int selectedIndex) {
    if (m_pBar == nullptr || m_pMission == nullptr) return;
    const bool on = selectedIndex == m_iIndex;
    if (on) m_pBar->selected();
    else m_pBar->unselected();
    if (!on) return;
    MainPanel* root = UiRoot();
    QuestPanel* quests = root != nullptr ? root->GetquestPanel() : nullptr;
    if (quests != nullptr) quests->ShowQuestInfo(static_cast<unsigned short>(m_pMission->GetMissionTypeID()));
}

void QuestListCellRenderer::OnClickThis(engine::Ref* /*sender*/) {
    SetSelected(true);
    SoundFactory::OnBtnClick();
}
