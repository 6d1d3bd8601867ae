/*
 * Shows one server page of alliances at a time and turns clicks into requests or panel changes.
 * The controls are built on the first onEnter; after that RefreshData copies the page held by
 * AllianceMgr into the list and the page bar. The arrows and the search only send requests through
 * the player, so the view changes when RefreshData is next called. The panel is its own cell
 * creator, which is why it passes itself to the page list.
 */
#include "ui/alliance/AllianceListUI.h"

#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/AllianceData.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceCellRenderer.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using L = AllianceListUI;
using namespace alliancescreens;

// Null when there is no player. A non-null result therefore proves that g_pGamePlayer is set, and
// the arrow handlers rely on this when they use it without a test of their own.
AllianceMgr* Mgr() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr() : nullptr; }

}  // namespace

AllianceListUI* AllianceListUI::create() { return engine::createObject<AllianceListUI>(); }

AllianceListUI::~AllianceListUI() = default;

bool AllianceListUI::init() {
    if (!FlyListPanel::init()) return false;
    setName("AllianceListUI");
    return true;
}

// Called through ICellCreator by the page list, which receives this panel as its creator in
// onEnter.
ICellRenderer* AllianceListUI::Create() { return AllianceCellRenderer::create(); }

void AllianceListUI::onEnter() {
    FlyListPanel::onEnter();
    // The node can enter the scene more than once, and the list pointer serves as the mark that
    // the controls exist. Without the test, each entry would add a second set of them.
    if (m_pList != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("联盟", engine::Vec2(880.f, 560.f));
    frame->SetOnClose(this, &L::OnClickClose);
    addChild(frame, 0);
    PlaceLabel(this, "注：", engine::Vec2(140.f, 470.f), kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(this, "\t参加联盟活动可以获得稀有火车整车，部件及点卷！", engine::Vec2(290.f, 460.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, "查找联盟", engine::Vec2(480.f, 470.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pNameInput = MakeInput(this, "", "Arial", 280.f, 10, kInputName, 680.f, 470.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    if (MyButton* find = AddTo(menu, MyButton::create("sold_up.png", "sold_down.png", this,
                                                       engine::handler(&L::OnClickFindAlliance)),
                               860.f, 470.f))
        find->SetText("查找", FN_HAIBAO, 26, 2);
    m_pCreateButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&L::OnClickCreate), "创建联盟", 24), 300.f,
                            90.f);
    m_pRewardButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&L::OnClickReward), "联盟奖励", 24), 660.f,
                            90.f);
    m_pBar = PageBar::create(3, engine::Vec2(150.f, 260.f), engine::Vec2(810.f, 260.f), engine::Vec2(480.f, 90.f));
    m_pBar->SetArrowHandlers(this, &L::OnClickArrowLeft, &L::OnClickArrowRight);
    addChild(m_pBar, 25);
    // Three rows of two cards, six to a page. The grid is 536 wide, so x = 212 centres it on 480.
    m_pList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    if (m_pList != nullptr) {
        m_pList->setPosition(212.f, 130.f);
        addChild(m_pList, 5);
    }
    Func::AdjustPos(this, true);
}

void AllianceListUI::OnShow() {
    if (m_pNameInput != nullptr) m_pNameInput->Reset();
    FlyShow();
}

MyLabelTTF* AllianceListUI::GetPageLabel() const { return m_pBar != nullptr ? m_pBar->GetLabel() : nullptr; }
MyButton* AllianceListUI::GetArrowLeft() const { return m_pBar != nullptr ? m_pBar->GetPre() : nullptr; }
MyButton* AllianceListUI::GetArrowRight() const { return m_pBar != nullptr ? m_pBar->GetNext() : nullptr; }

// Does nothing until onEnter has built the list. The entries still belong to the manager; the list
// gets only their pointers, so it must be refreshed when the manager replaces them.
void AllianceListUI::RefreshData() {
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr || m_pList == nullptr) return;
    std::vector<void*> items;
    for (AllianceData* d : mgr->GetAlVec()) items.push_back(d);
    m_pList->SetData(items);
    RrefreshArrowBtnStatus();
}

void AllianceListUI::RrefreshArrowBtnStatus() {
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    // The numbers are the server's pages as held by the manager, not the pages of m_pList, which
    // holds just the current one.
    if (m_pBar != nullptr) m_pBar->SetPages(mgr->GetAlPage(), mgr->GetAlMaxPage());
}

void AllianceListUI::OnClickClose(engine::Ref*) {
    SoundFactory::OnBtnClick();  // with the frame's close sound
    if (MainPanel* root = UiRoot()) root->OnHideAllianceListUI();
}

void AllianceListUI::OnClickFindAlliance(engine::Ref*) {
    SoundFactory::OnBtnClick();
    const std::string text = TextOf(m_pNameInput);
    // The length is in bytes, not characters: a single ASCII letter is refused here and no request
    // is sent.
    if (text.size() < 2) {
        Notice("您输入的联盟名称错误！");
        return;
    }
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedFind(text);
}

void AllianceListUI::OnClickCreate(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // The panel may be removed once it is hidden, so the root is kept in a local and no member is
    // touched after this call.
    root->OnHideAllianceListUI();
    root->OnShowAllianceCreatePanel();
}

void AllianceListUI::OnClickReward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceReawardPanel();
}

void AllianceListUI::OnClickArrowLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    AllianceMgr* mgr = Mgr();
    // Stops at page 1; from page 3 it asks for page 2. The page number itself is left to the
    // manager and does not change here.
    if (mgr != nullptr && mgr->GetAlPage() > 1) g_pGamePlayer->ReqAlliedList(mgr->GetAlPage() - 1);
}

void AllianceListUI::OnClickArrowRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    AllianceMgr* mgr = Mgr();
    if (mgr != nullptr) g_pGamePlayer->ReqAlliedList(mgr->GetAlPage() + 1);
}
