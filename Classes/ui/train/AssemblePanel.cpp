/*
 * Builds the workshop screen on its first entry and refills the card list from the player's depot
 * whenever Fresh runs. onEnter makes the frame, cooldown line, page bar, search box, list and
 * pop-up, and ties them together by handlers into this panel. Data goes one way: the depot's
 * entries pass the search filter, reach the list through SetData, and the page label and cooldown
 * line follow. The controls stay null until onEnter has run, so the methods that can be called
 * earlier test them first. Closing and the rule screen are handed to the root panel.
 */
#include "ui/train/AssemblePanel.h"

#include <vector>

#include "app/Globals.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainInstallData.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/train/ComposeCellRenderer.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using A = AssemblePanel;

// Shared by the list and the pop-up, so card offsets given to ShowTrainPropInfo are measured from
// the point where the list really sits. Move both through this one value.
const engine::Vec2 kListPos(482.f, 306.f);

}  // namespace

AssemblePanel* AssemblePanel::create() { return engine::createObject<AssemblePanel>(); }

bool AssemblePanel::init() {
    if (!FlyListPanel::init()) return false;
    setName("AssemblePanel");
    return true;
}

ICellRenderer* AssemblePanel::Create() { return ComposeCellRenderer::create(); }

void AssemblePanel::onEnter() {
    FlyListPanel::onEnter();
    // A node can enter a scene more than once. The page bar doubles as the mark that the children
    // exist, so a second entry does not stack another set on top of the first.
    if (m_pBar != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("组装车间", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &A::OnClickClose);
    addChild(frame, 0);
    m_pFrame = frame;
    // The workshop's inner backing sits 10 points lower than the frame's.
    for (engine::Node* child : frame->getChildren())
        if (child->getZOrder() == 1) child->setPositionY(295.f);

    m_pCooldown = MyLabelTTF::create("xxx重置", FN_HEITI, 18);
    m_pCooldown->SetColor(engine::Color3B(255, 255, 0));
    m_pCooldown->SetStoke(engine::Color3B(0, 0, 0), 2, 168);
    m_pCooldown->setPosition(480.f, 475.f);
    addChild(m_pCooldown, 5);

    m_pBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 133.f));
    if (m_pBar->GetLabel() != nullptr) m_pBar->GetLabel()->SetFontSize(24.f);
    addChild(m_pBar, 5);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&A::OncClickComposeRule), "零件补齐\n说明", 20)) {
        rule->setPosition(722.f, 69.f);
        menu->addChild(rule);
    }

    m_pSearch = SearchBox::create("请输入机车类型", 20, engine::Vec2(320.f, 69.f), engine::Vec2(508.f, 69.f),
                                  engine::Size(250.f, 30.f), 250.f);
    m_pSearch->SetOnSearch(this, &A::OnClickFind);
    addChild(m_pSearch, 10);

    // The panel passes itself as the cell creator, so the list gets its cards from Create().
    m_pList = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, true, nullptr, nullptr);
    if (m_pList != nullptr) {
        m_pList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // centred on its place
        m_pList->setPosition(kListPos);
        addChild(m_pList, 5);
        m_pBar->Bind(m_pList);
    }

    m_pProp = PropPopup::create();
    addChild(m_pProp, 20);
    m_pProp->SetListCentre(kListPos);
    // Every menu reports its touches to OnClickMenu, which is how a tap on a button also puts the
    // open pop-up away. A menu added to this screen later needs the same hook.
    for (MyMenu* m : {menu, m_pSearch->GetMenu(), frame->GetMenu(), m_pBar->GetMenu()})
        if (m != nullptr) m->SetTouchMenuSelector(this, engine::handler(&A::OnClickMenu));
    m_pBar->SetArrowHandlers(this, &A::OnPrePage, &A::OnNextPage);
    Func::AdjustPos(this, true);
}

void AssemblePanel::OnShow() {
    // The search goes off before the fly-in, so the screen does not open on a filter left from
    // earlier use.
    if (m_pSearch != nullptr) m_pSearch->Off();
    FlyShow();
}

std::string AssemblePanel::CooldownText(int64_t now, int64_t fillPartTime) {
    // The comparison is strict: with a fill time of 1000, a server time of 1000 still shows the
    // reset time and 1001 shows the cooled-down text. A fill time of 0 reads as cooled down for
    // any positive server time.
    if (now > fillPartTime) return "零件补齐时间已冷却";
    std::string when;
    Func::FmtDtDm2(fillPartTime, when);
    return when + "重置零件补齐";
}

void AssemblePanel::Fresh() {
    GamePlayer* player = g_pGamePlayer;
    // Holds borrowed pointers to the depot's own entries, in depot order. Nothing is copied here,
    // so the entries must outlive their use by the list.
    std::vector<void*> items;
    if (player != nullptr && player->GetDepotData() != nullptr) {
        for (TrainInstallData* data : player->GetDepotData()->GetTrainInstallDataVec()) {
            const StaticTrainBean* row = data != nullptr ? data->GetStb() : nullptr;
            if (row == nullptr) continue;  // a type without a row draws nothing
            if (m_pSearch != nullptr && !m_pSearch->Matches(row->Name)) continue;
            items.push_back(data);
        }
    }
    // An empty result is handed over too; without that, cards of the previous filling would stay
    // when the search matches nothing or the player has no parts.
    if (m_pList != nullptr) m_pList->SetData(items);
    // Has to follow SetData, because the number of pages depends on the new items.
    RefreshListPage();
    const CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
    // Without the player's info the line keeps its former text, which is the placeholder from
    // onEnter if no info has ever arrived.
    if (m_pCooldown != nullptr && info != nullptr)
        m_pCooldown->SetString(
            CooldownText(Func::GetServerTm(), SafeNum::ToTime(info->GetFillPartTime())).c_str());
}

void AssemblePanel::RefreshListPage() {
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AssemblePanel::OnPrePage(engine::Ref*) {
    // On the first page nothing turns, but the label is still refreshed; OnNextPage treats the
    // last page the same way.
    if (m_pList != nullptr && m_pList->HasPerPage()) m_pList->PrePage();
    RefreshListPage();
}

void AssemblePanel::OnNextPage(engine::Ref*) {
    if (m_pList != nullptr && m_pList->HasNextPage()) m_pList->NextPage();
    RefreshListPage();
}

void AssemblePanel::OnClickMenu(engine::Ref*) {
    if (m_pProp != nullptr) m_pProp->Hide();
}

void AssemblePanel::FreeCells() {
    if (m_pList != nullptr) m_pList->ClearCells();
}

void AssemblePanel::ShowTrainPropInfo(StaticTrainBean* row, float x, float y, TrainInstallData* installData) {
    // Only the presence of the install data matters here: it is reduced to a flag and the pointer
    // is not passed on.
    if (m_pProp != nullptr) m_pProp->ShowTrainPropInfo(row, x, y, installData != nullptr);
}

MyButton* AssemblePanel::GetCloseButton() const { return m_pFrame != nullptr ? m_pFrame->GetClose() : nullptr; }

void AssemblePanel::OnClickClose(engine::Ref*) {
    // The frame plays the close sound; the workshop's close clicks too.
    SoundFactory::OnBtnClick();
    // Keep this call last. The workshop is removed when closed, so its members should not be used
    // afterwards.
    if (MainPanel* root = UiRoot()) root->OnHideAssemblePanel();
}

void AssemblePanel::OncClickComposeRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAssembleRulePanel();
}

// Takes no text from the search box: Fresh asks the box itself, through Matches, which names to
// keep.
void AssemblePanel::OnClickFind() { Fresh(); }
