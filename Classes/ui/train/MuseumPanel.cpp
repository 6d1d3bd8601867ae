/*
 * Lists museum halls and achievement rooms on two tabs that share one page bar. Build makes both
 * lists once, and ReFresh fills the list of the current tab from the static tables. Each row is
 * wrapped in a TopListData with a flag, which the card reads to know what it shows. A tab change
 * stores the mode and runs ReFresh again, so rows are made for the tab being looked at.
 */
#include "ui/train/MuseumPanel.h"

#include <memory>
#include <vector>

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/train/MuseumCellRenderer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {

using M = MuseumPanel;

const engine::Vec2 kListPos(482.f, 296.f);

}  // namespace

// Runs before the item members and the base class are destroyed, so the lists are released from
// their rows while both still exist. If Build never ran, the list pointers passed here are null.
MuseumPanel::~MuseumPanel() {
    for (int mode = 0; mode < 2; ++mode) m_aItems[mode].Clear(m_aList[mode]);
}

bool MuseumPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("MuseumPanel");
    return true;
}

ICellRenderer* MuseumPanel::Create() { return MuseumCellRenderer::create(); }

void MuseumPanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

// Called from onEnter, OnShow and ReFresh, since each may come first; the flag makes the later
// calls do nothing.
void MuseumPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("火车博物馆", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &M::OnClickClose);
    addChild(frame, 0);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    const char* captions[2] = {"博物馆", "成就"};
    for (int mode = 0; mode < 2; ++mode) {
        m_aContent[mode] = engine::Node::create();
        addChild(m_aContent[mode], 5);
        // The panel passes itself as the cell creator, so the list gets its cards from Create.
        m_aList[mode] = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, false, nullptr, nullptr);
        m_aList[mode]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_aList[mode]->setPosition(kListPos);
        m_aContent[mode]->addChild(m_aList[mode]);
        MyMenu* menu = MyMenu::create();
        menu->setPosition(0.f, 0.f);
        m_aContent[mode]->addChild(menu, 5);
        if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&M::OnClickRule), "规则", 20)) {
            rule->setPosition(700.f, 110.f);
            menu->addChild(rule);
        }
        if (mode == kModeRooms) {
            if (MyButton* add = MyButton::CIBRect(this, engine::handler(&M::OnClickAddition), "属性加成", 20)) {
                add->setPosition(260.f, 110.f);
                menu->addChild(add);
            }
        }
        // The captions stand 94 apart: 255 for the halls, 349 for the rooms. The content node
        // handed over holds the tab's list and its buttons, so they belong to the tab together.
        m_pTabs->Add(captions[mode], engine::Vec2(255.f + 94.f * mode, 470.f), m_aContent[mode]);
    }
    m_pTabs->SetOnSelect(this, &M::OnTab);
    addChild(m_pTabs, 10);
    // More halls or rooms than one page holds are reached by the arrows.
    m_pBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 110.f));
    addChild(m_pBar, 10);
    Func::AdjustPos(this, true);
}

void MuseumPanel::OnShow() {
    Build();
    // A second call while shown neither flies in again nor reloads the rows; ReFresh is there for
    // that.
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
    ReFresh();
}

void MuseumPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
}

void MuseumPanel::ReFresh() {
    Build();
    // OnTab ends in ReFresh, so this selection must not call OnTab back, or the two would call
    // each other without end.
    m_pTabs->Select(m_iTabMode, false);
    std::vector<std::unique_ptr<TopListData>> items;
    // The wrapper is new on each refresh, while the row behind it stays a plain pointer into the
    // static table.
    auto add = [&items](int flag, void* row) {
        std::unique_ptr<TopListData> item(new TopListData());
        item->SetFlg(flag);
        item->SetData(row);
        items.push_back(std::move(item));
    };
    if (m_iTabMode == kModeRooms) {
        if (const KeyVector<StaticAchieveRoomBean>* rooms = StaticMgr::GetAchieveRoomKv())
            for (StaticAchieveRoomBean* row : rooms->GetVec())
                if (row != nullptr) add(TLDFLAG_ACHIEVE, row);
    } else if (const std::vector<StaticMuseumClientBean*>* halls = StaticMgr::GetMuseumClient()) {
        for (StaticMuseumClientBean* row : *halls)
            if (row != nullptr) add(TLDFLAG_MUSEUM, row);
    }
    // Runs even when a table is missing: the tab then gets an empty list instead of keeping its
    // former rows.
    m_aItems[m_iTabMode].Show(m_aList[m_iTabMode], std::move(items));
    // The bar serves both tabs, so it's bound to the list just filled before it is refreshed.
    m_pBar->Bind(m_aList[m_iTabMode]);
    m_pBar->Refresh();
}

void MuseumPanel::OnTab(int index) {
    m_iTabMode = index == 0 ? kModeHalls : kModeRooms;
    ReFresh();
}

void MuseumPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    if (m_iTabMode == kModeRooms) root->OnShowRulePanel(28);
    else root->OnShowMuseumRulePanel();
}

void MuseumPanel::OnClickAddition(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAchieveEffPanel();
}

void MuseumPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideMuseumPanel();
}
