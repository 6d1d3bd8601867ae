/*
 * Shows one batch of received awards as a paged list titled with the batch's source. RefreshList
 * takes the source name and the element pointers from the player's award data and hands them to
 * the page list, which gets its cells from Create. The arrows run through this panel, so that
 * sound, paging and the page label stay in step. Build runs once, from whichever of onEnter and
 * RefreshList comes first.
 */
#include "ui/shop/AwardTipsListUI.h"

#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/AwardTipsCellRenderer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {
const engine::Vec2 kListCentre(480.f, 300.f);
}

AwardTipsListUI* AwardTipsListUI::create() { return engine::createObject<AwardTipsListUI>(); }

AwardTipsListUI::~AwardTipsListUI() = default;

bool AwardTipsListUI::init() {
    if (!FlyPanel::init()) return false;
    setName("AwardTipsListUI");
    return true;
}

void AwardTipsListUI::onEnter() {
    FlyPanel::onEnter();
    // The title serves as the built flag; RefreshList tests the same member.
    if (m_pTitle == nullptr) Build();
}

void AwardTipsListUI::Build() {
    if (engine::Sprite* bg = ScreenFrame::Picture("pic/reward_ui.png")) {
        bg->setPosition(480.f, 320.f);
        addChild(bg, -1);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    m_pClose = MyButton::CIClose(this, engine::handler(&AwardTipsListUI::OnClickClose));
    if (m_pClose != nullptr) {
        m_pClose->setScale(1.2f);
        m_pClose->setPosition(735.f, 520.f);
        menu->addChild(m_pClose);
    }
    // A starting text, replaced by the first RefreshList.
    m_pTitle = MyLabelTTF::create("免费点卷奖品", FN_HAIBAO, 30);
    m_pTitle->SetColor(engine::Color3B(255, 255, 0));
    m_pTitle->SetStoke(engine::Color3B(0, 0, 0), 1, 200);
    m_pTitle->EnableShadow(engine::Size(3.8f, -2.1f), 1.f, 2.f, true);
    m_pTitle->setPosition(480.f, 490.f);
    addChild(m_pTitle, 5);

    // The bar comes before the list because the list's Create takes the bar's arrow buttons. Only
    // then can the bar be bound to the list.
    m_pBar = PageBar::create(2, engine::Vec2(230.f, kListCentre.y), engine::Vec2(730.f, kListCentre.y),
                             engine::Vec2(480.f, 170.f));
    addChild(m_pBar, 5);
    if (m_pBar->GetPre() != nullptr) m_pBar->GetPre()->setScale(0.5f);
    if (m_pBar->GetNext() != nullptr) m_pBar->GetNext()->setScale(0.5f);
    // Four rows of 422 by 47 make an area 188 high, centred on kListCentre by the middle anchor.
    m_pList = MyPageList::Create(4, 1, engine::Size(422.f, 47.f), this, true, m_pBar->GetPre(), m_pBar->GetNext());
    m_pList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pList->setPosition(kListCentre);
    addChild(m_pList, 4);
    m_pBar->Bind(m_pList);
    m_pBar->SetArrowHandlers(this, &AwardTipsListUI::OnPrePage, &AwardTipsListUI::OnNextPage);
    Func::AdjustPos(this, false);
}

void AwardTipsListUI::OnShow() {
    // Runs before the visibility test, so a list that is already open also takes the current
    // batch.
    RefreshList();
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
}

void AwardTipsListUI::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AwardTipsListUI::OnShowBack() {
    SetShow(true);
    FlyIn(1, kSideRight);
}

void AwardTipsListUI::OnHideBack() {
    SetShow(false);
    FlyOut(1, kSideLeft);
}

void AwardTipsListUI::RefreshList() {
    if (m_pTitle == nullptr) Build();
    // Emptied first, so without award data the title is just "奖品" and the list has no rows.
    m_sSource.clear();
    // The list handles untyped pointers; AwardTipsCellRenderer::SetData casts them back to the
    // element type. They are borrowed, so the award data must keep the elements while they are
    // shown.
    std::vector<void*> items;
    AwardData* award = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAwardData() : nullptr;
    if (award != nullptr) {
        award->GetSource(m_sSource);
        for (CGAwardGettedListElement* e : award->GetAgleVec()) items.push_back(e);
    }
    // Taken before the vector is moved into the list, after which its size can't be relied on.
    m_iLines = static_cast<int>(items.size());
    m_pTitle->SetString((m_sSource + "奖品").c_str());
    m_pList->SetData(std::move(items));
    RefreshListPage();
}

void AwardTipsListUI::RefreshListPage() {
    // The bar is null until Build has run.
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AwardTipsListUI::OnPrePage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Stops at the first page. The label is refreshed either way, which is harmless when no page
    // was turned.
    if (m_pList != nullptr && m_pList->HasPerPage()) m_pList->PrePage();
    RefreshListPage();
}

void AwardTipsListUI::OnNextPage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pList != nullptr && m_pList->HasNextPage()) m_pList->NextPage();
    RefreshListPage();
}

void AwardTipsListUI::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    MainPanel* root = UiRoot();
    // The root panel is asked to close the list; OnHide isn't called from here.
    if (root != nullptr) root->HideAwardListUi();
}

ICellRenderer* AwardTipsListUI::Create() { return AwardTipsCellRenderer::create(); }
