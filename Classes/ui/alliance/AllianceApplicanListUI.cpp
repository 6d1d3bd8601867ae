/*
 * Shows one page of join applications at a time and asks for other pages through the player
 * object. The widgets are built when the panel enters the scene; after that RefreshData passes the
 * applicants held by AllianceMgr to the page list, which gets its cards from this panel's Create.
 * The current page and the page count also stay in AllianceMgr, so the arrows and the page label
 * follow the data that last arrived there.
 */
#include "ui/alliance/AllianceApplicanListUI.h"

#include <vector>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceApplicanCellRenderer.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using A = AllianceApplicanListUI;
using namespace alliancescreens;

}  // namespace

AllianceApplicanListUI* AllianceApplicanListUI::create() { return engine::createObject<AllianceApplicanListUI>(); }

AllianceApplicanListUI::~AllianceApplicanListUI() = default;

bool AllianceApplicanListUI::init() {
    if (!FlyPanel::init()) return false;
    setName("AllianceApplicanListUI");
    return true;
}

// The page list calls this for its cards, since the panel hands itself over as the cell creator in
// onEnter.
ICellRenderer* AllianceApplicanListUI::Create() { return AllianceApplicanCellRenderer::create(); }

void AllianceApplicanListUI::onEnter() {
    FlyPanel::onEnter();
    // A node can enter the scene more than once. An existing list shows that the widgets are
    // already built, and without this test they would be added a second time.
    if (m_pList != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("入盟申请", engine::Vec2(880.f, 560.f));
    frame->SetOnClose(this, &A::OnClickClose);
    addChild(frame, 0);
    PlaceLabel(this, "注：", engine::Vec2(140.f, 470.f), kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(this, "\t参加联盟活动可以获得稀有火车整车，部件及点卷！", engine::Vec2(290.f, 460.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    m_pBar = PageBar::create(3, engine::Vec2(150.f, 260.f), engine::Vec2(810.f, 260.f), engine::Vec2(480.f, 90.f));
    m_pBar->SetArrowHandlers(this, &A::OnClickArrowLeft, &A::OnClickArrowRight);
    addChild(m_pBar, 25);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    AddTo(menu, MyButton::CIARect(this, engine::handler(&A::OnClickRefuseAll), "全部拒绝", 24), 760.f, 470.f);
    m_pList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    if (m_pList != nullptr) {
        m_pList->setPosition(212.f, 130.f);
        addChild(m_pList, 5);
    }
    Func::AdjustPos(this, true);
}

// Fills the list before it becomes visible. The panel must have entered the scene by then, because
// RefreshData returns at once while there is no list.
void AllianceApplicanListUI::OnShow() {
    RefreshData();
    SetShow(true);
}

void AllianceApplicanListUI::OnHide() { SetShow(false); }

void AllianceApplicanListUI::RefreshData() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_pList == nullptr) return;
    std::vector<void*> items;
    // Hands out pointers into the manager's vector, not copies. They hold only until that vector
    // changes, so RefreshData has to run again after every new page. The cards cast them back to
    // ApplicantItem, so the item type must stay the same in both places.
    for (AllianceMgr::ApplicantItem& item : const_cast<std::vector<AllianceMgr::ApplicantItem>&>(
             player->GetAllianceMgr()->GetAalVec()))
        items.push_back(&item);
    m_pList->SetData(items);
    RrefreshArrowBtnStatus();
}

void AllianceApplicanListUI::RrefreshArrowBtnStatus() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    AllianceMgr* mgr = player->GetAllianceMgr();
    if (m_pBar != nullptr) m_pBar->SetPages(mgr->GetAalPage(), mgr->GetAalMaxPage());
}

// This getter and the two below return null until onEnter has built the page bar.
MyLabelTTF* AllianceApplicanListUI::GetPageLabel() const { return m_pBar != nullptr ? m_pBar->GetLabel() : nullptr; }
MyButton* AllianceApplicanListUI::GetArrowLeft() const { return m_pBar != nullptr ? m_pBar->GetPre() : nullptr; }
MyButton* AllianceApplicanListUI::GetArrowRight() const { return m_pBar != nullptr ? m_pBar->GetNext() : nullptr; }

void AllianceApplicanListUI::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceApplicanListUI();
}

void AllianceApplicanListUI::OnClickArrowLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    // From page 3 this asks for page 2; on page 1 nothing is sent, so no page below 1 is
    // requested.
    if (player != nullptr && player->GetAllianceMgr()->GetAalPage() > 1)
        player->ReqAlliedApplicantList(player->GetAllianceMgr()->GetAalPage() - 1);
}

void AllianceApplicanListUI::OnClickArrowRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    // Only a request goes out. The page number shown changes when the manager's values are read
    // again in RrefreshArrowBtnStatus.
    if (player != nullptr) player->ReqAlliedApplicantList(player->GetAllianceMgr()->GetAalPage() + 1);
}

void AllianceApplicanListUI::OnClickRefuseAll(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // A notice with the one button "确定"; its close button leaves everything as it is.
    if (MyMsgBox* box = MsgBox())
        box->Ok(this, "您是否要自动拒绝全部申请？", engine::handler(&A::ConfirmedRefuseAll), "确定", nullptr, 24);
}

void AllianceApplicanListUI::ConfirmedRefuseAll(engine::Ref*) {
    // Taken before the panel is closed: closing removes it, so the lines after that use this local
    // and no members.
    GamePlayer* player = g_pGamePlayer;
    if (MainPanel* root = UiRoot()) root->OnHideAllianceApplicanListUI();
    // Switches on automatic refusal in the manager and sends no refusal per applicant from here.
    // Nothing is set if it is already on.
    if (player != nullptr && !player->GetAllianceMgr()->GetAutoRefusedApp())
        player->GetAllianceMgr()->SetAutoRefusedApp(true);
}
