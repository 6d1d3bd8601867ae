/*
 * Shows the honour shop's goods as a paged grid of cards, with arrows, a page figure and the
 * player's points and team grade above. RefreshData gathers the static shop rows, hands them to
 * the list, whose cards come from Create, and copies the two figures from the fight-team model
 * into labels. The list holds the current page and the page label is just a copy, so RrefreshPage
 * has to follow whatever refills the list or turns it. The property pop-ups belong to the host
 * windows, which are reached through the main panel.
 */
#include "ui/compete/FightGroupShopListUI.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupShopCellReneerer.h"
#include "ui/compete/FightGroupTopListPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Two columns of 268 and two rows of 147 make a grid of 536 by 294, so Build puts its corner at
// (-268, -147) to centre it on the layer's origin. The arrows and labels have fixed places and do
// not follow a change of these sizes.
const int kRows = 2;
const int kColumns = 2;
const float kCellW = 268.f;
const float kCellH = 147.f;

}  // namespace

FightGroupShopListUI* FightGroupShopListUI::create() { return engine::createObject<FightGroupShopListUI>(); }

bool FightGroupShopListUI::init() {
    if (!engine::Layer::init()) return false;
    setName("FightGroupShopListUI");
    return true;
}

ICellRenderer* FightGroupShopListUI::Create() { return FightGroupShopCellReneerer::create(); }

// The children survive leaving and entering again; m_pList doubles as the mark that Build has run.
void FightGroupShopListUI::onEnter() {
    engine::Layer::onEnter();
    if (m_pList == nullptr) Build();
}

void FightGroupShopListUI::Build() {
    // Laid out around the layer's origin: the list's centre.
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    addChild(m_pMenu, 5);
    m_pMenu->SetTouchMenuSelector(this, engine::handler(&FightGroupShopListUI::OnClickMenu));
    // The arrows come before the list: AddArrows fills m_pLeft and m_pRight, and the list takes
    // both pointers when it is created.
    PageBar::AddArrows(m_pMenu, this, engine::handler(&FightGroupShopListUI::OnClickLeftArrow),
                       engine::handler(&FightGroupShopListUI::OnClickRightAraow), engine::Vec2(-310.f, 0.f),
                       engine::Vec2(310.f, 0.f), &m_pLeft, &m_pRight);
    m_pList = MyPageList::Create(kRows, kColumns, engine::Size(kCellW, kCellH), this, true, m_pLeft, m_pRight);
    m_pList->setPosition(-kColumns * kCellW / 2.f, -kRows * kCellH / 2.f);
    addChild(m_pList, 1);

    pageLabel = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    pageLabel->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    pageLabel->setPosition(0.f, -172.f);
    addChild(pageLabel, 2);
    myScoreLabel = PlaceLabel(this, "我的积分:0", engine::Vec2(-180.f, 170.f), kText.Sized(18));
    PlaceLabel(this, "战队等级:", engine::Vec2(120.f, 170.f), kText.Sized(18));
    gradeLabel = PlaceLabel(this, "无", engine::Vec2(190.f, 170.f), kText.Sized(18));
    setVisible(true);
}

// Can be called before the layer was ever entered, so it builds the children itself if needed.
// With no shop table the list is given an empty set.
void FightGroupShopListUI::RefreshData(bool keepPage) {
    if (m_pList == nullptr) Build();
    std::vector<void*> items;
    if (const KeyVector<StaticFightGroupShopBean>* shop = StaticMgr::GetFightGroupShopKV())
        for (StaticFightGroupShopBean* row : shop->GetVec())
            if (row != nullptr) items.push_back(row);
    if (keepPage) m_pList->SetDataCurPage(std::move(items));
    else m_pList->SetData(std::move(items));
    FightGroupMgr* mgr = g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr;
    // Without a team notice both labels keep their last text, at first 0 points and "无". The
    // points come from the player's own score, the grade from the team's score; both are read as
    // unsigned 16-bit numbers, 0 to 65535.
    if (CGFightGroupInfoNotice* info = mgr != nullptr ? mgr->getFightGroupInfoNotice() : nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "我的积分：%d", static_cast<unsigned short>(info->GetMyScore()));
        myScoreLabel->SetString(text);
        Func::getFightGroupLvNameAndColor(gradeLabel, static_cast<unsigned short>(info->GetFgScore()), "%s");
    }
    RrefreshPage();
}

void FightGroupShopListUI::RrefreshPage() {
    if (m_pList == nullptr || pageLabel == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", m_pList->GetCurPage(), m_pList->GetTotalPage());
    pageLabel->SetString(text);
}

void FightGroupShopListUI::OnClickLeftArrow(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (m_pList != nullptr) m_pList->PrePage();
    RrefreshPage();
}

void FightGroupShopListUI::OnClickRightAraow(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (m_pList != nullptr) m_pList->NextPage();
    RrefreshPage();
}

// The shop does not know which window hosts it, so both are told to hide.
void FightGroupShopListUI::OnClickMenu(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    if (FightGroupPanel* team = root->getFightGroupPanel()) team->HideTrainPropInfo();
    if (FightGroupTopListPanel* ranking = root->getFightGroupTopListPanel()) ranking->HideTrainPropInfo();
}

// The team's window is preferred: the ranking window gets the pop-up only when no team window
// exists.
void FightGroupShopListUI::ShowTrainPropInfo(StaticTrainBean* train, float x, float y) {
    MainPanel* root = UiRoot();
    if (root == nullptr || train == nullptr) return;
    if (FightGroupPanel* team = root->getFightGroupPanel()) team->ShowTrainPropInfo(train, x, y, false);
    else if (FightGroupTopListPanel* ranking = root->getFightGroupTopListPanel())
        ranking->ShowTrainPropInfo(train, x, y, false);
}
