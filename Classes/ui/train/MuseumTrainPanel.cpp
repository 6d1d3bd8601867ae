/*
 * Shows one hall's stands on five star tabs and works out how far the player has come in it.
 * ReFresh derives the current and the openable stand id from the player's hall entry, then fills
 * the current list with what Stands returns. The cards read both ids back from this panel, so they
 * must be set before the list gets its rows. OnShow sets the hall and star 1, while a tab click
 * changes just the star and the list.
 */
#include "ui/train/MuseumTrainPanel.h"

#include <algorithm>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/train/MuseumTrainCellRenderer.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using M = MuseumTrainPanel;

const engine::Vec2 kListPos(482.f, 296.f);
const char* const kStarCaption[M::kStars] = {"1星", "2星", "3星", "4星", "5星"};

}  // namespace

bool MuseumTrainPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("MuseumTrainPanel");
    return true;
}

ICellRenderer* MuseumTrainPanel::Create() { return MuseumTrainCellRenderer::create(); }

void MuseumTrainPanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

// Each star has its own list, but they share one page bar, which has to be bound again when the
// list changes.
void MuseumTrainPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    m_pFrame = ScreenFrame::create("火车展馆", engine::Vec2(793.f, 515.f));
    m_pFrame->SetOnClose(this, &M::OnClickClose);
    addChild(m_pFrame, 0);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    for (int i = 0; i < kStars; ++i) {
        m_aList[i] = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, true, nullptr, nullptr);
        m_aList[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_aList[i]->setPosition(kListPos);
        // The lists lie on the same spot, so they start hidden and the selected tab's list is
        // shown.
        m_aList[i]->setVisible(false);
        addChild(m_aList[i], 5);
        m_pTabs->Add(kStarCaption[i], engine::Vec2(255.f + 94.f * i, 470.f), m_aList[i]);
    }
    m_pTabs->SetOnSelect(this, &M::OnStarTab);
    addChild(m_pTabs, 10);
    m_pBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 133.f));
    addChild(m_pBar, 10);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    if (MyButton* award = MyButton::CIBRect(this, engine::handler(&M::OnClickAward), "展馆奖励", 20)) {
        award->setPosition(300.f, 110.f);
        menu->addChild(award);
    }
    if (MyButton* set = MyButton::create("trainshopcard_garage_btn.png", nullptr, this, engine::handler(&M::OnClickSet))) {
        set->SetText("设置", FN_HEITI, 16, 0);
        set->SetTextColor(engine::Color3B(26, 83, 223));
        set->setScale(0.95f);
        set->setPosition(700.f, 110.f);
        menu->addChild(set);
    }
    Func::AdjustPos(this, true);
}

void MuseumTrainPanel::OnShow(StaticMuseumClientBean* hall) {
    Build();
    // While the panel is shown another hall is ignored; it has to be hidden before it can enter a
    // different one.
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
    // Set before ReFresh at the end, because the progress, the stands and the cards are looked up
    // by this hall.
    m_pEnterType = hall;
    const char* name = hall != nullptr ? hall->Name.c_str() : "火车展馆";
    m_pFrame->SetTitle(name);
    m_iStar = 1;
    m_pTabs->Select(0, false);
    // Star, list and bar are set by hand here, in step with the first tab, as OnStarTab does for a
    // click.
    m_pCurList = m_aList[0];
    m_pBar->Bind(m_pCurList);
    ReFresh(false);
}

void MuseumTrainPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
    // The tabs don't exist if the panel is hidden before it was built.
    if (m_pTabs != nullptr) m_pTabs->Unselect();
}

// The index runs from 0 to 4 and the star from 1 to 5. List and star change together before
// ReFresh, or one star's stands would land in another star's list.
void MuseumTrainPanel::OnStarTab(int index) {
    m_pCurList = m_aList[index];
    m_pCurList->setVisible(true);
    m_iStar = index + 1;
    m_pBar->Bind(m_pCurList);
    ReFresh(false);
}

// Depends on the ids left by the last ReFresh. The rows are gathered in a new vector, so sorting
// them leaves the static table's own order alone.
std::vector<StaticMuseumTraintBean*> MuseumTrainPanel::Stands() const {
    std::vector<StaticMuseumTraintBean*> out;
    const int hallId = m_pEnterType != nullptr ? m_pEnterType->HallID : 0;
    const KeyVector<StaticMuseumTraintBean>* group = StaticMgr::GetMuseumElement(SafeNum::Narrow<int>(SafeNum::Key(hallId, 100, m_iStar)));
    if (group == nullptr) return out;
    for (StaticMuseumTraintBean* row : group->GetVec()) {
        if (row == nullptr) continue;
        if (m_bCollected) {
            // With the filter on, the list starts at the openable stand, or at the current one
            // while it still takes trains. For an openable 101003, stands 101001 and 101002 are
            // dropped. If both ids are -1, no positive id is dropped.
            const int from = m_iCanOpenMsoid >= 0 ? m_iCanOpenMsoid : m_iCurMsoid;
            if (row->SlotID < from) continue;
        }
        out.push_back(row);
    }
    std::sort(out.begin(), out.end(),
              [](const StaticMuseumTraintBean* a, const StaticMuseumTraintBean* b) { return a->SlotID < b->SlotID; });
    return out;
}

void MuseumTrainPanel::ReFresh(bool resetPage) {
    if (m_pCurList == nullptr) return;
    // Cleared first so that nothing from an earlier state of the hall survives. An openable id of
    // -1 tells the cards that no stand can be opened now.
    m_iCurMsoid = -1;
    m_iCanOpenMsoid = -1;
    const int hallId = m_pEnterType != nullptr ? m_pEnterType->HallID : 0;
    const CGMuseumListElement* element = nullptr;
    if (g_pGamePlayer != nullptr) {
        const auto& halls = g_pGamePlayer->GetMuseumElementMap();
        auto it = halls.find(hallId);
        if (it != halls.end()) element = it->second;
    }
    if (element != nullptr) {
        m_iCurMsoid = element->GetMsoid();
        const KeyVector<StaticMuseumTraintBean>* group =
            StaticMgr::GetMuseumElement(GamePlayer::MuseumGroupOf(m_iCurMsoid));
        const StaticMuseumTraintBean* row = group != nullptr ? group->Get(GamePlayer::MuseumSlotOf(m_iCurMsoid)) : nullptr;
        // A current stand missing from the table offers no next one.
        if (row != nullptr && row->Count == SafeNum::ToInt<int>(element->GetNum())) m_iCanOpenMsoid = row->Col4;
    } else {
        // No entry means the hall has not been started. The tail 1001 reads as star 1, stand 1 in
        // the digits that OpenUnits uses.
        m_iCanOpenMsoid = SafeNum::Narrow<int>(SafeNum::Key(hallId, 100000, 1001));
    }
    std::vector<void*> items;
    for (StaticMuseumTraintBean* row : Stands()) items.push_back(row);
    // A changed filter alters the number of rows, so its caller asks for page 1; the panel's own
    // calls keep the page.
    if (resetPage) m_pCurList->SetData(std::move(items));
    else m_pCurList->SetDataCurPage(std::move(items));
    m_pBar->Refresh();
}

void MuseumTrainPanel::OnClickAward(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowMuseumAwardPanel();
}

void MuseumTrainPanel::OnClickSet(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowMuseumTrainSetPanel();
}

void MuseumTrainPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideMuseumTrainPanel();
}
