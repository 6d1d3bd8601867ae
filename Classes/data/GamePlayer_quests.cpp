// GamePlayer: missions (quests), award notices and achievements.
#include <memory>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/QuestDefine.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/AchieveTrainPanel.h"
#include "ui/shop/AchieveUpgradePanel.h"
#include "ui/shop/AwardTipsListUI.h"
#include "ui/shop/MainQuestLabel.h"
#include "ui/shop/QuestPanel.h"
#include "util/SafeNum.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char kMissionComplete[] = "MissionCompleteReq";
// The callback is stored apart from its request because it is a different type and is optional;
// the answer handler takes each under its own key.
const char kMissionCct[] = "MissionCompleteReq_cct";
const char kGetAward[] = "GetAwardReq";
const char kAchieveInfo[] = "CGAchieveInfoReq";
const char kAchieveInfoCtx[] = "CGAchieveInfoReq_context";
const char kAchieveLvUp[] = "CGAchieveLvUpReq";
const char kAchieveAttention[] = "CGAchieveAttentionReq";

// The completion callback of a mission: its target is held until the answer.
struct MissionCct_t {
    // Both pointers must be non-null, since retain() is called unchecked; ReqMissionComplete tests
    // them before creating one.
    MissionCct_t(engine::Ref* t, engine::MenuHandler c) : target(t), callback(c) { target->retain(); }
    ~MissionCct_t() { target->release(); }
    // A copy would release the target a second time without having retained it.
    MissionCct_t(const MissionCct_t&) = delete;
    MissionCct_t& operator=(const MissionCct_t&) = delete;
    // A target that has left the scene is not called.
    void Call(engine::Ref* arg) const {
        // The check applies to scene nodes only. A target that is not a Node gives null here and
        // is called directly.
        auto* node = dynamic_cast<engine::Node*>(target);
        if (node != nullptr && !node->isRunning()) {
            engine::log("GamePlayer : mission completion callback dropped, its panel left the scene");
            return;
        }
        (target->*callback)(arg);
    }
    engine::Ref* target;
    engine::MenuHandler callback;
};

// What the achievement info reply does: train type * 10 + 1 to open the hall.
struct AchieveInfoCtx_t {
    int value;
};

// Gives null when there is no scene layer or the layer shown is not the China map, so callers have
// to test the result.
ChinaMap* Map() {
    GameSceneLayer* layer = g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr;
    return layer != nullptr ? dynamic_cast<ChinaMap*>(layer->GetMapLayer()) : nullptr;
}

// Ids and results travel as shorts; this restores the upper half of the range, so -25536 becomes
// 40000. Keys of m_mapMission are made this way.
int Id16(short v) { return static_cast<unsigned short>(v); }

// The achievement requests about one train type: refused while one is in
// flight, kept until their answer.
template <class Req>
void SendAchieveReq(GamePlayer& player, const char* key, short trainTypeId) {
    if (player.__fReq(key) != nullptr) return;
    Req req;
    req.SetTrainTypeId(trainTypeId);
    player.SendMsg(&req);
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍后……");
    // A heap copy is kept because req ends with this function, while the answer needs its train
    // type later.
    player.KeepReq(key, new Req(req));
}

// The train type an achievement answer is about, or -1 when nobody waits for
// it or the server refused it (its error shown).
template <class Req, class Res>
int TakeAchieveReply(GamePlayer& player, const char* key, Res* msg) {
    // Owned from here, so the request is freed on refusal as well as on success.
    std::unique_ptr<Req> req(static_cast<Req*>(player.TakeReply(key)));
    if (req == nullptr) return -1;
    // A null message counts as result 0, that is, as accepted.
    int res = msg != nullptr ? Id16(msg->GetRes()) : 0;
    if (res != 0) {
        player.ShowError(res);
        return -1;
    }
    // The type comes from the request. Id16 yields 0 to 65535, so -1 cannot be confused with a
    // real type.
    return Id16(req->GetTrainTypeId());
}

}  // namespace

void GamePlayer::FreeQuests() {
    // The map only borrows its elements; m_vMissionKept owns them or the messages they lie in. The
    // borrowed pointers go first, then their owners.
    m_mapMission.clear();
    m_vMissionKept.clear();
}

// ---- missions -------------------------------------------------------------------

CGMissionListElement* GamePlayer::GetMission(int missionTypeId) const {
    // Uses find() so that asking for an unknown mission does not create a null entry, which the
    // loops below would dereference.
    auto it = m_mapMission.find(missionTypeId);
    return it != m_mapMission.end() ? it->second : nullptr;
}

// Appends to out without clearing it. The pointers still belong to the player and must not be
// deleted or kept beyond FreeQuests.
void GamePlayer::GetNormalQuestVec(std::vector<CGMissionListElement*>& out) const {
    for (const auto& entry : m_mapMission) {
        // A mission without a row in the static table is skipped, as its type cannot be known.
        StaticQuestBean* row = StaticMgr::GetQuest(entry.first);
        if (row == nullptr || row->QuestType != QuestType_Normal) continue;
        if (entry.second->GetState() == QuestState_Processing) out.push_back(entry.second);
    }
}

void GamePlayer::GetDailyQuestVec(std::vector<CGMissionListElement*>& out) const {
    for (const auto& entry : m_mapMission) {
        StaticQuestBean* row = StaticMgr::GetQuest(entry.first);
        if (row == nullptr || row->QuestType != QuestType_Daily) continue;
        int state = entry.second->GetState();
        // Completed daily missions are included too; just the unseen and unaccepted states are
        // left out.
        if (state != QuestState_Unsee && state != QuestState_Unaccept) out.push_back(entry.second);
    }
}

int GamePlayer::GetFinishDailyQuestNumber() const {
    int n = 0;
    for (const auto& entry : m_mapMission) {
        StaticQuestBean* row = StaticMgr::GetQuest(entry.first);
        if (row != nullptr && row->QuestType == QuestType_Daily && entry.second->GetState() == QuestState_Complete) ++n;
    }
    return n;
}

bool GamePlayer::isMissionGoods(GoodsData* batch) const {
    if (batch == nullptr || batch->GetGle() == nullptr) return false;
    const int goodsTypeId = static_cast<unsigned short>(batch->GetGle()->GetGoodsTypeID());
    std::vector<CGMissionListElement*> daily;
    GetDailyQuestVec(daily);
    // GetDailyQuestVec decides which states count, so a change to its filter also changes which
    // goods are marked here.
    for (CGMissionListElement* mission : daily) {
        StaticQuestBean* row = StaticMgr::GetQuest(Id16(mission->GetMissionTypeID()));
        if (row != nullptr && row->SubType == QuestSubType_Cargo && row->TargetObject == goodsTypeId) return true;
    }
    return false;
}

void GamePlayer::RefreshMainQuestLabel() {
    if (g_pTitleInfoPanel == nullptr) return;
    std::vector<CGMissionListElement*> normal;
    GetNormalQuestVec(normal);
    // With no normal mission in progress the title bar is told that the missions are finished, and
    // the label is not refreshed.
    if (normal.empty()) {
        g_pTitleInfoPanel->isFinishMission(true);
        return;
    }
    if (MainQuestLabel* label = g_pTitleInfoPanel->GetMainQuestPanel()) label->Refresh();
    g_pTitleInfoPanel->isFinishMission(false);
}

void GamePlayer::QuestHints() {
    m_pNewbie->CSGWillBuyStation();
    m_pNewbie->CSGWillBuyTrain();
    m_pNewbie->CSGBuyStation();
    m_pNewbie->CSGLoadGoods();
}

// Brings the map's bosses in line with a boss mission. fromNotice separates a live change from
// missions loaded in a list. Once all stations are open the first check ends each call.
void GamePlayer::OnBossQuest(const CGMissionListElement& mission, bool fromNotice) {
    CGPlayerInfoNotice* info = GetPlayerInfo();
    if (info == nullptr || info->GetAllStationOpen() != 0) return;
    StaticQuestBean* row = StaticMgr::GetQuest(Id16(mission.GetMissionTypeID()));
    if (row == nullptr || row->QuestType != QuestType_Normal || row->SubType != QuestSubType_Boss) return;
    ChinaMap* map = Map();
    if (mission.GetState() == QuestState_Processing) {
        if (map == nullptr) return;
        // A province waiting to be opened shows its own progress and hides the other bosses; with
        // 0, no province is waiting and the near boss is shown.
        if (m_iWaitOpenProvince != 0) {
            map->HideAllBoss();
            map->SetBossProgress(m_iWaitOpenProvince, SafeNum::ToInt<int64_t>(mission.GetProgress()));
        } else {
            map->ShowNearBoss();
        }
    } else if (mission.GetState() == QuestState_Complete && row->TargetObject == 1) {
        // Set for list and live notice alike, and it stops later calls at the top of the method.
        // Only a live completion goes on to clear the waiting province and hide the bosses.
        info->SetAllStationOpen(1);
        if (!fromNotice) return;
        m_iWaitOpenProvince = 0;
        if (map != nullptr) map->HideAllBoss();
    }
}

void GamePlayer::OnMsgMissionListNotice(CGMissionListNotice* msg) {
    if (msg == nullptr) return;
    // The message must outlive its dispatch, because m_mapMission points straight at the elements
    // inside it. m_vMissionKept takes ownership instead.
    msg->deleteAfterDispatch = false;
    m_vMissionKept.emplace_back(msg);
    for (int i = 0; i < msg->GetMissionListLen() && msg->GetPMissionList() != nullptr; ++i) {
        CGMissionListElement* mission = msg->GetPMissionList()[i];
        if (mission == nullptr) continue;
        // emplace leaves an existing entry alone, so for an id already in the map the earlier
        // element stays.
        m_mapMission.emplace(Id16(mission->GetMissionTypeID()), mission);
        OnBossQuest(*mission, false);
    }
    if (MainPanel* panel = UiRoot()) panel->OnHideMission();
    RefreshMainQuestLabel();
}

void GamePlayer::OnMsgMissionNotice(CGMissionNotice* msg) {
    if (msg == nullptr) return;
    int id = Id16(msg->GetMissionTypeID());
    CGMissionListElement* mission = GetMission(id);
    // A mission the lists did not contain gets an element of its own. m_vMissionKept owns it, so
    // the map borrows this pointer like the others.
    if (mission == nullptr) {
        mission = new CGMissionListElement();
        mission->SetMissionTypeID(msg->GetMissionTypeID());
        m_vMissionKept.emplace_back(mission);
        m_mapMission[id] = mission;
    }
    // The element is changed in place, so pointers to it stay valid. Both values must be stored
    // before the refreshes and OnBossQuest below, which read them.
    mission->SetProgress(msg->GetProgress());
    mission->SetState(msg->GetState());
    if (MainPanel* panel = UiRoot()) {
        if (QuestPanel* quests = panel->GetquestPanel()) quests->Fresh();
    }
    QuestHints();
    RefreshMainQuestLabel();
    m_pGuide->CheckGuide_GetQuest(id);
    OnBossQuest(*mission, true);
}

void GamePlayer::ReqMissionComplete(int missionTypeId, engine::Ref* target, engine::MenuHandler callback) {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
    CGMissionCompleteReq req;
    req.SetMissionTypeID(static_cast<short>(missionTypeId));
    // Both entries go in before sending: the answer may come inside the send.
    KeepReq(kMissionComplete, new CGMissionCompleteReq(req));
    // Kept only when there is something to call; otherwise the answer handler finds no entry and
    // skips the callback.
    if (target != nullptr && callback != nullptr) KeepReq(kMissionCct, new MissionCct_t(target, callback));
    SendMsg(&req);
}

void GamePlayer::OnMsgMissionCompleteRes(CGMissionCompleteRes* msg) {
    std::unique_ptr<CGMissionCompleteReq> req(static_cast<CGMissionCompleteReq*>(TakeReply(kMissionComplete)));
    if (req != nullptr) {
        // A null message is treated as success, as in TakeAchieveReply.
        int res = msg != nullptr ? Id16(msg->GetRes()) : 0;
        if (res != 0) {
            ShowError(res);
        } else {
            RefreshMainQuestLabel();
            m_pGuide->CheckGuide_QuestComplete(Id16(req->GetMissionTypeID()));
            QuestHints();
            std::vector<CGMissionListElement*> normal;
            GetNormalQuestVec(normal);
            if (!normal.empty()) RefreshMainQuestLabel();
        }
    }
    // The callback runs whatever the result was, even after an error, so the panel that asked can
    // update itself. It is taken out of the store before the call, so it may start another
    // completion; its target is released afterwards.
    std::unique_ptr<MissionCct_t> cct(static_cast<MissionCct_t*>(__rReq(kMissionCct)));
    if (cct != nullptr) cct->Call(this);
}

void GamePlayer::ReqMissionTrigger(int triggerId) {
    // Sent without a wait box or a pending entry; nothing here waits for an answer.
    CGMissionTriggerReq req;
    req.SetTriggerID(static_cast<short>(triggerId));
    req.SetTriggerData(0);
    SendMsg(&req);
}

void GamePlayer::ReqDailyFinalReward() {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
    CGDailyFinalRewardReq req;
    SendMsg(&req);
}

void GamePlayer::OnMsgDailyFinalRewardRes(CGDailyFinalRewardRes* msg) {
    // No entry waits for this answer: it always closes its wait box.
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
    if (msg != nullptr && msg->GetRes() != 0) ShowError(msg->GetRes());
}

void GamePlayer::ReqGetAward(int source, int srcExt) {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
    CGGetAwardReq req;
    req.SetSource(static_cast<short>(source));
    req.SetSrcExt(srcExt);
    // A copy is stored before sending, in the same order as in ReqMissionComplete.
    KeepReq(kGetAward, new CGGetAwardReq(req));
    SendMsg(&req);
}

void GamePlayer::OnMsgGetAwardRes(CGGetAwardRes*) {
    // The content of the answer is not read; the kept request is just taken and freed. Deleting
    // null is harmless if none was waiting.
    delete static_cast<CGGetAwardReq*>(TakeReply(kGetAward));
}

// ---- awards -----------------------------------------------------------------------

void GamePlayer::OnMsgAwardGettedNotice(CGAwardGettedNotice* msg) {
    if (msg == nullptr) return;
    // A copy waits in the queue: the notice itself stays its reader's.
    m_pAward->AddAgn(new CGAwardGettedNotice(*msg));
    MainPanel* panel = UiRoot();
    AwardTipsListUI* tips = panel != nullptr ? panel->GetawardTipsListUi() : nullptr;
    // The list takes the next group when it closes.
    if (tips != nullptr && tips->IsShow()) return;
    // Asks the queue for the next group first; the list is shown only if there was one.
    if (m_pAward->NextAgleVec() && panel != nullptr) panel->ShowAwardListUi();
}

// ---- achievements ---------------------------------------------------------------------

void GamePlayer::reqAchieveInfo(unsigned char type, bool open) {
    // The information is fetched once. When the map is already there, open leads straight to the
    // panel, and a call without open has nothing to do.
    if (m_achieve.getAchieveMap() != nullptr) {
        if (!open) return;
        if (MainPanel* panel = UiRoot()) panel->OnShowAchieveTrainPanel(type, true);
        return;
    }
    if (__fReq(kAchieveInfo) != nullptr) return;
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍后……");
    CGAchieveInfoReq req;
    SendMsg(&req);
    KeepReq(kAchieveInfo, new CGAchieveInfoReq(req));
    // Packs both arguments into one number: type 12 gives 121 with open and 120 without.
    KeepReq(kAchieveInfoCtx, new AchieveInfoCtx_t{type * 10 + (open ? 1 : 0)});
}

void GamePlayer::onMsgAchieveInfoRes(CGAchieveInfoRes* msg) {
    // Without a waiting request the answer is ignored, before its context or the stored
    // achievements are touched.
    std::unique_ptr<CGAchieveInfoReq> req(static_cast<CGAchieveInfoReq*>(TakeReply(kAchieveInfo)));
    if (req == nullptr) return;
    std::unique_ptr<AchieveInfoCtx_t> ctx(static_cast<AchieveInfoCtx_t*>(__rReq(kAchieveInfoCtx)));
    // The data goes in before any panel is opened or refreshed, as the panels show it.
    if (msg != nullptr) m_achieve.onMsgAchieveInfoRes(*msg);
    // A missing context counts as 0, which leads to the refresh branch and opens nothing.
    int context = ctx != nullptr ? ctx->value : 0;
    MainPanel* panel = UiRoot();
    if (panel == nullptr) return;
    // Unpacks the context: 121 leaves remainder 1, so the hall opens with type 12. With 120 only
    // an existing upgrade panel is refreshed.
    if (context % 10 == 1) {
        panel->OnShowAchieveTrainPanel((context / 10) & 0xFF, true);
    } else if (AchieveUpgradePanel* upgrade = panel->GetAchieveUpgradePanel()) {
        upgrade->refresh();
    }
}

void GamePlayer::reqAchieveLvUp(short trainTypeId) {
    SendAchieveReq<CGAchieveLvUpReq>(*this, kAchieveLvUp, trainTypeId);
}

void GamePlayer::onMsgAchieveLvUpRes(CGAchieveLvUpRes* msg) {
    const int type = TakeAchieveReply<CGAchieveLvUpReq>(*this, kAchieveLvUp, msg);
    // Stops when nobody was waiting, when the server refused, or when the achievement map has not
    // been loaded and there is nothing to update.
    if (type < 0 || m_achieve.getAchieveMap() == nullptr) return;
    // The level is changed in the data first, then both panels are redrawn from it if they exist.
    m_achieve.OnMsgAchieveLvUpRes(type);
    MainPanel* panel = UiRoot();
    if (panel == nullptr) return;
    if (AchieveTrainPanel* hall = panel->GetAchieveTrainPanel()) hall->refresh(true);
    if (AchieveUpgradePanel* upgrade = panel->GetAchieveUpgradePanel()) upgrade->refresh();
}

void GamePlayer::reqAchieveAttention(short trainTypeId) {
    SendAchieveReq<CGAchieveAttentionReq>(*this, kAchieveAttention, trainTypeId);
}

void GamePlayer::onMsgAchieveAttentionRes(CGAchieveAttentionRes* msg) {
    const int type = TakeAchieveReply<CGAchieveAttentionReq>(*this, kAchieveAttention, msg);
    if (type < 0 || m_achieve.getAchieveMap() == nullptr) return;
    // Follows the same path as a level-up, but only the hall is refreshed, and with false instead
    // of true.
    m_achieve.OnMsgAchieveAttentionRes(type);
    MainPanel* panel = UiRoot();
    if (AchieveTrainPanel* hall = panel != nullptr ? panel->GetAchieveTrainPanel() : nullptr) hall->refresh(false);
}

void GamePlayer::onMsgAchieveEffNotice(CGAchieveEffNotice* msg) {
    // Comes without a request, so no pending entry is taken; the data is updated and no panel is
    // redrawn here.
    if (msg != nullptr) m_achieve.onMsgAchieveEffNotice(*msg);
}
