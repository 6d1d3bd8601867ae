/*
 * Runs the game server connection: it connects with the login reply, logs the player in and passes
 * each incoming message to the current GamePlayer or one of its helpers. Player info, the station
 * list, the guide notice and the train id list are also kept here, because a GamePlayer can be
 * replaced while the connection lives on. RebuildPlayerSelf feeds them to the new player. Since a
 * handler may replace the player, the global pointer is read again after calls that could do so.
 * Plain forwarding handlers are generated by macros at the end.
 */
#include "data/SocketGame.h"

#include "app/CreatePanel.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/ChatData.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "data/NewbieGuideMgr.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "util/FuncDefine.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

namespace {

ChinaMap* TheMap() {
    if (g_pMain == nullptr || g_pMain->GetSceneLayer() == nullptr) return nullptr;
    return dynamic_cast<ChinaMap*>(g_pMain->GetSceneLayer()->GetMapLayer());
}

// Returns -1 for a missing train or one without a bag item; RebuildPlayerSelf uses the same value
// for no selection.
int InBagIdOf(TrainData* train) {
    if (train == nullptr || train->GetItemElement() == nullptr) return -1;
    return train->GetItemElement()->GetInBagID();
}

int StationIdOf(StationData* station) {
    if (station == nullptr || station->GetSle() == nullptr) return -1;
    return station->GetSle()->GetStationID();
}

}  // namespace

SocketGame::SocketGame(CLUserLoginRes* loginRes) : m_pLoginRes(loginRes) {
    // The message writers, readers and dispatcher are set up before Connect, so they are ready for
    // the first message.
    CGInitNetMsgWriter();
    CGInitNetMsgReaderAndDispatcher();
    SetPImd(this);
    if (m_pLoginRes == nullptr) {
        engine::log("SocketGame : no login reply, not connecting");
        SetConnectStatus(CS_FAILED);
        return;
    }
    if (static_cast<unsigned short>(m_pLoginRes->GetPort()) == 80 && g_pMain != nullptr) {
        g_pMain->SetIsTryPort80(false);
    }
    // Taken before Connect, so the reference already exists when the network side starts. The path
    // without a login reply returns earlier and takes none.
    retain();  // the network thread's reference
    // The cast restores ports above 32767: a port held as -25536 becomes 40000.
    const unsigned short port = static_cast<unsigned short>(m_pLoginRes->GetPort());
    engine::log("SocketGame Connect 0 %s:%d", m_pLoginRes->GetIp().c_str(), port);
    Connect(m_pLoginRes->GetIp().c_str(), port);
    engine::log("SocketGame Connect 1");
}

// May run on the network thread (see ClientSocket): only frees what it owns.
// The player never outlives its use of this connection, since it holds a
// reference while it is set; what it shares (player info, commodity list)
// stays alive through the shared pointers.
SocketGame::~SocketGame() {
    delete m_pLoginRes;
    delete m_pStationList;
    delete m_pGuideNotice;
    m_mapProvince.clear();
}

void SocketGame::DispatchMsg(MsgBean& frame) {
    CGMsgDispatchSocket::DispatchMsg(frame);
    // Runs after the handler has returned, because a handler may replace the player while code of
    // the old one is still on the call stack. Freeing the old player inside the handler would pull
    // it away from that code.
    GamePlayer::FlushRetired();
}

void SocketGame::OnConnected() {
    if (g_pMain != nullptr) g_pMain->SetIsTryPort80(false);
    // User status 1 logs in at once with province 0. Any other status opens the creation screen
    // instead, and no login is sent from here.
    if (m_pLoginRes != nullptr && m_pLoginRes->GetUserStatus() == 1) {
        LoginToGame(0);
    } else if (g_pMain != nullptr) {
        g_pMain->ShowCreateUI();
    }
}

void SocketGame::OnSendErr() {}

void SocketGame::OnNetErr() {
    engine::log("SocketGame::OnNetErr");
    if (MyMsgBox* box = MsgBox()) box->NonClose("网络连接异常断开！");
}

void SocketGame::OnKeepAliveRes(MsgBean& frame) {
    ClientSocket::OnKeepAliveRes(frame);
    ++m_iKeepAliveCount;
}

// Sends back the identity from the login reply together with the chosen province. The third-party
// account fields are filled only while the main object exists, and the nickname only when its user
// info is there too.
void SocketGame::LoginToGame(int provinceId) {
    if (m_pLoginRes == nullptr) return;
    CGLoginToGameReq req;
    req.SetPlayerID(m_pLoginRes->GetPlayerID());
    req.SetToken(m_pLoginRes->GetToken());
    req.SetUserStatus(m_pLoginRes->GetUserStatus());
    req.SetMd5chk(m_pLoginRes->GetMd5chk());
    req.SetProvinceID(static_cast<short>(provinceId));
    if (g_pMain != nullptr) {
        req.SetThirdID(g_pMain->GetThirdUid());
        req.SetThirdKey(g_pMain->GetThirdKey());
        req.SetThirdExt(g_pMain->GetThirdExt());
        req.SetThirdExtKey(g_pMain->GetThirdExtKey());
        if (g_pMain->GetQquin() != nullptr) req.SetThirdNickName(g_pMain->GetQquin()->GetNickname());
    }
    SendMsg(&req);
}

// Replaces the player on a live connection and restores its state from what this object kept. The
// order matters: read the old player, replace it, give the new one its data, rebuild the UI, then
// replay the stored notices.
void SocketGame::RebuildPlayerSelf() {
    int trainId = -1;
    int srcId = -1;
    int destId = -1;
    GamePlayer* old = g_pGamePlayer;
    if (old != nullptr) {
        // The selection is carried over as ids, not pointers, because the objects belong to the
        // player about to be replaced. An id stays -1 when nothing was selected.
        trainId = InBagIdOf(old->GetTrainData());
        srcId = StationIdOf(old->GetCurSrcStationData());
        destId = StationIdOf(old->GetCurDestStationData());
        // The copy held here is refreshed from the old player, whose statuses may have changed
        // since. Without an old player the earlier copy is used as it stands.
        m_mapProvince.clear();
        for (const auto& entry : old->GetProvinceStatuses()) {
            m_mapProvince[static_cast<short>(entry.first)] = entry.second;
        }
    }
    GamePlayer::Replace(new GamePlayer());
    GamePlayer* player = g_pGamePlayer;
    player->MyInit(trainId, srcId, destId);
    player->SetSocketGame(this);
    // Marks the tutorial as passed in the stored info. The next player info that also reports it
    // passed then sees no change from 0 to 1, and onMsgPlayerInfoNotice does not create yet
    // another player for it.
    if (m_pPlayerInfo != nullptr) m_pPlayerInfo->SetIsPassGuide(1);
    player->SetPlayerInfo(m_pPlayerInfo);
    if (m_pCoidList != nullptr) {
        player->SetRmbTrainCoidList(m_pCoidList);
        player->OnMsgRmbTrainCoidListNotice(m_pCoidList.get());
    }
    std::map<int, int> provinces;
    for (const auto& entry : m_mapProvince) provinces[entry.first] = entry.second;
    player->SetProvinceOpenListNotice(provinces);
    // Comes before the station replay, which activates stations on the map and skips that step
    // when no map exists.
    if (g_pMain != nullptr) g_pMain->rebuildUI();
    // The replays keep the notices they are given; hand them back to this
    // connection's fields rather than keeping them twice.
    if (m_pStationList != nullptr) {
        CGStationListNotice* list = m_pStationList;
        // The handler deletes a stored list that differs from the one it receives. With the field
        // cleared it has nothing to delete and stores the same pointer again, so the list keeps a
        // single owner.
        m_pStationList = nullptr;
        onMsgStationListNotice(*list);
    }
    if (m_pGuideNotice != nullptr) {
        CGGuideNotice* guide = m_pGuideNotice;
        // Ownership passes through the handler in the same way as for the station list.
        m_pGuideNotice = nullptr;
        onMsgGuideNotice(*guide);
    }
    // Re-read: a replay may have handed over again.
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr) {
        g_pGamePlayer->GetGuide()->CheckGuide_LevelUp(1);
    }
}

// ---- handlers with logic of their own ---------------------------------------

void SocketGame::onMsgLoginToGameRes(CGLoginToGameRes& msg) {
    // Stored before the check, so a refusal code is kept as well as success.
    m_iLoginToGameCode = msg.GetErrorCode();
    if (msg.GetErrorCode() != 0) {
        engine::log("SocketGame : login to game refused (%d)", msg.GetErrorCode());
        // A new player asked for a company: let them choose again.
        if (g_pMain != nullptr && g_pMain->GetCreatePanel() != nullptr) g_pMain->GetCreatePanel()->OnLoginFailed();
        return;
    }
    // Reached only after an accepted login; the item lists are then handled by onMsgItemListRes.
    CGItemListReq req;
    req.SetPages(3);
    SendMsg(&req);
}

void SocketGame::onMsgPlayerInfoNotice(CGPlayerInfoNotice& msg) {
    // The shared pointer becomes the owner, so the dispatcher must not delete the message as well.
    // The player and this connection share it.
    msg.deleteAfterDispatch = false;
    std::shared_ptr<CGPlayerInfoNotice> fresh(&msg);
    GamePlayer* player = g_pGamePlayer;
    // A new player for the first info of this connection (a relogin) and
    // when the server first reports the forced tutorial as passed.
    bool create = player == nullptr || m_pPlayerInfo == nullptr ||
                  (m_pPlayerInfo->GetIsPassGuide() != 1 && fresh->GetIsPassGuide() == 1);
    // The decision above compares the stored info with the new one, so it has to be made before
    // the stored info is overwritten. Stored 0 and new 1 give a new player; stored 1 and new 1
    // keep the current one.
    if (create) GamePlayer::Replace(new GamePlayer());
    m_pPlayerInfo = fresh;
    player = g_pGamePlayer;
    player->SetPlayerInfo(m_pPlayerInfo);
    player->SetSocketGame(this);
    if (g_pMain != nullptr) g_pMain->InitUI(false);
}

void SocketGame::onMsgStationListNotice(CGStationListNotice& msg) {
    msg.deleteAfterDispatch = false;
    // The comparison protects a replayed list, which may be the stored one, from being freed just
    // before use.
    if (m_pStationList != &msg) delete m_pStationList;
    m_pStationList = &msg;
    // The list is already stored at this point, so one that arrives without a player can still be
    // replayed by RebuildPlayerSelf. An empty list replaces the stored one but leaves the player's
    // stations untouched.
    if (msg.GetStationListLen() <= 0 || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->SetStationList(&msg);
    ChinaMap* map = TheMap();
    if (map == nullptr) return;
    for (int i = 0; i < msg.GetStationListLen(); ++i) {
        CGStationListElement* e = msg.GetPStationList()[i];
        if (e != nullptr) map->ActiveStation(e->GetStationID());
    }
}

void SocketGame::onMsgItemListRes(CGItemListRes& msg) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    switch (msg.GetPacketType()) {
        case BagType_Train:
            // The trains take their elements out of the reply.
            if (msg.GetItemListLen() > 0) player->SetTrainListData(&msg);
            // Map focus and the enter-station hint are updated even when the train list is empty.
            if (ChinaMap* map = TheMap()) map->InitFocus();
            if (g_pGamePlayer != nullptr && g_pGamePlayer->GetNewbieGuideMgr() != nullptr) {
                g_pGamePlayer->GetNewbieGuideMgr()->CSGFirstEnterGame();
            }
            break;
        case BagType_Part:
            if (msg.GetItemListLen() > 0) {
                // The player goes on using this reply as its part list, so it must outlive the
                // dispatch.
                msg.deleteAfterDispatch = false;
                player->SetPartList(&msg);
            }
            break;
        case BagType_Capt:
            if (msg.GetItemListLen() > 0) player->setCaptainList(&msg);
            break;
        default:
            break;
    }
}

void SocketGame::onMsgGuideNotice(CGGuideNotice& msg) {
    GamePlayer* player = g_pGamePlayer;
    // While the tutorial is not passed, the UI is shown before the notice reaches the player. The
    // player is read again below because showing the UI may have changed it.
    if (player != nullptr && player->IsPassGuide() == 0 && g_pMain != nullptr) g_pMain->ShowUI();
    msg.deleteAfterDispatch = false;
    if (m_pGuideNotice != &msg) delete m_pGuideNotice;
    m_pGuideNotice = &msg;
    if (g_pGamePlayer != nullptr) g_pGamePlayer->OnMsgGuideNotice(&msg);
}

void SocketGame::onMsgTrainDataFirstSendFinishNotice(CGTrainDataFirstSendFinishNotice&) {
    if (g_pMain != nullptr) g_pMain->ShowUI();
}

void SocketGame::onMsgRmbTrainCoidListNotice(CGRmbTrainCoidListNotice& msg) {
    // Kept by shared pointer, so the list survives a change of player and the next one can be
    // given the same object. It is stored even when no player exists yet.
    msg.deleteAfterDispatch = false;
    m_pCoidList.reset(&msg);
    if (g_pGamePlayer == nullptr) return;
    g_pGamePlayer->SetRmbTrainCoidList(m_pCoidList);
    g_pGamePlayer->OnMsgRmbTrainCoidListNotice(&msg);
}

void SocketGame::onMsgSystemAnnounceNotice(CGSystemAnnounceNotice& msg) {
    // Announcements that arrive during the forced tutorial are dropped.
    if (g_pGamePlayer == nullptr || g_pGamePlayer->IsPassGuide() != 1) return;
    g_pGamePlayer->OnMsgSystemAnnounceNotice(&msg);
}

// ---- forwarded handlers -------------------------------------------------------

namespace {

// Calls chat methods that take just the message. The overload below serves the chat notice method,
// which has an extra flag, so ROUTE_CHAT can use one form for both.
template <class M>
void ToChat(ChatData* chat, void (ChatData::*method)(M*), M* msg) {
    (chat->*method)(msg);
}

void ToChat(ChatData* chat, void (ChatData::*method)(CGChatNotice*, bool), CGChatNotice* msg) {
    (chat->*method)(msg, false);
}

}  // namespace

// The route table included at the end expands each entry into a handler definition through these
// macros. Id is not used in them. A message that arrives without a player is dropped.
#define ROUTE_PLAYER(Id, Name, Method)                                    \
    void SocketGame::onMsg##Name(CG##Name& msg) {                         \
        if (g_pGamePlayer != nullptr) g_pGamePlayer->Method(&msg);        \
    }
// Also drops the message when the player has no chat data, so the method is not called on a null
// object.
#define ROUTE_CHAT(Id, Name, Method)                                      \
    void SocketGame::onMsg##Name(CG##Name& msg) {                         \
        if (g_pGamePlayer != nullptr && g_pGamePlayer->getChatData())     \
            ToChat(g_pGamePlayer->getChatData(), &ChatData::Method, &msg); \
    }
#define ROUTE_NEWS(Id, Name, Method)                                       \
    void SocketGame::onMsg##Name(CG##Name& msg) {                          \
        if (g_pGamePlayer != nullptr && g_pGamePlayer->getDailyNewsData()) \
            g_pGamePlayer->getDailyNewsData()->Method(&msg);               \
    }
// Defines an empty handler, for messages that are accepted but need no reaction.
#define ROUTE_IGNORE(Id, Name) \
    void SocketGame::onMsg##Name(CG##Name&) {}
#include "data/GameMsgRoutes.def"
