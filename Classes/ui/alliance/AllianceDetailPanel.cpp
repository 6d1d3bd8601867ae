// AllianceDetailPanel: the frame, the tabs and their arrows, the info and
// rank tabs, the avatars of leader and deputy, and the automatic refusal
// of applications. The manage tab is in AllianceDetailPanel_manage.cpp.
#include "ui/alliance/AllianceDetailPanel.h"

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/JniTavi.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/AllianceData.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceCellRenderer.h"
#include "ui/alliance/AllianceMemberListUI.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = AllianceDetailPanel;
using namespace alliancescreens;

// Indexed by tab. onEnter adds the tabs in this order, so a position here is also the group's
// index, and kHandlers in OnTab must keep the same order.
const char* const kTabCaptions[P::kTabCount] = {"信息", "成员", "管理", "排行", "淘汰赛", "争夺赛", "商店", "捐献"};

// The notes of the list tabs (boxes of 239) end inside the inner panel's
// right edge (x 870), above the lists.
const float kNoteX = 745.f;

// Gives 0 when there is no player, so callers need no test of their own.
int OwnId() { return g_pGamePlayer != nullptr ? OwnPlayerId() : 0; }

}  // namespace

AllianceDetailPanel* AllianceDetailPanel::create() { return engine::createObject<AllianceDetailPanel>(); }

// The head callbacks and the message box hold this panel as their target; they are released here
// so that neither calls a destroyed object.
AllianceDetailPanel::~AllianceDetailPanel() {
    DropHeads();
    DropCityItems();
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

bool AllianceDetailPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AllianceDetailPanel");
    return true;
}

void AllianceDetailPanel::onEnter() {
    FlyPanel::onEnter();
    // The panel is built on the first entry only. ShowAlliedInfo and ChangeLeaderMgrName read the
    // same flag, because the labels they fill do not exist before.
    if (m_bBuilt) return;
    m_bBuilt = true;
    BuildFrame();
    BuildInfoTab();
    BuildRankTab();
    BuildManageTab();
    BuildMatchTab();
    BuildCityTab();
    BuildDonateTab();
    BuildShopTab();
    m_pMemberList = AllianceMemberListUI::create();
    if (m_pMemberList != nullptr) {
        addChild(m_pMemberList, 5);
        PlaceBoxLabel(m_pMemberList, "注：点击玩家头像可访问其车库。按本轮联盟分排序！", engine::Vec2(kNoteX, 440.f),
                      engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
        m_aNodes[kTabMembers] = m_pMemberList;
    }
    // Gives an empty node to each tab that got none from the builders above. It has to follow them
    // and the member list, and come before the tabs, which take their nodes from m_aNodes.
    for (int t = 0; t < kTabCount; ++t)
        if (m_aNodes[t] == nullptr) {
            m_aNodes[t] = engine::Node::create();
            addChild(m_aNodes[t], 5);
        }
    m_pTabs = TabGroup::create(TabGroup::kRadio2A);
    // Tabs stand 100 apart: the first at x 130, the eighth at 130 + 100 * 7 = 830.
    for (int t = 0; t < kTabCount; ++t) m_pTabs->Add(kTabCaptions[t], engine::Vec2(130.f + 100.f * t, 480.f), m_aNodes[t]);
    m_pTabs->SetOnSelect(this, &P::OnTab);
    addChild(m_pTabs, 20);
    // Two bars share one place on the screen. This one shows the server's pages and has its own
    // arrow handlers; m_pListBar is bound to a list by ShowListBar. UnSelectMit hides both, and a
    // tab then shows the one it needs.
    m_pRankBar = PageBar::create(3, engine::Vec2(110.f, 260.f), engine::Vec2(850.f, 260.f), engine::Vec2(480.f, 95.f));
    m_pRankBar->SetArrowHandlers(this, &P::OnClickArrowLeft, &P::OnClickArrowRight);
    addChild(m_pRankBar, 25);
    m_pListBar = PageBar::create(2, engine::Vec2(110.f, 260.f), engine::Vec2(850.f, 260.f), engine::Vec2(480.f, 95.f));
    addChild(m_pListBar, 25);
    Func::AdjustPos(this, true);
    // Needed for update(), which drives the automatic refusal of applications.
    scheduleUpdate();
    // Hides the two bars made above, since the info tab, selected next, has no pages.
    UnSelectMit();
    m_pTabs->Select(kTabInfo, false);
}

// BuildRankTab passes the panel itself to its MyPageList, which gets its cells through this
// method.
ICellRenderer* AllianceDetailPanel::Create() { return AllianceCellRenderer::create(); }

// ---- building -----------------------------------------------------------------------------------

void AllianceDetailPanel::BuildFrame() {
    ScreenFrame* frame = ScreenFrame::create("联盟", engine::Vec2(880.f, 560.f));
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    m_pMenu = frame->GetMenu();
    if (m_pMenu != nullptr) m_pMenu->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
}

void AllianceDetailPanel::BuildInfoTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabInfo] = node;
    const char* captions[] = {"联盟名称:", "盟主：", "副盟主：", "人数："};
    // Rows are 36 apart, at y 430, 394, 358 and 322, and the value labels below repeat these
    // heights. ChangeLeaderMgrName puts the avatars at 394 and 358 as well, so a moved row has to
    // be moved in all three places.
    for (int i = 0; i < 4; ++i)
        PlaceLabel(node, captions[i], engine::Vec2(160.f, 430.f - 36.f * i),
                   kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    // The texts of the value labels are placeholders until ShowAlliedInfo fills them.
    m_pNameLabel = PlaceLabel(node, "？？？", engine::Vec2(300.f, 430.f), kText.Sized(18).Color(kBlack));
    m_pLeaderLabel = PlaceLabel(node, "？？？", engine::Vec2(300.f, 394.f), kText.Sized(18).Color(kBlack));
    m_pDeputyLabel = PlaceLabel(node, "？？？", engine::Vec2(300.f, 358.f), kText.Sized(18).Color(kBlack));
    m_pMemberCountLabel = PlaceLabel(node, "100/100", engine::Vec2(300.f, 322.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "联盟当前排名\t\t上赛季排名\t\t历史最好排名", engine::Vec2(640.f, 430.f),
               kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pCurRankLabel =
        PlaceLabel(node, "第5900名", engine::Vec2(520.f, 394.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pWeekRankLabel =
        PlaceLabel(node, "第4987名", engine::Vec2(640.f, 394.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pBestRankLabel =
        PlaceLabel(node, "第3956名", engine::Vec2(770.f, 394.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "本轮联盟赛时间：", engine::Vec2(480.f, 358.f), kText.Sized(18).Color(kBlack));
    // The season text ("第N赛季\t" and two dates) takes two lines between
    // its caption and the inner panel's right edge (x 870).
    m_pSeasonLabel = PlaceBoxLabel(node, "8月13日零点～8月27日23点55分", engine::Vec2(712.f, 358.f),
                                   engine::Size(300.f, 40.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "个人联盟赛得分：", engine::Vec2(480.f, 322.f), kText.Sized(18).Color(kBlack));
    m_pScoreLabel = PlaceLabel(node, "999999999999", engine::Vec2(640.f, 322.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "联盟内排名：", engine::Vec2(480.f, 286.f), kText.Sized(18).Color(kBlack));
    m_pInnerRankLabel = PlaceLabel(node, "100名", engine::Vec2(640.f, 286.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "联盟介绍:", engine::Vec2(160.f, 250.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "联盟公告:", engine::Vec2(160.f, 200.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));

    MyMenu* menu = MyMenu::create();
    // Without a menu the button members stay unset, which is why ShowAlliedInfo tests each of them
    // before use.
    if (menu == nullptr) return;
    menu->setPosition(0.f, 0.f);
    node->addChild(menu, 30);
    // Starts as the button for leaving. ShowAlliedInfo turns it into the one for disbanding when
    // the player is the leader.
    m_pDissolveButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickDissolveButton), "退出联盟", 26),
                              150.f, 140.f);
    AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickTask), "联盟活动", 24), 270.f, 140.f);
    AddTo(menu, MyButton::create("guide_uip.png", "guide_down.png", this, engine::handler(&P::OnClickRule)), 370.f,
          140.f);
    if (MyButton* award = AddTo(menu,
                                MyButton::create("openstation_place_btn.png", "openstation_place_btn_down.png", this,
                                                 engine::handler(&P::OnClickAward)),
                                450.f, 140.f))
        award->SetText("奖品", FN_HAIBAO, 22, 0);
    m_pMgrButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickMgr), "内部管理", 24), 560.f, 140.f);
    AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickLog), "联盟日志", 24), 680.f, 140.f);
    // The two modify buttons stand at y 250 and 200, level with the texts that MakeTextsFor places
    // there.
    m_pModifyDescButton =
        AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickModifyDesc), "修改介绍", 24), 800.f, 250.f);
    m_pModifyAnnButton =
        AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickModifyAnn), "修改公告", 24), 800.f, 200.f);
}

void AllianceDetailPanel::BuildRankTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabRank] = node;
    PlaceBoxLabel(node, "注：联盟排名每天刷新一次，联盟积分每周重置一次！", engine::Vec2(kNoteX, 440.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    m_pRankList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    if (m_pRankList != nullptr) {
        m_pRankList->setPosition(212.f, 130.f);
        node->addChild(m_pRankList, 1);
    }
    if (MyMenu* menu = MyMenu::create()) {
        menu->setPosition(0.f, 0.f);
        node->addChild(menu, 30);
        AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickForum), "访问论坛", 24), 800.f, 100.f);
    }
}

// ---- opening and closing --------------------------------------------------------------------------

void AllianceDetailPanel::OnShow() {
    // A second call while the panel is open neither flies it in again nor repeats a request.
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
    if (m_pSearch != nullptr) m_pSearch->Off();  // the shop lists every good again; the text stays
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    // Only the first open tab that shows server data asks again.
    if (m_aNodes[kTabMatch] != nullptr && m_aNodes[kTabMatch]->isVisible()) {
        // Reopening does not pass through OnTab, so this chain repeats the requests which the
        // handlers of these four tabs send. The info, member, manage and rank tabs ask for nothing
        // here.
        player->ReqGetAllianceMatchLog();
    } else if (m_aNodes[kTabCityContest] != nullptr && m_aNodes[kTabCityContest]->isVisible()) {
        player->reqAllianceStationFightMyInfo();
    } else if (m_aNodes[kTabDonate] != nullptr && m_aNodes[kTabDonate]->isVisible()) {
        player->reqAllianceDonate();
    } else if (m_aNodes[kTabShop] != nullptr && m_aNodes[kTabShop]->isVisible()) {
        player->reqAllianceStoreGoods();
    }
}

void AllianceDetailPanel::OnHide() {
    // The flag falls before the flight out, so an OnShow that comes during the flight is not
    // turned away by IsShow.
    SetShow(false);
    FlyOut(1, kSideRight);
}

// The panel does not hide itself: it tells the root panel, and without a root the tap has no
// effect.
void AllianceDetailPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceDetailPanel();
}

// The shop tab's train-properties pop-up hides on every touch of a menu.
void AllianceDetailPanel::OnClickMenu(engine::Ref*) {
    if (m_pTrainInfoPop != nullptr) m_pTrainInfoPop->Hide();
}

// ---- tabs ------------------------------------------------------------------------------------------

AllianceDetailPanel::Tab AllianceDetailPanel::GetOpenTab() const {
    // kTabCount stands for "no tab open", be it for a missing group or a selection out of range.
    // Callers compare the result with one tab, so it matches none of them.
    const int t = m_pTabs != nullptr ? m_pTabs->GetSelected() : -1;
    return t >= 0 && t < kTabCount ? static_cast<Tab>(t) : kTabCount;
}

bool AllianceDetailPanel::IsRankTabSelected() const { return GetOpenTab() == kTabRank; }

// Returns the rank tab's button in its pressed state, not the list of alliances, which is
// m_pRankList.
MyButton* AllianceDetailPanel::getRankList() const {
    return m_pTabs != nullptr ? m_pTabs->GetDown(kTabRank) : nullptr;
}

// Each tab but the rank tab yields m_pListBar, even one that keeps this bar hidden. The getters
// for the arrows and the page label follow this choice.
PageBar* AllianceDetailPanel::GetPageBar() const { return GetOpenTab() == kTabRank ? m_pRankBar : m_pListBar; }
MyButton* AllianceDetailPanel::GetArrowLeft() const { return GetPageBar() != nullptr ? GetPageBar()->GetPre() : nullptr; }
MyButton* AllianceDetailPanel::GetArrowRight() const {
    return GetPageBar() != nullptr ? GetPageBar()->GetNext() : nullptr;
}
MyLabelTTF* AllianceDetailPanel::GetPageLabel() const {
    return GetPageBar() != nullptr ? GetPageBar()->GetLabel() : nullptr;
}

// Whatever the previous tab showed beside its node goes.
void AllianceDetailPanel::UnSelectMit() {
    if (m_pRankBar != nullptr) m_pRankBar->setVisible(false);
    if (m_pListBar != nullptr) {
        m_pListBar->setVisible(false);
        // The bar lets go of the previous tab's list, so it cannot page a list that is no longer
        // shown.
        m_pListBar->Bind(nullptr);
    }
    // With no current list RefreshData hands its items to nobody, until a tab with a list sets its
    // own.
    m_pCurrentPageList = nullptr;
    if (m_pSearch != nullptr) m_pSearch->Off();
    if (m_pTrainInfoPop != nullptr) m_pTrainInfoPop->Hide();
}

// A newly selected tab: the tab group has shown its node and played the
// tab sound (a tap on the open tab comes not here); its own handler does
// the rest.
void AllianceDetailPanel::OnTab(int index) {
    using Handler = void (P::*)(engine::Ref*);
    // Indexed by tab, in the order of kTabCaptions. A tab added in one table needs its entry at
    // the same place in the other.
    static const Handler kHandlers[kTabCount] = {
        &P::OnChangeAllianceInfo, &P::OnChangeMemberInfo, &P::OnChangeManage, &P::OnChangeTopList,
        &P::OnChangeMatch,        &P::OnChangeStationFight, &P::OnChangeShop, &P::OnChangeDonate};
    if (index >= 0 && index < kTabCount) (this->*kHandlers[index])(nullptr);
}

// Inside the group's call for the tab: what the previous tab showed beside
// its node goes, and the handler goes on. From outside, the tab is selected
// as a tap does (which comes back here) and the handler stops.
bool AllianceDetailPanel::EnterTab(Tab tab) {
    if (m_pTabs == nullptr || !m_pTabs->Enter(tab)) return false;
    // Has to run before the handler goes on: it hides both bars and clears m_pCurrentPageList,
    // which the handler may then set for its own tab.
    UnSelectMit();
    return true;
}

// Sends no request: the labels of this tab are filled by ShowAlliedInfo.
void AllianceDetailPanel::OnChangeAllianceInfo(engine::Ref*) { EnterTab(kTabInfo); }

void AllianceDetailPanel::OnChangeMemberInfo(engine::Ref*) {
    if (!EnterTab(kTabMembers)) return;
    // Only asks for the members; RefreshMemberList is what makes m_pMemberList take up its data
    // again.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliiedMemberList(-1, false);
}

void AllianceDetailPanel::OnChangeManage(engine::Ref*) { EnterTab(kTabManage); }

void AllianceDetailPanel::OnChangeTopList(engine::Ref*) {
    if (!EnterTab(kTabRank)) return;
    if (m_pRankBar != nullptr) m_pRankBar->setVisible(true);
    // Must be set before RefreshData below, which fills whichever list is current.
    m_pCurrentPageList = m_pRankList;
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedList(1);
    // Shows at once the alliances the manager already holds, without waiting for the page
    // requested above.
    RefreshData();
}

// The knock-out, city-contest and shop tabs page their own lists.
void AllianceDetailPanel::ShowListBar(MyPageList* list) {
    // Set even when there is no bar, since RefreshData depends on it and not on the bar.
    m_pCurrentPageList = list;
    if (m_pListBar == nullptr) return;
    m_pListBar->setVisible(true);
    m_pListBar->Bind(list);
}

void AllianceDetailPanel::OnChangeMatch(engine::Ref*) {
    if (!EnterTab(kTabMatch)) return;
    ShowListBar(m_pMatchList);
    // Only asks for the match log. The handler itself does not refill the list; that is the work
    // of RefreshData.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGetAllianceMatchLog();
    RefreshArrowBtnStatus();
}

void AllianceDetailPanel::OnChangeStationFight(engine::Ref*) {
    if (!EnterTab(kTabCityContest)) return;
    ShowListBar(m_pCityList);
    // Sends this tab's request. It shares the method with callers that do not know which tab is
    // open.
    checkFreshAsf();
    RefreshArrowBtnStatus();
}

void AllianceDetailPanel::OnChangeShop(engine::Ref*) {
    if (!EnterTab(kTabShop)) return;
    ShowListBar(m_pShopList);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStoreGoods();
    RefreshArrowBtnStatus();
}

void AllianceDetailPanel::OnChangeDonate(engine::Ref*) {
    if (!EnterTab(kTabDonate)) return;
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceDonate();
}

void AllianceDetailPanel::checkFreshAsf() {
    // May be called with any tab open, as it asks the server only while the city-contest tab is
    // selected.
    if (GetOpenTab() == kTabCityContest && g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightMyInfo();
}

// ---- lists and arrows ----------------------------------------------------------------------------------

void AllianceDetailPanel::RefreshData() {
    // Untyped pointers for the list's cells. The objects behind them must outlive this call, as
    // SetData receives only the pointers.
    std::vector<void*> items;
    GamePlayer* player = g_pGamePlayer;
    if (player != nullptr && m_aNodes[kTabRank] != nullptr && m_aNodes[kTabRank]->isVisible()) {
        // The manager's own pointers are passed on; nothing is copied or owned here.
        for (AllianceData* d : player->GetAllianceMgr()->GetAlVec()) items.push_back(d);
    }
    if (player != nullptr && m_pCurrentPageList == m_pMatchList && m_aNodes[kTabMatch] != nullptr &&
        m_aNodes[kTabMatch]->isVisible()) {
        AllianceMatchDataMgr* league = player->GetAllianceMatchDataMgr();
        // The rounds are kept in a member because the list gets pointers into it; a local vector
        // would leave them dangling on return. Assigning it invalidates the pointers handed over
        // before, which SetData below replaces in the same call. Without a match it becomes empty.
        m_vRounds = league != nullptr && league->GetIsHaveMatch() > 0 ? league->GetRoundeVec()
                                                                      : std::vector<AllianceMatchRound>();
        // Taken by reference, so that each address belongs to the element in m_vRounds and not to
        // a loop copy.
        for (AllianceMatchRound& r : m_vRounds) items.push_back(&r);
    }
    if (m_pCurrentPageList != nullptr) {
        m_pCurrentPageList->SetData(items);
        RefreshArrowBtnStatus();
    }
}

void AllianceDetailPanel::RefreshArrowBtnStatus() {
    const Tab open = GetOpenTab();
    // On these tabs the bar works out its state from the list bound to it. The rank tab's page
    // numbers come from the manager instead, because its list holds only the page that the server
    // sent.
    if (open == kTabMatch || open == kTabShop || open == kTabCityContest) {
        if (m_pListBar != nullptr) m_pListBar->Refresh();
        return;
    }
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_pRankBar == nullptr) return;
    AllianceMgr* mgr = player->GetAllianceMgr();
    m_pRankBar->SetPages(mgr->GetAlPage(), mgr->GetAlMaxPage());
}

// The rank tab's arrows: its pages are the server's.
void AllianceDetailPanel::OnClickArrowLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    // The target is counted from the page the manager holds; the panel keeps no page number of its
    // own. From page 3 the arrow asks for page 2.
    const int page = player->GetAllianceMgr()->GetAlPage();
    // Pages count from 1: there is nothing before the first.
    if (page > 1) player->ReqAlliedList(page - 1);
}

void AllianceDetailPanel::OnClickArrowRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    // From page 4 this asks for page 5. The last page is not tested here; RefreshArrowBtnStatus
    // passes it to the bar together with the current one.
    if (player != nullptr) player->ReqAlliedList(player->GetAllianceMgr()->GetAlPage() + 1);
}

void AllianceDetailPanel::RefreshMemberList() {
    if (m_pMemberList != nullptr) m_pMemberList->RefreshData();
}

// ---- the info half of ShowAlliedInfo --------------------------------------------------------------------------

CGAlliedInfoNotice* AllianceDetailPanel::Ain() const {
    // Null without a player, and also while the manager holds no notice, so each caller tests the
    // result.
    return g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr()->GetAin() : nullptr;
}

AllianceRules::Role AllianceDetailPanel::Role() const {
    GamePlayer* player = g_pGamePlayer;
    // Without a player the role with the fewest rights applies, which keeps the leader's and
    // deputy's controls shut.
    if (player == nullptr) return AllianceRules::kMember;
    return AllianceRules::RoleOf(player->GetAllianceMgr()->GetAin(), player->GetAllianceMgr()->GetIsLeader(), OwnId());
}

void AllianceDetailPanel::ShowAlliedInfo(CGAlliedInfoNotice* info, CGAlliedMemberInfoNotice* member) {
    // info is required, while member may be null: the score then reads "0" and the inner rank 1.
    if (info == nullptr || g_pGamePlayer == nullptr) {
        engine::log("AllianceDetailPanel : no alliance information to show");
        return;
    }
    if (!m_bBuilt) return;  // built on entering; the opener shows it again
    // The role comes from the notice held by AllianceMgr, not from the info argument, and
    // ChangeLeaderMgrName reads that one too. The manager therefore has to hold the new notice
    // before this method is called.
    const AllianceRules::Role role = Role();
    const bool manager = AllianceRules::IsManager(role);
    // 0 renews both the leader's and the deputy's head.
    ChangeLeaderMgrName(0);
    if (AllianceMatchDataMgr* match = g_pGamePlayer->GetAllianceMatchDataMgr()) match->SetMyAllianceID(info->GetAlliedID());

    SetText(m_pNameLabel, info->GetAlliedName());
    SetText(m_pMemberCountLabel, Fmt("%d/%d", U16(info->GetCurMember()), U16(info->GetMaxMember())));
    SetText(m_pCurRankLabel, Fmt("第%d名", info->GetCurRank()));
    SetText(m_pWeekRankLabel, Fmt("第%d名", info->GetWeekRank()));
    SetText(m_pBestRankLabel, AllianceRules::BestRankText(info->GetBestRank()));
    std::string season;
    AllianceMgr::GetGameTimeSection(season);
    SetText(m_pSeasonLabel, season);
    std::string score = "0";
    if (member != nullptr) Func::formatToE(SafeNum::ToInt<int64_t>(member->GetPersionContributions()), score);
    SetText(m_pScoreLabel, score);
    // The member's rank counts from 0, so a stored 4 is shown as "5名". The alliance ranks above
    // are shown as they come.
    SetText(m_pInnerRankLabel, Fmt("%d名", (member != nullptr ? U16(member->GetPersionRank()) : 0) + 1));
    if (m_pModifyDescButton != nullptr) m_pModifyDescButton->setEnabled(manager);
    if (m_pModifyAnnButton != nullptr) m_pModifyAnnButton->setEnabled(manager);

    // Inputs and labels of the two texts share the same places, so the old pair has to go before
    // the new one is made, even when the role is unchanged.
    RemoveTexts();
    MakeTextsFor(*info, manager);
    // The flag and the caption must change together: OnClickDissolveButton goes by the flag alone,
    // and the player by the caption.
    m_bDissolveIsDisband = role == AllianceRules::kLeader;
    if (m_pDissolveButton != nullptr)
        m_pDissolveButton->SetText(m_bDissolveIsDisband ? "解散联盟" : "退出联盟", FN_HAIBAO, 26, 2);
    // For the leader alone, whereas the modify buttons above follow the wider IsManager test.
    if (m_pMgrButton != nullptr) m_pMgrButton->setVisible(role == AllianceRules::kLeader);
    ShowManageHalf(*info);
}

void AllianceDetailPanel::RemoveTexts() {
    // The old role's texts go before the new role's are made.
    engine::Node* texts[] = {m_pDescInput, m_pAnnInput, m_pDescLabel, m_pAnnLabel};
    for (engine::Node* n : texts)
        if (n != nullptr) n->removeFromParentAndCleanup(true);
    // The removed nodes may be destroyed by now. Null keeps the next RemoveTexts and the modify
    // handlers from touching them.
    m_pDescInput = m_pAnnInput = nullptr;
    m_pDescLabel = m_pAnnLabel = nullptr;
}

void AllianceDetailPanel::MakeTextsFor(const CGAlliedInfoNotice& info, bool manager) {
    engine::Node* node = m_aNodes[kTabInfo];
    if (node == nullptr) return;
    // A manager gets two inputs, others get two plain labels. The pair that is not made stays null
    // after RemoveTexts, and this is how the modify handlers know that there is nothing to read.
    if (manager) {
        m_pDescInput = MakeInput(node, "", FN_HEITI, 406.f, 30, kInputName, 470.f, 250.f);
        m_pAnnInput = MakeInput(node, "", FN_HEITI, 406.f, 30, kInputName, 470.f, 200.f);
        // Starts from the current text, so that OnClickModifyDesc can tell an edit from an
        // untouched input.
        if (m_pDescInput != nullptr) m_pDescInput->setContentStr(info.GetAlliedDesc().c_str());
        if (m_pAnnInput != nullptr) m_pAnnInput->setContentStr(info.GetAlliedAnn().c_str());
        return;
    }
    m_pAnnLabel = PlaceBoxLabel(node, info.GetAlliedAnn(), engine::Vec2(470.f, 200.f), engine::Size(406.f, 40.f),
                                kText.Sized(18).Color(kYellow));
    m_pDescLabel = PlaceBoxLabel(node, info.GetAlliedDesc(), engine::Vec2(470.f, 250.f), engine::Size(406.f, 40.f),
                                 kText.Sized(18).Color(kYellow));
}

// ---- leader and deputy heads -------------------------------------------------------------------------------

void AllianceDetailPanel::DropHeads() {
    // RemoveCb needs the id under which the callback was registered, so the ids are cleared only
    // afterwards. An id of 0 means that nothing is registered.
    if (g_pPHIManager != nullptr) {
        if (m_iLeaderHeadId != 0) g_pPHIManager->RemoveCb(m_iLeaderHeadId, this);
        if (m_iDeputyHeadId != 0) g_pPHIManager->RemoveCb(m_iDeputyHeadId, this);
    }
    m_iLeaderHeadId = 0;
    m_iDeputyHeadId = 0;
}

void AllianceDetailPanel::OnPhileLeaderOk(engine::Node*, void* data) {
    // Null data leaves the avatar as it is. The id is that of the present leader, because
    // ChangeLeaderMgrName removes the callback of the former one before it stores the new id.
    if (m_pLeaderAvatar != nullptr && data != nullptr)
        m_pLeaderAvatar->DoLoad(m_iLeaderHeadId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceDetailPanel::OnPhileMgrOk(engine::Node*, void* data) {
    // The avatar is null while the alliance has no deputy.
    if (m_pDeputyAvatar != nullptr && data != nullptr)
        m_pDeputyAvatar->DoLoad(m_iDeputyHeadId, *static_cast<PHIData*>(data)->GetMui());
}

AvatarLoader* AllianceDetailPanel::NewAvatar(AvatarLoader*& slot, MyLabelTTF* alias, float x, float y) {
    // slot refers to the caller's member, which is emptied before the new loader is made, so it
    // never points to the removed one.
    if (slot != nullptr) {
        slot->removeFromParentAndCleanup(true);
        slot = nullptr;
    }
    slot = AvatarLoader::create();
    if (slot == nullptr || m_aNodes[kTabInfo] == nullptr) return slot;
    slot->Scale2(68.f, 68.f);
    slot->SetAliasLabel(alias);
    slot->setPosition(x, y);
    // Hidden at first and placed where its label stands, so the label's text is what the player
    // sees there.
    slot->setVisible(false);
    m_aNodes[kTabInfo]->addChild(slot, 10);
    return slot;
}

void AllianceDetailPanel::ChangeLeaderMgrName(int onlyDeputy) {
    CGAlliedInfoNotice* info = Ain();
    if (info == nullptr || !m_bBuilt) return;
    // A value other than 0 renews the deputy alone and leaves the leader's avatar, name and
    // callback untouched.
    if (onlyDeputy == 0) {
        // The old callback goes while its id is still known; the next line overwrites it.
        if (g_pPHIManager != nullptr && m_iLeaderHeadId != 0) g_pPHIManager->RemoveCb(m_iLeaderHeadId, this);
        m_iLeaderHeadId = info->GetLeaderCustomerID();
        NewAvatar(m_pLeaderAvatar, m_pLeaderLabel, 300.f, 394.f);
        // The name is reset before OptPhile is called. Were the order reversed, a callback that
        // comes at once could have its name wiped again.
        SetText(m_pLeaderLabel, "？？？");
        if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(m_iLeaderHeadId, this, &P::OnPhileLeaderOk);
    }
    if (g_pPHIManager != nullptr && m_iDeputyHeadId != 0) g_pPHIManager->RemoveCb(m_iDeputyHeadId, this);
    m_iDeputyHeadId = 0;
    // An id below 1 means that there is no deputy: the avatar goes and the label reads "无".
    // m_iDeputyHeadId is already 0 by then, so DropHeads has no callback to remove.
    if (info->GetMgrID() < 1) {
        if (m_pDeputyAvatar != nullptr) {
            m_pDeputyAvatar->removeFromParentAndCleanup(true);
            m_pDeputyAvatar = nullptr;
        }
        SetText(m_pDeputyLabel, "无");
        return;
    }
    m_iDeputyHeadId = info->GetMgrID();
    NewAvatar(m_pDeputyAvatar, m_pDeputyLabel, 300.f, 358.f);
    SetText(m_pDeputyLabel, "？？？");
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(m_iDeputyHeadId, this, &P::OnPhileMgrOk);
}

// ---- info tab buttons -------------------------------------------------------------------------------------------

void AllianceDetailPanel::OnClickDissolveButton(engine::Ref* sender) {
    // Follows the role found by the last ShowAlliedInfo, not the role at the time of the tap.
    if (m_bDissolveIsDisband) OnClickDisband(sender);
    else OnClickExit(sender);
}

void AllianceDetailPanel::OnClickDisband(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CGAlliedInfoNotice* info = Ain();
    if (info == nullptr) return;
    // The limit is inclusive: with 10 members the question is asked, with 11 only the notice
    // appears.
    if (U16(info->GetCurMember()) <= 10) {
        ConfirmStep::Ask(this, "您真的要无情的解散吗？您的联盟成员将无家可归。", &P::ConfirmedDisband0);
    } else {
        Notice("联盟成员在10人以下才能解散！");
    }
}

// Disbanding takes one step more than leaving: the answer to the question comes here, and
// ConfirmedDisband is handed on to ConfirmStep::Guarded instead of being called directly.
void AllianceDetailPanel::ConfirmedDisband0(engine::Ref*) { ConfirmStep::Guarded(this, &P::ConfirmedDisband); }

void AllianceDetailPanel::ConfirmedDisband(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedDisband();
}

void AllianceDetailPanel::OnClickExit(engine::Ref*) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, "您确定要退出联盟吗？", &P::ConfirmedExit);
}

void AllianceDetailPanel::ConfirmedExit(engine::Ref*) {
    // Leaving is sent as the removal of a member, with the player's own id.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedRemoveMember(OwnId());
}

void AllianceDetailPanel::OnClickTask(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceTaskInfo();
}

void AllianceDetailPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceRulePanel();
}

void AllianceDetailPanel::OnClickAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceReawardPanel();
}

void AllianceDetailPanel::OnClickMgr(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceMgrPanel();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGetAllianceAward();
}

void AllianceDetailPanel::OnClickLog(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceLogPanel();
}

void AllianceDetailPanel::OnClickModifyDesc(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CGAlliedInfoNotice* info = Ain();
    // The input exists only for a manager, so for other roles the tap ends here.
    if (info == nullptr || m_pDescInput == nullptr || g_pGamePlayer == nullptr) return;
    std::string text;
    m_pDescInput->GetContentStr(text);
    // Compared with the text in the notice: an unchanged one costs no request and brings the hint
    // instead. The notice itself is not altered here.
    if (text != info->GetAlliedDesc()) g_pGamePlayer->ReqAlliedUpdateDesc(text);
    else Notice("没有任何修改，请点击输入框重新输入。");
}

void AllianceDetailPanel::OnClickModifyAnn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CGAlliedInfoNotice* info = Ain();
    if (info == nullptr || m_pAnnInput == nullptr || g_pGamePlayer == nullptr) return;
    std::string text;
    m_pAnnInput->GetContentStr(text);
    // Same rule as for the description: only a text that differs from the notice is sent.
    if (text != info->GetAlliedAnn()) g_pGamePlayer->ReqAlliedUpdateAnn(text);
    else Notice("没有任何修改，请点击输入框重新输入。");
}

void AllianceDetailPanel::OnClickForum(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Without a preloader the forum's address is opened directly through JniTavi.
    if (g_pPreloader != nullptr) g_pPreloader->OpenLunTan();
    else JniTavi_OpenUrl(Preloader::GetForumUrl().c_str(), 0);
}

// ---- the automatic refusal ------------------------------------------------------------------------------------

void AllianceDetailPanel::update(float) {
    GamePlayer* player = g_pGamePlayer;
    // Runs on each frame, so it leaves at once unless the automatic refusal is switched on.
    if (player == nullptr || !player->GetAllianceMgr()->GetAutoRefusedApp()) return;
    const int64_t now = player->GetSvrTm();
    // The limit itself still counts as too early: after a round at server time 10000 the next
    // comes at 13001 or later.
    if (now <= m_iNextAutoRefuseTime) return;
    // Set before the branch, so that a request is not repeated on the following frames while its
    // answer is on the way.
    m_iNextAutoRefuseTime = now + 3000;
    CGAlliedInfoNotice* info = player->GetAllianceMgr()->GetAin();
    if (info != nullptr && U16(info->GetApplicantNum()) > 0) {
        player->ReqRefusedApplicant(0);
    } else {
        // With no applicant left, or no notice, the refusal switches itself off and the button is
        // redrawn to match. Applications that come later wait until it is switched on again.
        player->GetAllianceMgr()->SetAutoRefusedApp(false);
        RefreshAutoRefusedBtn();
    }
}
