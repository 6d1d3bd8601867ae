/*
 * Holds the state of the current player and routes messages between it, the server and the
 * tutorial. Senders register a request under a name, put up a wait box and call SendMsg, which
 * hands the message to the tutorial until that is passed and to the socket afterwards; the reply
 * handler fetches the request back by the same name through TakeReply. The global pointer names
 * the current player, and Replace swaps it while the old one is released later from the main
 * thread queue. The destructor frees models first, then pending requests, then the socket
 * reference.
 */
#include "data/GamePlayer.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/AllianceMgr.h"
#include "data/AwardData.h"
#include "data/CaptainData.h"
#include "data/ChatData.h"
#include "data/CompanyReportData.h"
#include "data/DailyNewsData.h"
#include "data/DepotData.h"
#include "data/FightGroupMgr.h"
#include "data/HalfPriceNoticeData.h"
#include "data/LadderLog.h"
#include "data/LotteryData.h"
#include "data/MarketData.h"
#include "data/NewbieGuideMgr.h"
#include "data/PHIManager.h"
#include "data/StationData.h"
#include "data/SystemAnnounceData.h"
#include "data/TaviOrderData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/NotificationCenter.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/ClientSocket.h"
#include "zel/net/msg/CGMsgs.h"

GamePlayer* g_pGamePlayer = nullptr;

namespace {

// Kinds of the failure box.
enum {
    CON_TIPS_FLAG_BUY_GOLD = 2,
    CON_TIPS_FLAG_DETAIL = 3,
    CON_TIPS_FLAG_BUY_GOLD_GARAGE = 6,
    CON_TIPS_FLAG_BUY_GOLD_STATION = 7,
    CON_TIPS_FLAG_BUY_GEM = 8,
};

// Players replaced but not yet released. The list lives in a function so that it exists from its
// first use, whatever the order of static initialisation.
std::vector<GamePlayer*>& Retired() {
    static std::vector<GamePlayer*> retired;
    return retired;
}

void Hud(const char* text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text);
}

}  // namespace

// ---- life cycle -------------------------------------------------------------

GamePlayer::GamePlayer() {
    m_pDepot.reset(new DepotData());
    // The market, the guide and the company report receive this player while it is still being
    // built, so their constructors cannot count on the managers created further down.
    m_pMarket.reset(new MarketData(this));
    m_pGuide = new TrainGuide(this);
    m_pAward.reset(new AwardData());
    m_pLottery.reset(new LotteryData());
    m_pPhi.reset(new PHIManager());
    m_pNewbie.reset(new NewbieGuideMgr());
    m_pCrd.reset(new CompanyReportData(*this));
    m_pSysAnn.reset(new SystemAnnounceData());
    m_pHalfPrice.reset(new HalfPriceNoticeData());
    m_pChat.reset(new ChatData());
    m_pDailyNews.reset(new DailyNewsData());
    m_pAlliance.reset(new AllianceMgr());
    m_pTaviOrder.reset(new TaviOrderData());
    m_pAllianceMatch.reset(new AllianceMatchDataMgr());
    m_pFightGroup.reset(new FightGroupMgr());
}

GamePlayer::~GamePlayer() {
    FreeQuests();
    FreeModels();
    FreeSocial();
    clearMapInvest();
    clearMapMuseumElement();
    clearMapProvinceOpenElement();
    clearChaoZaiMap();
    // Boxes still up must not call back into a game state that is gone.
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
    if (g_pGamePlayer == this) g_pGamePlayer = nullptr;
    if (!m_mapReq.empty()) {
        engine::log("GamePlayer : %zu pending requests dropped with the player", m_mapReq.size());
    }
    // Requests kept by the map go with it; contexts point into the models.
    for (const auto& entry : m_mapReqDeleter) {
        // Only requests with a registered deleter are freed here; one registered through plain
        // __sReq is just forgotten, as the map does not own it.
        auto it = m_mapReq.find(entry.first);
        if (it != m_mapReq.end()) entry.second(it->second);
    }
    m_mapReqDeleter.clear();
    m_mapReq.clear();
    SetSocketGame(nullptr);
    if (m_pGuide != nullptr) m_pGuide->release();
    if (m_pKeyIpt != nullptr) m_pKeyIpt->release();
}

void GamePlayer::Replace(GamePlayer* fresh) {
    GamePlayer* old = g_pGamePlayer;
    // The global changes first, so code reached from the notification already sees the new player.
    // The old one is only queued for release: methods of it may still be on the call stack, and
    // observers get its pointer to let go of it.
    g_pGamePlayer = fresh;
    if (old == nullptr || old == fresh) return;
    Retired().push_back(old);
    engine::MainThreadQueue::shared().post([] { GamePlayer::FlushRetired(); });
    engine::NotificationCenter::shared().postNotification(kReplacedNotice, old);
}

const char* const GamePlayer::kReplacedNotice = "GamePlayerReplaced";

void GamePlayer::FlushRetired() {
    // A destructor could retire again: take the list first.
    std::vector<GamePlayer*> retired;
    retired.swap(Retired());
    for (GamePlayer* player : retired) player->release();
}

void GamePlayer::ReleaseCurrent() {
    GamePlayer* player = g_pGamePlayer;
    // Cleared before the release, so nothing the destructor runs can reach the dying player
    // through the global. Unlike Replace, this releases at once, so no method of the player may
    // still be running.
    g_pGamePlayer = nullptr;
    if (player != nullptr) player->release();
}

size_t GamePlayer::RetiredCount() { return Retired().size(); }

void GamePlayer::MyInit(int trainInBagId, int srcStationId, int destStationId) {
    m_iRestoreTrainId = trainInBagId;
    m_iRestoreSrcStationId = srcStationId;
    m_iRestoreDestStationId = destStationId;
}

void GamePlayer::FreeModels() {
    FreeStationEvents();
    m_pPlayerInfo.reset();
    // Stations first: a batch listed at a station and loaded on a train is
    // the train's, and the station looks at it before the train frees it.
    for (StationData* station : m_vecStationData) delete station;
    m_vecStationData.clear();
    m_mapStation.clear();
    // These point at stations just deleted, so they are cleared along with the lists.
    m_pCurSrcStation = nullptr;
    m_pCurDestStation = nullptr;
    for (TrainData* train : m_vecTrainData) train->release();
    m_vecTrainData.clear();
    m_mapTrain.clear();
    for (TrainData* train : m_vecBackupTrainData) train->release();
    m_vecBackupTrainData.clear();
    m_mapBackupTrain.clear();
    m_pCurTrainData = nullptr;
    clearCapDic();
    m_pCoidList.reset();
}

// ---- connection and clock -----------------------------------------------------

void GamePlayer::SetSocketGame(ClientSocket* socket) {
    if (socket == m_pSocketGame) return;
    // The new socket is retained and stored before the old one is released, so whatever that
    // release sets off already finds the new one in place.
    if (socket != nullptr) socket->retain();
    ClientSocket* old = m_pSocketGame;
    m_pSocketGame = socket;
    if (old != nullptr) old->release();
}

bool GamePlayer::HasLiveSocket() const {
    if (m_pSocketGame == nullptr) return false;
    // Every status other than these three counts as live.
    int status = m_pSocketGame->GetConnectStatus();
    return status != ClientSocket::CS_FAILED && status != ClientSocket::CS_CLOSING &&
           status != ClientSocket::CS_CLOSED;
}

int64_t GamePlayer::GetSvrTm() const {
    // Without a live connection the local clock stands in, so the time can jump when the
    // connection comes or goes.
    if (HasLiveSocket()) return m_pSocketGame->SvrTm();
    return Func::MillisecondNow();
}

void GamePlayer::SendMsg(MsgBean* msg) {
    if (msg == nullptr) return;
    // Also true while no player info is held, since IsPassGuide answers 0 then; messages that must
    // reach the server regardless go through SendMsgForce.
    if (IsPassGuide() == 0) {
        MyMsgBox* box = MsgBox();
        // The box on top now may be the sender's wait box, opened before
        // sending; one it opens after sending lies above it.
        engine::Node* top = box != nullptr && !box->GetStack().empty() ? box->GetStack().back()->node : nullptr;
        // Top and depth are taken before the tutorial sees the message, because handling it may
        // itself open or close boxes. When the tutorial does not take the message no reply will
        // come, so the wait boxes have to be dropped.
        const size_t depth = box != nullptr ? box->GetStack().size() : 0;
        if (!m_pGuide->VirtualNetMessage(msg) && box != nullptr) DropWaitBoxesLater(box, top, depth);
        return;
    }
    // Without a live socket the message is dropped silently; the caller gets no sign of it.
    if (HasLiveSocket()) m_pSocketGame->SendMsg(msg);
}

void GamePlayer::DropWaitBoxesLater(MyMsgBox* box, engine::Node* top, size_t depth) {
    // Runs once the sender has returned, on the box stack there is then
    // (nothing when it changed). Nothing is held meanwhile: the box on top
    // at the send is named by its node's address, compared only.
    engine::MainThreadQueue::shared().post([box, top, depth] {
        // The message box object may have been replaced meanwhile, so its pointer is compared
        // before it is used.
        if (MsgBox() != box || box == nullptr) return;
        std::vector<engine::Node*> waits;
        const std::vector<MyMsgBox::BoxInfo_t*>& stack = box->GetStack();
        for (size_t i = 0; i < stack.size(); ++i) {
            if (stack[i]->type < MyMsgBox::kTypeNonClose) continue;
            // With depth 2 at the send, wait boxes at index 2 and above are newer and go; index 1
            // goes only if it is still the same node, and index 0 stays, as it belongs to
            // something earlier.
            if (i >= depth || (i + 1 == depth && stack[i]->node == top)) waits.push_back(stack[i]->node);
        }
        // Closing happens after the scan because it can change the stack being walked.
        for (engine::Node* node : waits) box->CloseBox(node);
    });
}

void GamePlayer::SendMsgForce(MsgBean* msg) {
    if (msg != nullptr && HasLiveSocket()) m_pSocketGame->SendMsg(msg);
}

void GamePlayer::ReqSynGuide(int guideId) {
    CGSynGuideReq req;
    req.SetGuideID(static_cast<short>(guideId));
    // Has to bypass SendMsg, which would hand the progress report to the tutorial itself instead
    // of the server.
    SendMsgForce(&req);
}

// ---- pending requests -------------------------------------------------------------

void GamePlayer::KeepOwned(const std::string& key, void* obj, void (*deleter)(void*)) {
    auto owned = m_mapReqDeleter.find(key);
    // Read before __sReq, which erases the deleter under this key; the replaced object needs its
    // own deleter, not the new one.
    void (*old)(void*) = owned != m_mapReqDeleter.end() ? owned->second : nullptr;
    void* replaced = __sReq(key, obj);
    // Registering the same object again gives null here, so an object still in use is not freed.
    if (replaced != nullptr && old != nullptr) old(replaced);
    if (obj != nullptr) m_mapReqDeleter[key] = deleter;
}

void* GamePlayer::__sReq(const std::string& key, void* obj) {
    // A plain registration does not own its object, so a deleter left from an earlier one must not
    // be applied to it. KeepOwned adds its deleter after this call.
    m_mapReqDeleter.erase(key);
    void* replaced = nullptr;
    auto it = m_mapReq.find(key);
    if (it != m_mapReq.end()) {
        replaced = it->second;
        m_mapReq.erase(it);
        if (replaced != obj) engine::log("GamePlayer : pending %s registered again", key.c_str());
    }
    // A null object is stored too: the key alone marks the request as pending, which is what
    // TakeReply tests.
    m_mapReq[key] = obj;
    // The displaced object is handed back instead of freed, since only the caller can know how to
    // dispose of it.
    return replaced == obj ? nullptr : replaced;
}

void* GamePlayer::__rReq(const std::string& key) {
    auto it = m_mapReq.find(key);
    if (it == m_mapReq.end()) return nullptr;
    void* obj = it->second;
    m_mapReq.erase(it);
    // The deleter is discarded without being run, so from here on the caller is responsible for
    // the object.
    m_mapReqDeleter.erase(key);
    return obj;
}

void* GamePlayer::__fReq(const std::string& key) const {
    auto it = m_mapReq.find(key);
    // Null means either no such request or one registered with a null object; this lookup cannot
    // tell them apart.
    return it != m_mapReq.end() ? it->second : nullptr;
}

void* GamePlayer::TakeReply(const std::string& key) {
    if (m_mapReq.find(key) == m_mapReq.end()) {
        // A duplicate or late reply leaves the boxes alone: the box on top
        // then is another request's wait box or a question the player is
        // answering, and closing it would lose that.
        engine::log("GamePlayer : reply to %s that nobody waits for ignored", key.c_str());
        return nullptr;
    }
    // Done only once the request is known to be pending, and before it is removed. The result may
    // still be null if it was registered without an object.
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
    return __rReq(key);
}

// ---- error display -------------------------------------------------------------------

void GamePlayer::ShowError(int code) {
    StaticErrorDefineBean* row = StaticMgr::GetError(code);
    if (row == nullptr) {
        char text[128];
        snprintf(text, sizeof(text), "未定义的错误 错误ID: %d", code);
        engine::log("GamePlayer : %s", text);
        // An unknown code gets a plain box with its number and returns early, without the error
        // sound.
        if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, text, nullptr, "确定", nullptr, 24);
        return;
    }
    if (SoundFactory* sound = SoundFactory::SharedSoundFactory()) sound->PlaySound(SND_ERROR, false);
    MainPanel* panel = UiRoot();
    auto tips = [row](int kind) {
        if (MyMsgBox* box = MsgBox())
            box->ConTips(row->Text3.c_str(), row->Text4.c_str(), row->Text5.c_str(), kind, nullptr);
    };
    switch (code) {
        case 100: {
            int kind = CON_TIPS_FLAG_BUY_GOLD;
            // The same code offers a different box depending on what the player was doing, read
            // from the pending requests. This only peeks, so the request must still be registered,
            // with a non-null object, when ShowError runs; after TakeReply the general kind is
            // shown. A station request wins over a garage one.
            if (__fReq("OpenNewStationReq") != nullptr) {
                kind = CON_TIPS_FLAG_BUY_GOLD_STATION;
            } else if (__fReq("GarageUpgradeReq") != nullptr) {
                kind = CON_TIPS_FLAG_BUY_GOLD_GARAGE;
            }
            tips(kind);
            break;
        }
        case 101:
            if (panel != nullptr) panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_TOKEN, 0);
            break;
        case 102:
            tips(CON_TIPS_FLAG_BUY_GEM);
            break;
        case 109:
            if (panel != nullptr) panel->OnShowBuyGoldPanel(BG_PANEL_TYPE_CAPTAIN, 0);
            break;
        case 1012:
            Hud("电力不足");
            break;
        case 1301:
            Hud("真遗憾，火车升级失败，再接再厉一定成功。");
            break;
        case 3802:
            Hud("司机已罢工，请支付工资后再使用自动发车功能");
            break;
        case 3814:
            Hud("真遗憾，技能扩充失败，再接再厉一定成功。");
            break;
        case 3815:
            Hud("真遗憾，技能升级失败，再接再厉一定成功。");
            break;
        case 4303:
            Hud("真遗憾，机车合成失败，再接再厉一定成功");
            break;
        default:
            // Codes without a case of their own show the texts of their static row.
            tips(CON_TIPS_FLAG_DETAIL);
            break;
    }
}

void GamePlayer::ShowErrorFlyMsg(int code) {
    StaticErrorDefineBean* row = StaticMgr::GetError(code);
    if (row != nullptr) {
        // The light variant: one line on the HUD, with no sound, box or purchase panel, whatever
        // the code.
        Hud(row->Text4.c_str());
        return;
    }
    char text[128];
    snprintf(text, sizeof(text), "未定义的错误 错误ID: %d", code);
    Hud(text);
}

// ---- player info and tutorial ----------------------------------------------------------

void GamePlayer::SetPlayerInfo(PlayerInfoPtr info) { m_pPlayerInfo = std::move(info); }

void GamePlayer::SetPlayerInfo(CGPlayerInfoNotice* info) {
    // Resetting to the pointer already held would delete the info in use.
    if (info == m_pPlayerInfo.get()) return;
    m_pPlayerInfo.reset(info);
}

int GamePlayer::IsPassGuide() const { return m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetIsPassGuide() : 0; }

void GamePlayer::OnMsgGuideNotice(CGGuideNotice* msg) {
    // The guide takes its state from the notice before either branch starts a guide on it.
    m_pGuide->Init(msg);
    if (IsPassGuide() == 0) {
        m_pGuide->InitForceGuide();
    } else {
        m_pGuide->CheckGuide_LevelUp(m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetLevel() : 0);
    }
}

void GamePlayer::SetLotteryData(LotteryData* data) {
    if (data != m_pLottery.get()) m_pLottery.reset(data);
}

// An index outside 0..4 gives 0 instead of reading past the array.
double GamePlayer::GetWorldCelebrationPoint(int i) const { return i >= 0 && i < 5 ? m_aCelePoint[i] : 0; }

// ---- item lists and handlers --------------------------------------------------------------

// The client never asks for an account exchange, so its reply is dropped.
void GamePlayer::onMsgExchangeAccountsRes(CGExchangeAccountsRes*) {}

// ---- senders the message boxes start ------------------------------------------------------

void GamePlayer::RecordReq(const std::string& name, std::vector<int64_t> args) {
    m_vSentReqs.push_back(SentReq{name, std::move(args)});
}

bool GamePlayer::reqFightGroupAnswer(int inviterId, int join) {
    // Before the tutorial is passed nothing answers it (the tutorial drops
    // it); after, only a live connection can. Without one no reply would
    // ever close the wait box.
    if (IsPassGuide() == 0) {
        engine::log("GamePlayer : fight-team answer to %d not sent during the tutorial", inviterId);
        return false;
    }
    if (!HasLiveSocket()) {
        engine::log("GamePlayer : fight-team answer to %d not sent, no connection", inviterId);
        return false;
    }
    // The wait box goes up before the send; the checks above make sure that SendMsg takes the
    // socket path and not the tutorial's.
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍后……");
    CGFightGroupAnswerReq req;
    req.SetIsJoin(static_cast<unsigned char>(join));
    req.SetWhoInvite(inviterId);
    SendMsg(&req);
    RecordReq("FightGroupAnswerReq", {inviterId, join});
    return true;
}

void GamePlayer::onMsgFightGroupAnswerRes(CGFightGroupAnswerRes* msg) {
    MyMsgBox* box = MsgBox();
    // Only the box of the answered invitation closes, never whatever box
    // happens to be on top by now.
    if (box != nullptr) box->CloseFightGroupAnswerBox();
    // The cast keeps codes above 32767 positive: a result of -1 reads as 65535. A null message
    // counts as success, so no error is shown.
    int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) ShowError(res);
    // Asked for last, after the answered box is closed and an error shown, and also after a
    // failure, so that one failed answer does not hold up the invitations still queued.
    if (box != nullptr) box->tryGetNextFightGroupInviter();
}
