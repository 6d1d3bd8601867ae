#pragma once
// The host's connection to the login server: checks the resource version,
// logs the platform account in and hands the reply to the session, which
// opens the game connection. No time synchronisation on this connection.
#include "zel/net/msg/CLIMsgDispatch.h"
#include "zel/net/msg/CLMsgDispatchSocket.h"

class HostSession;

class HostLoginSocket : public CLMsgDispatchSocket, public CLIMsgDispatch {
public:
    // Takes one reference on itself for the network thread and connects.
    explicit HostLoginSocket(HostSession& session);
    ~HostLoginSocket() override;

    void OnConnected() override;
    void onMsgUserLoginRes(CLUserLoginRes& msg) override;
    void onMsgQQUserInfoNotice(CLQQUserInfoNotice& msg) override;
    void onMsgResourceVerRes(CLResourceVerRes& msg) override;

private:
    void SendLogin();

    HostSession& session_;
};
