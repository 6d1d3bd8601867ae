/*
 * Builds the depot screen on first entry and then switches it between four tabs that share one
 * page bar and one train selection. A tab change runs through OnTab to ShowTab, which drops the
 * selection, sets what is visible and binds the page bar, and then to Fresh, which fills the
 * selected tab from g_pGamePlayer. The driver tabs pass CaptainData items to two paged lists; the
 * post list also shows placeholder items that this panel creates and releases itself. Buying a
 * post and paying wages ask first through ConfirmStep, and the request goes out from the matching
 * Do method. The close button clears selection, board mode and placeholders before the main panel
 * is asked to hide the screen.
 */
#include "ui/train/CaptainGaragePanel.h"

#include <map>
#include <string>

#include "app/Globals.h"
#include "base/CalleeGuard.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/common/TabGroup.h"
#include "ui/train/CaptainCards.h"
#include "ui/train/CaptainFreeCellRenderer.h"
#include "ui/train/CaptainSetUpPanel.h"
#include "ui/train/CaptainWorkCellCreator.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = CaptainGaragePanel;
using namespace screenkit;

const engine::Size kCell(268.f, 147.f);
// The lists' centre in the design layout.
const engine::Vec2 kListCentre(482.f, 293.f);

MyPageList* MakeList(engine::Node* parent, ICellCreator* creator) {
    MyPageList* list = MyPageList::Create(2, 2, kCell, creator, true, nullptr, nullptr);
    if (list == nullptr) return nullptr;
    // Half of a 2 by 2 grid is exactly one cell, so taking one cell off the centre gives the
    // corner: 482 - 268 = 214 and 293 - 147 = 146. With other grid counts this shortcut no longer
    // centres the list.
    list->setPosition(kListCentre.x - kCell.width, kListCentre.y - kCell.height);
    parent->addChild(list, 5);
    return list;
}

MyMenu* MakeMenu(engine::Node* parent) {
    MyMenu* menu = MyMenu::create();
    // At the origin, the button positions passed to AddTo read directly as coordinates of the
    // parent.
    menu->setPosition(0.f, 0.f);
    parent->addChild(menu, 20);
    return menu;
}

// Gives null while there is no main panel; FreshWork takes null as no filter and shows drivers
// with and without a train.
CaptainSetUpPanel* Filter() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetCaptainSetUpPanel() : nullptr;
}

}  // namespace

CaptainGaragePanel* CaptainGaragePanel::create() { return engine::createObject<CaptainGaragePanel>(); }

CaptainGaragePanel::~CaptainGaragePanel() {
    // The lists go with the panel: their cells first, then the items they showed.
    if (m_pPostList != nullptr) m_pPostList->ClearCells();
    if (m_pStandbyList != nullptr) m_pStandbyList->ClearCells();
    ClearEmptyCapData();
    // Owned by the panel since init. It is still null when init stopped early, and deleting null
    // does nothing.
    delete m_pWorkCreator;
}

bool CaptainGaragePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("CaptainGaragePanel");
    // Has to exist before onEnter runs, because MakeList hands it to the post list as its cell
    // creator.
    m_pWorkCreator = new CaptainWorkCellCreator();
    return true;
}

// The panel passes itself to MakeList as the creator for the standby list, while the post list
// uses m_pWorkCreator.
ICellRenderer* CaptainGaragePanel::Create() { return CaptainFreeCellRenderer::create(); }

void CaptainGaragePanel::onEnter() {
    FlyPanel::onEnter();
    // m_pBar doubles as the mark that the children are built, so entering the scene again keeps
    // them instead of adding a second set.
    if (m_pBar != nullptr) return;
    if (engine::Node* bg = ScreenFrame::Picture("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, -2);
    }
    if (engine::Node* inner = ScreenFrame::Picture("background_1.png")) {
        inner->setPosition(480.f, 282.f);
        addChild(inner, -1);
    }
    MyMenu* menu = MakeMenu(this);
    if (MyButton* close = AddTo(menu, MyButton::CIClose(this, engine::handler(&P::OnClickClose)), 793.f, 515.f))
        close->setScale(1.2f);
    ScreenFrame::TwoLayerTitle(this, "司机仓库", engine::Vec2(478.f, 539.f), 48.f);
    m_pNote = PlaceBoxLabel(this, "注：自动发车只能在线使用，只会运输金币旅客。", engine::Vec2(305.f, 60.f),
                            engine::Size(200.f, 70.f), kText.Sized(18).Color(kBlack));
    // Shares its place at the bottom centre with the setup button of the post tab. ShowTab shows
    // this label on the two train tabs alone, so the two do not overlap.
    m_pRule = PlaceBoxLabel(this, RulePopup::RuleText(12), engine::Vec2(480.f, 60.f), engine::Size(200.f, 70.f),
                            kText.Sized(20).Color(kYellow));
    if (m_pRule != nullptr) m_pRule->SetStoke(kBlack, 1, 168);

    // Groups the buttons of the standby tab under one node, so ShowTab can switch them with a
    // single setVisible; m_pWorkNode does the same for the post tab.
    m_pFreeNode = engine::Node::create();
    addChild(m_pFreeNode, 20);
    MyMenu* freeMenu = MakeMenu(m_pFreeNode);
    AddTo(freeMenu, MyButton::CIBRect(this, engine::handler(&P::OnClickBuyCaptain), "购买司机", 24), 608.f, 69.f);
    AddTo(freeMenu, MyButton::CIBRect(this, engine::handler(&P::OnShowCapRule), "司机说明", 24), 722.f, 69.f);

    m_pWorkNode = engine::Node::create();
    addChild(m_pWorkNode, 20);
    MyMenu* workMenu = MakeMenu(m_pWorkNode);
    AddTo(workMenu, MyButton::CIARect(this, engine::handler(&P::OnBuyCapMax), "购买岗位", 24), 722.f, 69.f);
    AddTo(workMenu, MyButton::CIARect(this, engine::handler(&P::OnPayCashAll), "一键支付", 24), 600.f, 69.f);
    m_pSetUp = AddTo(workMenu,
                     MyButton::create("trainshopcard_garage_btn.png", nullptr, this, engine::handler(&P::OnClickSetUp)),
                     480.f, 58.5f);
    if (m_pSetUp != nullptr) {
        m_pSetUp->SetText("设置", FN_HEITI, 16, 0);
        m_pSetUp->SetTextColor(engine::Color3B(26, 83, 223));
        m_pSetUp->setScale(0.95f);
    }

    m_pBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 119.f));
    if (m_pBar != nullptr) {
        m_pBar->GetLabel()->SetFontSize(24.f);
        m_pBar->SetArrowHandlers(this, &P::OnPrePage, &P::OnNextPage);
    }
    addChild(m_pBar, 25);

    // Comes before the first ShowTab below, which already resets the slots and hides the nodes
    // built here.
    BuildGroupTabs();

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("待岗", engine::Vec2(255.f, 477.f));
    m_pTabs->Add("岗位", engine::Vec2(349.f, 477.f));
    m_pTabs->Add("车队", engine::Vec2(443.f, 477.f));
    m_pTabs->Add("强化", engine::Vec2(537.f, 477.f));
    m_pTabs->SetOnSelect(this, &P::OnTab);
    m_pTabs->SetOnReselect(this, &P::OnTabAgain);
    addChild(m_pTabs, 30);

    m_pStandbyList = MakeList(this, this);
    m_pPostList = MakeList(this, m_pWorkCreator);
    // Selecting first lets ShowTab find its index already selected and skip its own reselection.
    // ShowTab then sets the visibility and m_pCurrentList but loads no items; that is left to
    // Fresh.
    m_pTabs->Select(kTabFree, false);
    ShowTab(kTabFree);
    // Runs after all the children above are placed. A train picture made later by FillSlot is
    // handed to AdjustPosChild on its own.
    Func::AdjustPos(this, true);
}

// ---- showing ----------------------------------------------------------------------------------------

void CaptainGaragePanel::OnShow(bool refresh) {
    engine::CalleeGuard keep(this);
    if (refresh) Fresh();
    // A call while the panel is already shown can refresh it but does not start the flight again.
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTrainUpgradeHalfPrice();
}

void CaptainGaragePanel::OnHide() {
    // Cleared before the flight starts, because FlyOutEndHandler reads IsShow to decide whether
    // the cells may go.
    SetShow(false);
    FlyOut(1, kSideRight);
    // Undoes the hiding done by SetUseForCaptainBoard, so the next opening has its tabs back.
    if (m_pTabs != nullptr) m_pTabs->setVisible(true);
}

void CaptainGaragePanel::FlyOutEndHandler(engine::Node* node) {
    engine::CalleeGuard keep(this);
    FlyPanel::FlyOutEndHandler(node);
    // The panel was shown again before the flight ended, so its cells are still needed. Clearing
    // them here and not in OnHide also keeps the lists filled while the panel slides away.
    if (IsShow()) return;
    if (m_pStandbyList != nullptr) m_pStandbyList->ClearCells();
    if (m_pPostList != nullptr) m_pPostList->ClearCells();
}

void CaptainGaragePanel::OnTab(int index) {
    switch (index) {
        case kTabFree: OnTopCapFree(); break;
        case kTabWork: OnTopCapWork(); break;
        case kTabCombine: OnTopCombineTrain(); break;
        case kTabStrength: OnClickMitStren(); break;
        default: break;
    }
}

void CaptainGaragePanel::OnTopCapFree() {
    ShowTab(kTabFree);
    Fresh();
}

void CaptainGaragePanel::OnTopCapWork() {
    ShowTab(kTabWork);
    Fresh();
}

void CaptainGaragePanel::OnTopCombineTrain() {
    ShowTab(kTabCombine);
    Fresh();
}

void CaptainGaragePanel::OnClickMitStren() {
    ShowTab(kTabStrength);
    Fresh();
}

// Skips ShowTab on purpose of keeping state: on the two train tabs the chosen trains survive this
// tap, whereas OnTab would drop them through ResetData.
void CaptainGaragePanel::OnTabAgain(int) { Fresh(); }

void CaptainGaragePanel::UnselectAllMit() {
    if (m_pTabs != nullptr) m_pTabs->Unselect();
}

void CaptainGaragePanel::ShowTab(int index) {
    const bool drivers = index == kTabFree || index == kTabWork;
    // After a tap the toggle already matches; this branch serves calls from code that ask for a
    // tab other than the selected one.
    if (m_pTabs != nullptr && m_pTabs->GetSelected() != index) {
        UnselectAllMit();
        m_pTabs->Select(index, false);
    }
    // Must follow the selection above, since clearGroup reads the selected tab to decide whether
    // the compose slots show their placeholders.
    ResetData();
    if (m_pStandbyList != nullptr) m_pStandbyList->setVisible(index == kTabFree);
    if (m_pPostList != nullptr) m_pPostList->setVisible(index == kTabWork);
    if (m_pFreeNode != nullptr) m_pFreeNode->setVisible(index == kTabFree);
    if (m_pWorkNode != nullptr) m_pWorkNode->setVisible(index == kTabWork);
    if (m_pBar != nullptr) m_pBar->setVisible(drivers);
    if (m_pNote != nullptr) m_pNote->setVisible(drivers);
    if (m_pRule != nullptr) m_pRule->setVisible(!drivers);
    if (m_combine.node != nullptr) m_combine.node->setVisible(index == kTabCombine);
    if (m_strength.node != nullptr) m_strength.node->setVisible(index == kTabStrength);
    if (m_pCouponNode != nullptr) m_pCouponNode->setVisible(!drivers);
    // Null on the two train tabs, which makes the page arrows and RefreshListPage do nothing
    // there.
    m_pCurrentList = index == kTabFree ? m_pStandbyList : index == kTabWork ? m_pPostList : nullptr;
    if (m_pBar != nullptr) m_pBar->Bind(m_pCurrentList);
}

void CaptainGaragePanel::ResetData() { clearGroup(); }

void CaptainGaragePanel::Fresh() {
    engine::CalleeGuard keep(this);
    // No crystal notice calls FreshCrystal: the count is written on every
    // refresh, or the "车队" tab would show the count of its building.
    FreshCrystal();
    // Without tabs, or with a selection that matches none of the tests below, the refresh falls
    // through to the standby list.
    const int tab = m_pTabs != nullptr ? m_pTabs->GetSelected() : kTabFree;
    if (tab == kTabCombine) return FreshCombine();
    if (tab == kTabStrength) return FreshStrength();
    // Has to stay below the two returns above: run for the train tabs, it would erase the trains
    // just chosen for them.
    clearGroup();
    if (tab == kTabWork)
        FreshWork();
    else
        FreshFree();
    // The page label follows the list, so it is refreshed after the items have changed.
    RefreshListPage();
}

void CaptainGaragePanel::FreshFree() {
    if (g_pGamePlayer == nullptr || m_pStandbyList == nullptr) return;
    std::vector<CaptainData*> free = g_pGamePlayer->getCapWorkFree();
    m_freeItems.ShowRefs(m_pStandbyList, free, true);
}

void CaptainGaragePanel::FreshWork() {
    if (g_pGamePlayer == nullptr || m_pPostList == nullptr) return;
    // The old placeholders go once the list holds the new items.
    std::vector<CaptainData*> old;
    // The swap leaves m_vPlaceholders empty to collect the new items, while the old ones stay
    // alive in the local vector until the release at the end.
    old.swap(m_vPlaceholders);
    CaptainSetUpPanel* filter = Filter();
    // Board mode overrides the filter: drivers without a train are shown and those on a train are
    // left out, whatever the setup panel says. That is also why the setup button is hidden then.
    const bool showFree = m_bCaptainBoard || filter == nullptr || filter->IsFree();
    const bool showOnTrain = !m_bCaptainBoard && (filter == nullptr || filter->OnTheTrain());
    if (m_pSetUp != nullptr) m_pSetUp->setVisible(!m_bCaptainBoard);
    const std::vector<CaptainData*> working = g_pGamePlayer->getCapWorkVec();
    const CGPlayerInfoNotice* info = g_pGamePlayer->GetPlayerInfo();
    // The cast to unsigned short cannot yield a negative count. Without player info there are no
    // posts, and the list holds the buy item alone.
    const int posts = info != nullptr ? static_cast<unsigned short>(info->GetCapMaxNum()) : 0;
    std::vector<CaptainData*> items;
    auto placeholder = [this, &items](int flag) {
        // The reference from new belongs to m_vPlaceholders and is given back by release, here on
        // the next refresh or in ClearEmptyCapData.
        auto* p = new CaptainData(nullptr, nullptr);
        p->m_flag = flag;
        m_vPlaceholders.push_back(p);
        items.push_back(p);
    };
    // Walks the posts, not the drivers. With 5 posts and 3 drivers, indexes 0 to 2 are drivers and
    // 3 and 4 become empty posts; if the filter drops one driver, the list gets 2 + 2 items plus
    // the buy item, 5 in all. A filtered driver leaves no gap.
    for (int i = 0; i < posts; ++i) {
        if (i < static_cast<int>(working.size())) {
            CaptainData* c = working[static_cast<size_t>(i)];
            // Written on the player's own driver object, not on a copy, and also for drivers the
            // filter then leaves out.
            c->m_flag = CaptainWorkCellRenderer::kFlagDriver;
            const bool onTrain = captaincards::HasTrain(c);
            if ((!onTrain && showFree) || (onTrain && showOnTrain)) items.push_back(c);
        } else {
            placeholder(CaptainWorkCellRenderer::kFlagEmpty);
        }
    }
    // Added after the loop, so it is the last item in either mode.
    placeholder(CaptainWorkCellRenderer::kFlagBuy);
    m_workItems.ShowRefs(m_pPostList, items, !m_bCaptainBoard);
    for (CaptainData* p : old) p->release();
}

void CaptainGaragePanel::ClearEmptyCapData() {
    for (CaptainData* p : m_vPlaceholders) p->release();
    // Emptying the vector lets the destructor call this again after OnClickClose without releasing
    // an item twice.
    m_vPlaceholders.clear();
}

void CaptainGaragePanel::OnPrePage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // On the first page the list stays where it is, and the label is refreshed all the same.
    if (m_pCurrentList != nullptr && m_pCurrentList->HasPerPage()) m_pCurrentList->PrePage();
    RefreshListPage();
}

void CaptainGaragePanel::OnNextPage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pCurrentList != nullptr && m_pCurrentList->HasNextPage()) m_pCurrentList->NextPage();
    RefreshListPage();
}

void CaptainGaragePanel::RefreshListPage() {
    if (m_pBar != nullptr && m_pCurrentList != nullptr) m_pBar->Refresh();
}

// ---- driver-board mode ------------------------------------------------------------------------------

void CaptainGaragePanel::SetUseForCaptainBoard(bool on) {
    // Set before OnTab below, because FreshWork reads the flag when it picks the drivers.
    m_bCaptainBoard = on;
    // Ending the mode changes the flag alone; the tabs become visible again in OnHide.
    if (!on) return;
    if (m_pTabs == nullptr) return;
    m_pTabs->setVisible(false);
    m_pTabs->Select(kTabWork, false);
    OnTab(kTabWork);
}

bool CaptainGaragePanel::UseForCaptainBoard() {
    // Read and reset in one step, so a second call in a row returns false.
    const bool was = m_bCaptainBoard;
    m_bCaptainBoard = false;
    return was;
}

// ---- the compose and strengthen tabs ---------------------------------------------------------------

// (CaptainGaragePanel_groups.cpp)

// ---- buttons ----------------------------------------------------------------------------------------

void CaptainGaragePanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    engine::CalleeGuard keep(this);
    // The close button drops the chosen trains. PickMain and PickDeputy hide the panel without
    // coming through here, so the selection lasts while a train is being picked.
    clearGroup();
    m_bCaptainBoard = false;
    ClearEmptyCapData();
    if (MainPanel* root = UiRoot()) root->OnHideCaptainGaragePanel();
}

void CaptainGaragePanel::OnClickBuyCaptain(engine::Ref* sender) {
    // Closes the depot first, which also ends board mode and plays the close sound, and then opens
    // the shop.
    OnClickClose(sender);
    if (MainPanel* root = UiRoot()) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_CAPTAIN, 0);
}

void CaptainGaragePanel::OnShowCapRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowCaptainRulePanel();
}

void CaptainGaragePanel::OnBuyCapMax(engine::Ref*) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this,
                     Fmt("您确定花费%lld金币开通一个新司机岗位吗？", static_cast<long long>(Func::getCapAddSlotGold())),
                     &P::DoBuyCapMax);
}

void CaptainGaragePanel::DoBuyCapMax(engine::Ref*) {
    // Reached through the confirmation; the request carries no price, so the figure in the
    // question is for display.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->AddCapSlotReq();
}

int CaptainGaragePanel::CashAllPrice() {
    if (g_pGamePlayer == nullptr) return -1;
    const std::vector<CaptainData*>& working = g_pGamePlayer->getCapWorkVec();
    if (working.empty()) return -1;
    std::map<int, int> byClass;
    // A class seen for the first time starts at 0 in the map.
    for (CaptainData* c : working) ++byClass[captaincards::ClassOf(c)];
    int cost = 0;
    // Two class 1 drivers and one of class 3 cost 2 × wage(1) + 0 × wage(2) + 1 × wage(3). Drivers
    // of a class outside 1 to 3 are counted above but add nothing to the sum.
    for (int cls = 1; cls <= 3; ++cls) cost += byClass[cls] * captaincards::ClassWage(cls);
    return cost;
}

void CaptainGaragePanel::OnPayCashAll(engine::Ref*) {
    SoundFactory::OnBtnClick();
    const int cost = CashAllPrice();
    // A negative price means there is no player or no working driver. A price of 0 is valid and
    // still leads to the question.
    if (cost < 0) {
        Notice("没有上岗司机，无法使用一键支付功能！！！");
        return;
    }
    ConfirmStep::Ask(this, Fmt("你确定要支付所有在岗司机的工资吗?\n花费:%d点卷", cost), &P::DoPayCashAll);
}

void CaptainGaragePanel::DoPayCashAll(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqCapCashAll();
}

void CaptainGaragePanel::OnClickSetUp(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Opens the panel whose two choices FreshWork reads through Filter.
    if (MainPanel* root = UiRoot()) root->OnShowCaptainSetUpPanel();
}
