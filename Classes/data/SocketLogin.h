#pragma once
// SocketLogin: the connection to the login server.
//
// It asks whether the client's resources are current, lets the resource
// update run or the login go on, hands the login reply to a new game
// connection (SocketGame) and keeps the platform user-info notice in Main.
// The constructor asks the gate (MyGate::Login2Svr) to connect it; Main
// owns it. Handlers run on the main thread from Update().
//
// Use without the gate list: MyGate::Shared()->SetLoginServer(host, port),
// then main->SetSocketLogin(new SocketLogin(0)) and call main->update(dt)
// once per frame, which pumps both connections; the login reply hands a
// connected SocketGame to Main::SetSocketGame, and the next update releases
// this connection once it closed.
#include "zel/net/msg/CLIMsgDispatch.h"
#include "zel/net/msg/CLMsgDispatchSocket.h"

class MyDownLoader;

class SocketLogin : public CLMsgDispatchSocket, public CLIMsgDispatch {
public:
    // rcFlag: 1 for a login retried over port 80, else 0.
    explicit SocketLogin(int rcFlag);
    ~SocketLogin() override;

    void OnConnected() override;
    void OnNetErr() override;

    // Sends the resource-version request.
    void startLoginProgress();
    // The number sent as CurVerNumber: the local resource version plus
    // 100000 times the build number.
    static int CurVerNumber(int localResVersion, const std::string& buildText);
    int GetRcFlag() const { return m_iRcFlag; }

    void reqBindWXToOld(int playerId, const std::string& safeCode);
    void reqCheckWXHaveOld();

    void onMsgUserLoginRes(CLUserLoginRes& msg) override;
    void onMsgQQUserInfoNotice(CLQQUserInfoNotice& msg) override;
    void onMsgResourceVerRes(CLResourceVerRes& msg) override;
    void onMsgBindWXToOldRes(CLBindWXToOldRes& msg) override;
    void onMsgCheckWXHaveOldRes(CLCheckWXHaveOldRes& msg) override;

private:
    int m_iRcFlag = 0;
    MyDownLoader* m_pMdl = nullptr;  // not owned
};
