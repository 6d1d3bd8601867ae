#pragma once
// The host's connection to the game server: synchronises the server clock,
// logs the role in with the login server's ticket, asks for the item bags
// and reports the player's state to the session.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgDispatchSocket.h"

class HostSession;
class CLUserLoginRes;
class CGPlayerInfoNotice;

class HostGameSocket : public CGMsgDispatchSocket, public CGIMsgDispatch {
public:
    // Owns the login reply; takes one reference on itself and connects to
    // the game server the reply names.
    HostGameSocket(HostSession& session, CLUserLoginRes* loginReply);
    ~HostGameSocket() override;

    void OnConnected() override;
    void OnKeepAliveRes(MsgBean& frame) override;
    void LoginToGame(int provinceId);

    void onMsgStationListNotice(CGStationListNotice& msg) override;
    void onMsgArrivalNotice(CGArrivalNotice& msg) override;
    void onMsgItemListRes(CGItemListRes& msg) override;
    void onMsgPlayerInfoNotice(CGPlayerInfoNotice& msg) override;
    void onMsgLoginToGameRes(CGLoginToGameRes& msg) override;

    const CGPlayerInfoNotice* GetPlayerInfo() const { return playerInfo_; }

private:
    HostSession& session_;
    CLUserLoginRes* loginReply_;
    CGPlayerInfoNotice* playerInfo_ = nullptr;
};
