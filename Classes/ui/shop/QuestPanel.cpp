/*
 * Runs the two-tab quest screen: quest lists on one side, description, awards and action buttons
 * on the other. The tab handlers choose the current list through SelectTab and then call Fresh,
 * which loads the player's quests into it and selects a cell; a selected cell reports back through
 * ShowQuestInfo, which fills the detail side. m_pCurrentList decides which selected id is read or
 * written and which list the arrows turn. The award elements are owned by three vectors while the
 * page lists hold plain pointers to them, so a list must be emptied before its vector is cleared.
 */
#include "ui/shop/QuestPanel.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/QuestListCellRenderer.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char kBossText[] =
    "点击“挑战”按钮会跳转“运行图”界面，点击Boss头像下方的“挑战”按钮开始战斗\n"
    "完成任务中的挑战标准即可战胜Boss解放这个地区。";
const engine::Vec2 kQuestList(250.f, 300.f);
const engine::Color3B kBlack(0, 0, 0);

const LabelLook kLabelLook = LabelLook().Color(kBlack).Z(3);

// Undoes the sign of a 16-bit id, so -1 reads 65535. Ids must be compared in this form, because
// ShowQuestInfo gets them already widened.
int Id16(short v) { return static_cast<unsigned short>(v); }

// Null entries are skipped and the first match wins; null means the player's list doesn't hold the
// quest.
CGMissionListElement* FindQuest(const std::vector<CGMissionListElement*>& quests, int id) {
    for (CGMissionListElement* q : quests)
        if (q != nullptr && Id16(q->GetMissionTypeID()) == id) return q;
    return nullptr;
}

}  // namespace

QuestPanel* QuestPanel::create() { return engine::createObject<QuestPanel>(); }

QuestPanel::~QuestPanel() {
    // The elements were made with new in GetQuestAgleVecByAgid and have no other owner.
    ClearAgleVec(m_vDailyAward);
    ClearAgleVec(m_vNormalAward);
    ClearAgleVec(m_vRoundAward);
}

bool QuestPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("QuestPanel");
    return true;
}

void QuestPanel::onEnter() {
    FlyPanel::onEnter();
    // m_pDescription doubles as the mark that Build has run. OnShow makes the same test, so either
    // may come first, and Fresh and ShowQuestInfo do nothing until then.
    if (m_pDescription == nullptr) Build();
}

void QuestPanel::Build() {
    for (const char* pic : {"pic/bigbackground.png", "pic/quest_background.png"}) {
        if (engine::Sprite* bg = MyDownLoader::Shared()->CreateMdlSprite(pic)) {
            bg->setPosition(480.f, 320.f);
            addChild(bg, -1);
        }
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&QuestPanel::OnClickClose))) {
        close->setScale(1.2f);
        close->setPosition(890.f, 580.f);
        menu->addChild(close);
    }

    PlaceLabel(this, "注：", engine::Vec2(110.f, 540.f), kLabelLook.Sized(18).Font(FN_HAIBAO));
    ScreenFrame::TwoLayerTitle(this, "公司任务", engine::Vec2(478.f, 565.f), 48.f);
    MyLabelTTF* note = MyLabelTTF::createL("\t每日任务需公司达到10级且到次日，方可领取！", FN_HEITI, 18.f,
                                           engine::Size(239.f, 70.f), 0, 0);
    note->SetColor(kBlack);
    note->setPosition(250.f, 525.f);
    addChild(note, 3);
    PlaceLabel(this, "任务说明:", engine::Vec2(470.f, 470.f), kLabelLook.Sized(22));
    m_pDescription = MyLabelTTF::createL("亲！特级快递！一定要准时准点送达哦！", FN_HEITI, 22.f,
                                         engine::Size(440.f, 130.f), 0, 0);
    m_pDescription->SetColor(kBlack);
    m_pDescription->setPosition(660.f, 390.f);
    addChild(m_pDescription, 3);
    // Built on the 960 x 640 layout like the rest (AdjustPos moves them
    // once); the tabs later place the round title on the screen itself.
    m_pQuestAwardTitle = PlaceLabel(this, "任务奖励:", engine::Vec2(440.f, 260.f), kLabelLook.Sized(22));
    m_pRoundProgressTitle = PlaceLabel(this, "本轮完成度:", engine::Vec2(450.f, 150.f), kLabelLook.Sized(22));
    m_pRoundCount = PlaceLabel(this, "00/00:", engine::Vec2(550.f, 150.f), kLabelLook.Sized(22));
    m_pRoundAwardTitle = PlaceLabel(this, "本轮奖励:", engine::Vec2(450.f, 203.f), kLabelLook.Sized(22));

    // Fills m_pPre and m_pNext, so it has to run before the quest lists are created: both lists
    // are given this same pair of arrows.
    PageBar::AddArrows(menu, this, engine::handler(&QuestPanel::OnClickPre), engine::handler(&QuestPanel::OnClickNext),
                       engine::Vec2(170.f, 95.f), engine::Vec2(330.f, 95.f), &m_pPre, &m_pNext);

    m_pFinalAward = MyButton::CIBRect(this, engine::handler(&QuestPanel::OnClickFinalAward), "领取\n本轮奖励", 20);
    m_pFinalAward->setPosition(860.f, 140.f);
    menu->addChild(m_pFinalAward);
    m_normalTab.Build(menu, "主线", engine::Vec2(160.f, 480.f), this, &QuestPanel::OnTopItemNormal, 1);
    m_dailyTab.Build(menu, "日常", engine::Vec2(300.f, 480.f), this, &QuestPanel::OnTopItemDaily, 0);
    m_pComplete = MyButton::CIBRect(this, engine::handler(&QuestPanel::OnClickComplete), "完成", 24);
    m_pComplete->setPosition(800.f, 80.f);
    menu->addChild(m_pComplete);
    m_pChallenge = MyButton::CIBRect(this, engine::handler(&QuestPanel::onFindeBoss), "开始挑战", 24);
    m_pChallenge->setPosition(620.f, 80.f);
    m_pChallenge->setVisible(false);
    menu->addChild(m_pChallenge);

    // These two lists get their cells from this panel's Create. The three award lists below use
    // m_awardCellCreator instead and have no arrows.
    m_pNormalList = MyPageList::Create(4, 1, engine::Size(275.f, 88.f), this, false, m_pPre, m_pNext);
    m_pDailyList = MyPageList::Create(4, 1, engine::Size(275.f, 88.f), this, false, m_pPre, m_pNext);
    // Each list is placed by its centre, beside its title.
    for (MyPageList* l : {m_pNormalList, m_pDailyList}) {
        l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        l->setPosition(kQuestList);
        addChild(l, 5);
    }
    m_pDailyAwardList = MyPageList::Create(1, 1, engine::Size(422.f, 40.f), &m_awardCellCreator, true, nullptr, nullptr);
    m_pNormalAwardList = MyPageList::Create(1, 1, engine::Size(422.f, 40.f), &m_awardCellCreator, true, nullptr, nullptr);
    m_pRoundAwardList = MyPageList::Create(1, 1, engine::Size(422.f, 40.f), &m_awardCellCreator, true, nullptr, nullptr);
    m_pDailyAwardList->setPosition(720.f, 260.f);
    m_pNormalAwardList->setPosition(710.f, 206.f);
    m_pRoundAwardList->setPosition(720.f, 203.f);
    for (MyPageList* l : {m_pDailyAwardList, m_pNormalAwardList, m_pRoundAwardList}) {
        l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(l, 5);
    }
    // Runs last so that all the children are in place when positions are adjusted; one added later
    // would keep its raw layout coordinates.
    Func::AdjustPos(this, true);
}

// ---- opening and tabs ---------------------------------------------------------------------

void QuestPanel::OnShow(int tab) {
    if (m_pDescription == nullptr) Build();
    // Both headers start hidden, and Fresh shows the one of the tab it draws.
    m_normalTab.SetVisible(false);
    m_dailyTab.SetVisible(false);
    // The handlers below are called with a null sender and so don't flip the toggle. An index of 1
    // is what makes them go on to SelectTab.
    m_normalTab.SetIndex(1);
    m_dailyTab.SetIndex(1);
    if (tab == 1) OnTopItemDaily(nullptr);
    else OnTopItemNormal(nullptr);
    // A panel already on screen still changes tab and reloads above; only the flight is skipped.
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void QuestPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void QuestPanel::OnTopItemNormal(engine::Ref* sender) {
    // A real tap flips the toggle first. On the inactive tab 0 becomes 1 and the tab is switched;
    // on the active one 1 becomes 0, is put back to 1, and the quests are only reloaded. So a tab
    // can't be switched off by tapping it.
    if (sender != nullptr) m_normalTab.Flip();
    if (m_normalTab.GetIndex() == 1) SelectTab(false);
    else m_normalTab.SetIndex(1);
    Fresh();
}

void QuestPanel::OnTopItemDaily(engine::Ref* sender) {
    if (sender != nullptr) m_dailyTab.Flip();
    if (m_dailyTab.GetIndex() == 1) SelectTab(true);
    else m_dailyTab.SetIndex(1);
    Fresh();
}

void QuestPanel::SelectTab(bool daily) {
    (daily ? m_normalTab : m_dailyTab).SetIndex(0);
    MyPageList* mine = daily ? m_pDailyList : m_pNormalList;
    MyPageList* other = daily ? m_pNormalList : m_pDailyList;
    other->setVisible(false);
    mine->setVisible(true);
    // Must be set before ShowQuestInfo is called below, since that method asks IsDailyCurrent
    // where to store the id and which quests to search.
    m_pCurrentList = mine;
    mine->RefreshPageBtn();
    // m_pRoundAwardTitle is missing from this group on purpose of layout: both tabs show it, as
    // the round award heading on the daily tab and as the quest award heading on the main line.
    m_pQuestAwardTitle->setVisible(daily);
    m_pRoundProgressTitle->setVisible(daily);
    m_pRoundCount->setVisible(daily);
    m_pRoundAwardList->setVisible(daily);
    m_pDailyAwardList->setVisible(daily);
    m_pNormalAwardList->setVisible(!daily);
    if (daily) {
        m_pRoundAwardTitle->SetString("本轮奖励:");
        // With half sizes of 480 and 320 this gives 450, 203, the place Build first gave the
        // label.
        m_pRoundAwardTitle->setPosition(SCR_W2 - 30.f, SCR_H2 - 117.f);
        ShowQuestInfo(m_iSelectedDailyId);
    } else {
        m_pRoundAwardTitle->SetString("任务奖励:");
        m_pRoundAwardTitle->setPosition(SCR_W2 - 40.f, SCR_H2 - 114.f);
        ShowQuestInfo(m_iSelectedNormalId);
    }
    SoundFactory::OnTab();
}

// Copies only the pointers, in the same order, into the untyped form the page lists take. The
// quests stay the player's.
std::vector<void*> QuestPanel::Pointers(const std::vector<CGMissionListElement*>& quests) {
    return std::vector<void*>(quests.begin(), quests.end());
}

void QuestPanel::Fresh() {
    if (m_pDescription == nullptr || g_pGamePlayer == nullptr) return;
    std::vector<CGMissionListElement*> normal;
    std::vector<CGMissionListElement*> daily;
    g_pGamePlayer->GetNormalQuestVec(normal);
    g_pGamePlayer->GetDailyQuestVec(daily);
    if (normal.empty() && daily.empty()) {
        m_iSelectedNormalId = -1;
        ShowQuestInfo(-1);
        m_pFinalAward->setVisible(false);
        return;
    }
    if (m_pCurrentList == nullptr) return;  // never opened: the first OnShow draws it
    if (m_pCurrentList == m_pNormalList) {
        m_normalTab.SetVisible(true);
        // The round award belongs to the daily quests, so its button is off on this tab.
        m_pFinalAward->setEnabled(false);
        m_pFinalAward->setVisible(false);
        if (normal.empty()) {
            m_pNormalList->SetData({});
            m_iSelectedNormalId = -1;
            ShowQuestInfo(-1);
            return;
        }
        m_pNormalList->SetDataCurPage(Pointers(normal));
        // The main line goes back to its first quest on each reload, whereas the daily branch
        // below keeps the selected index.
        m_pNormalList->SetSelectCellIndex(0, true);
        m_dailyTab.SetEnabled(!daily.empty());
        return;
    }
    // The normal list has a quest here, as the case of two empty lists returned above. If the
    // main-line toggle is still 0, the first call only sets it to 1 and comes back through Fresh;
    // the second call then finds 1 and runs SelectTab(false). After that the main-line branch is
    // taken, which ends the recursion.
    if (daily.empty()) {
        OnTopItemNormal(nullptr);
        return;
    }
    m_dailyTab.SetVisible(true);
    // Read before the new data is set, so that the reload can't disturb it. A negative index,
    // meaning nothing was selected, becomes 0.
    int index = m_pDailyList->GetSelectIndex();
    if (index < 0) index = 0;
    m_pDailyList->SetDataCurPage(Pointers(daily));
    m_pDailyList->SetSelectCellIndex(index, true);
    m_pFinalAward->setEnabled(true);
    m_pFinalAward->setVisible(true);
    m_dailyTab.SetEnabled(true);
}

// ---- the detail side ----------------------------------------------------------------------

void QuestPanel::ClearAgleVec(std::vector<CGAwardGettedListElement*>& items) {
    // Any page list still showing these elements must have been emptied first, or it would point
    // at freed memory.
    for (CGAwardGettedListElement* e : items) delete e;
    items.clear();
}

void QuestPanel::GetQuestAgleVecByAgid(int groupId, std::vector<CGAwardGettedListElement*>& items) {
    // Walks the whole award table and only appends, so a caller that wants a fresh set clears the
    // vector first. A group without rows adds nothing.
    const KeyVector<StaticAwardBean>* rows = StaticMgr::GetAwardVec();
    if (rows == nullptr) return;
    // All the elements of one call share this server time; it is 0 without a player.
    const double now = g_pGamePlayer != nullptr ? static_cast<double>(g_pGamePlayer->GetSvrTm()) : 0.0;
    for (size_t i = 0; i < rows->Size(); ++i) {
        StaticAwardBean* row = rows->At(i);
        if (row == nullptr || row->GroupID != groupId) continue;
        auto* e = new CGAwardGettedListElement();
        e->SetBagId(static_cast<short>(row->BagType));
        e->SetItemTypeId(static_cast<short>(row->ItemTypeID));
        e->SetGetNumber(row->MinNum);
        e->SetSource(static_cast<short>(AWARD_SOURCE_MISSION));
        e->SetSrcExt(0);
        e->SetGetData(now);
        e->SetData0(row->Col8);
        items.push_back(e);
    }
}

void QuestPanel::ShowItems(MyPageList* list, const std::vector<CGAwardGettedListElement*>& items) {
    // The list receives the addresses, not copies, so the vector must keep its elements alive for
    // as long as the list shows them.
    list->SetData(std::vector<void*>(items.begin(), items.end()));
}

void QuestPanel::ShowQuestInfo(int id) {
    if (m_pDescription == nullptr) return;
    if (id < 0) {
        // The lists let go of their cells before the items go.
        m_pDailyAwardList->SetData({});
        m_pRoundAwardList->SetData({});
        m_pNormalAwardList->SetData({});
        ClearAgleVec(m_vDailyAward);
        ClearAgleVec(m_vRoundAward);
        ClearAgleVec(m_vNormalAward);
        m_pDescription->SetString("N/A");
        m_pRoundCount->SetString("0/10");
        return;
    }
    // The id is stored according to the open tab, and before the checks that can return early.
    // OnClickComplete therefore has the selection even when the details can't be drawn.
    const bool daily = IsDailyCurrent();
    if (daily) m_iSelectedDailyId = id;
    else m_iSelectedNormalId = id;
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    std::vector<CGMissionListElement*> quests;
    if (daily) player->GetDailyQuestVec(quests);
    else player->GetNormalQuestVec(quests);
    CGMissionListElement* quest = FindQuest(quests, id);
    StaticQuestBean* row = StaticMgr::GetQuest(id);
    if (row == nullptr) {
        engine::log("QuestPanel : no quest row for mission type %d", id);
        return;
    }
    m_pDescription->SetString(row->Desc.c_str());

    // The award side follows the type in the static row, not the open tab.
    if (row->QuestType == QuestType_Daily) {
        char count[32];
        std::snprintf(count, sizeof count, "（%d/10）", player->GetFinishDailyQuestNumber());
        m_pRoundCount->SetString(count);
        // Emptying the list, deleting the old elements and then refilling is the required order;
        // the round and main-line awards below follow it too.
        m_pDailyAwardList->SetData({});
        ClearAgleVec(m_vDailyAward);
        GetQuestAgleVecByAgid(row->AwardGroupID, m_vDailyAward);
        ShowItems(m_pDailyAwardList, m_vDailyAward);
        m_pRoundAwardList->SetData({});
        ClearAgleVec(m_vRoundAward);
        const CGPlayerInfoNotice* info = player->GetPlayerInfo();
        // The round award group comes from the player's info rather than from the quest row.
        // Without that info the round list stays empty.
        if (info != nullptr) GetQuestAgleVecByAgid(Id16(info->GetDailyQuestAward()), m_vRoundAward);
        ShowItems(m_pRoundAwardList, m_vRoundAward);
    } else if (row->QuestType == QuestType_Normal) {
        m_pNormalAwardList->SetData({});
        ClearAgleVec(m_vNormalAward);
        GetQuestAgleVecByAgid(row->AwardGroupID, m_vNormalAward);
        ShowItems(m_pNormalAwardList, m_vNormalAward);
        // Rebuilt whenever a main-line quest is shown, for onFindeBoss to choose from. Provinces
        // whose HasBoss is 0 go into the first list and the others into the second; those without
        // a static row are left out.
        m_vNearFirst.clear();
        m_vNearSecond.clear();
        for (int province : player->GetNearProvinceVec()) {
            StaticProvinceNearBean* near = StaticMgr::GetProvinceNear(province);
            if (near == nullptr) continue;
            (near->HasBoss == 0 ? m_vNearFirst : m_vNearSecond).push_back(province);
        }
    }

    // A quest with a row but no entry in the player's list still shows its description and awards;
    // both action buttons keep their last state.
    if (quest == nullptr) return;
    const CGPlayerInfoNotice* info = player->GetPlayerInfo();
    const double target = static_cast<double>(row->Target);
    // A boss quest offers the challenge only while it is in progress and below its target, with no
    // province waiting to open and not all stations open. With a target of 1, progress 0 can show
    // the challenge button and disables the complete button; at progress 1 the challenge is hidden
    // and the complete button is enabled.
    const bool boss = row->SubType == QuestSubType_Boss && info != nullptr && info->GetAllStationOpen() == 0 &&
                      player->GetWaitOpenProvince() == 0 && quest->GetState() == QuestState_Processing &&
                      quest->GetProgress() < target;
    if (boss) m_pDescription->SetString(kBossText);
    m_pChallenge->setVisible(boss);
    m_pComplete->setEnabled(quest->GetProgress() >= target && quest->GetState() != QuestState_Complete);
}

// ---- buttons -------------------------------------------------------------------------------

void QuestPanel::OnClickComplete(engine::Ref* /*sender*/) {
    const int id = IsDailyCurrent() ? m_iSelectedDailyId : m_iSelectedNormalId;
    // An id of -1 means nothing is selected, so no request is sent; 0 is refused as well.
    if (id > 0 && g_pGamePlayer != nullptr) g_pGamePlayer->ReqMissionComplete(id, nullptr, nullptr);
    SoundFactory::OnBtnClick();
}

void QuestPanel::onFindeBoss(engine::Ref* /*sender*/) {
    engine::CalleeGuard keep(this);
    // The first list is preferred, then the second, and 0 stands for no candidate. If the number
    // has no static row the map steps are skipped, but the quest screen is still asked to close.
    int province = !m_vNearFirst.empty() ? m_vNearFirst.front() : !m_vNearSecond.empty() ? m_vNearSecond.front() : 0;
    if (StaticProvinceNearBean* near = StaticMgr::GetProvinceNear(province)) {
        // The map is brought up before its layer is looked up and moved to the boss position.
        if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->DoShowMap();
        GameSceneLayer* layer = g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr;
        if (ChinaMap* map = layer != nullptr ? layer->GetMapLayer() : nullptr)
            map->FocusTo(static_cast<float>(near->BossX), static_cast<float>(near->BossY));
    }
    if (MainPanel* root = UiRoot()) root->OnHideMission();
    SoundFactory::OnBtnClick();
}

void QuestPanel::OnClickFinalAward(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Only sends the request; nothing on the panel changes here, and the counter and awards are
    // redrawn the next time ShowQuestInfo runs for a daily quest.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqDailyFinalReward();
}

void QuestPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Closing goes through the UI root, as it does in onFindeBoss, rather than by calling OnHide
    // directly.
    if (MainPanel* root = UiRoot()) root->OnHideMission();
}

void QuestPanel::OnClickPre(engine::Ref* /*sender*/) {
    // Both quest lists share the arrows, so the page turn goes to whichever is current. That is
    // null until a tab has been selected.
    if (m_pCurrentList != nullptr) m_pCurrentList->PrePage();
    SoundFactory::OnBtnClick();
}

void QuestPanel::OnClickNext(engine::Ref* /*sender*/) {
    if (m_pCurrentList != nullptr) m_pCurrentList->NextPage();
    SoundFactory::OnBtnClick();
}

// Makes an empty cell for either quest list; its content arrives later through SetData.
ICellRenderer* QuestPanel::Create() { return QuestListCellRenderer::create(); }
