#pragma once
// SocketGame: the connection to the game server and the receiver of every
// game-server message.
//
// Made from the login server's reply (address, port, player id, token), it
// connects at once, logs the role in when the link is up (or lets a new
// player choose the home province first), creates GamePlayer on the first
// player info of the connection, keeps the notices a rebuild needs, and
// hands every other message to GamePlayer or one of its managers as
// GameMsgRoutes.def says. Handlers run on the main thread from Update().
//
// The player info and the commodity list are shared with GamePlayer, which
// keeps reading them after this connection is gone; GamePlayer also holds a
// reference on the connection while it uses it.
#include <map>
#include <memory>

#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgDispatchSocket.h"

class CLUserLoginRes;

class SocketGame : public CGMsgDispatchSocket, public CGIMsgDispatch {
public:
    // Takes ownership of the login reply and connects to its Ip:Port.
    explicit SocketGame(CLUserLoginRes* loginRes);
    ~SocketGame() override;

    // Decodes one frame, then deletes the players retired by its handler.
    void DispatchMsg(MsgBean& frame) override;

    void OnConnected() override;
    void OnSendErr() override;
    void OnNetErr() override;
    // Counts the keep-alive replies.
    void OnKeepAliveRes(MsgBean& frame) override;

    // Sends the login-to-game request with the home province (0 for a
    // player who already has a company).
    void LoginToGame(int provinceId);
    // Re-creates GamePlayer from the kept notices when the forced tutorial
    // ends: the new player has the tutorial passed and selects again the
    // train and stations that were current.
    void RebuildPlayerSelf();

    CLUserLoginRes* GetLoginRes() const { return m_pLoginRes; }
    CGPlayerInfoNotice* GetPlayerInfo() const { return m_pPlayerInfo.get(); }
    CGStationListNotice* GetStationList() const { return m_pStationList; }
    CGGuideNotice* GetGuideNotice() const { return m_pGuideNotice; }
    CGRmbTrainCoidListNotice* GetCoidList() const { return m_pCoidList.get(); }
    // The error code of the last login-to-game reply; -1 before the first.
    int GetLoginToGameCode() const { return m_iLoginToGameCode; }
    // Keep-alive replies received on this connection.
    int GetKeepAliveCount() const { return m_iKeepAliveCount; }

    // ---- handlers with logic of their own ----
    void onMsgStationListNotice(CGStationListNotice& msg) override;
    void onMsgItemListRes(CGItemListRes& msg) override;
    void onMsgPlayerInfoNotice(CGPlayerInfoNotice& msg) override;
    void onMsgLoginToGameRes(CGLoginToGameRes& msg) override;
    void onMsgSystemAnnounceNotice(CGSystemAnnounceNotice& msg) override;
    void onMsgGuideNotice(CGGuideNotice& msg) override;
    void onMsgRmbTrainCoidListNotice(CGRmbTrainCoidListNotice& msg) override;
    void onMsgTrainDataFirstSendFinishNotice(CGTrainDataFirstSendFinishNotice& msg) override;

    // ---- forwarded handlers (GameMsgRoutes.def) ----
#define ROUTE_PLAYER(Id, Name, Method) void onMsg##Name(CG##Name& msg) override;
#define ROUTE_CHAT(Id, Name, Method) void onMsg##Name(CG##Name& msg) override;
#define ROUTE_NEWS(Id, Name, Method) void onMsg##Name(CG##Name& msg) override;
#define ROUTE_IGNORE(Id, Name) void onMsg##Name(CG##Name& msg) override;
#include "data/GameMsgRoutes.def"

private:
    CLUserLoginRes* m_pLoginRes = nullptr;
    std::shared_ptr<CGPlayerInfoNotice> m_pPlayerInfo;
    CGStationListNotice* m_pStationList = nullptr;
    CGGuideNotice* m_pGuideNotice = nullptr;
    std::shared_ptr<CGRmbTrainCoidListNotice> m_pCoidList;
    // Province id -> status, filled by a rebuild.
    std::map<short, int> m_mapProvince;
    int m_iLoginToGameCode = -1;
    int m_iKeepAliveCount = 0;
};
