/*
 * Runs the game server side of a session: the constructor sets up the message tables and connects,
 * OnConnected sends the login, and an accepted login leads to the request for the item bags. The
 * other handlers pass what arrives on to the session. The socket owns two messages, the login
 * reply it was given and the latest player info, and deletes both in its destructor.
 */
#include "HostGameSocket.h"

#include <string>

#include "HostSession.h"
#include "base/Log.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

HostGameSocket::HostGameSocket(HostSession& session, CLUserLoginRes* loginReply)
    : session_(session), loginReply_(loginReply) {
    CGInitNetMsgWriter();
    CGInitNetMsgReaderAndDispatcher();
    SetPImd(this);
    retain();
    // The port travels as an unsigned 16-bit field but is held as a short.
    const unsigned short port = static_cast<unsigned short>(loginReply_->GetPort());
    engine::log("SocketGame Connect 0 %s:%d", loginReply_->GetIp().c_str(), port);
    Connect(loginReply_->GetIp().c_str(), port);
    engine::log("SocketGame Connect 1");
}

HostGameSocket::~HostGameSocket() {
    delete loginReply_;
    delete playerInfo_;
}

void HostGameSocket::OnConnected() {
    session_.onGameConnected(GetProbeCount());
    // Status 1 logs in with province 0; with another status the role is new and the province from
    // the options goes along.
    if (loginReply_->GetUserStatus() == 1) {
        LoginToGame(0);
    } else {
        session_.trace("game: new player, home province %d picked", session_.options().province);
        LoginToGame(session_.options().province);
    }
}

void HostGameSocket::LoginToGame(int provinceId) {
    const HostOptions& o = session_.options();
    CGLoginToGameReq req;
    req.SetPlayerID(loginReply_->GetPlayerID());
    req.SetUserStatus(loginReply_->GetUserStatus());
    req.SetToken(loginReply_->GetToken());
    req.SetMd5chk(loginReply_->GetMd5chk());
    req.SetProvinceID(static_cast<short>(provinceId));
    std::string user = o.user, key = o.key, ext = o.ext, extKey, nick = session_.nickname();
    req.SetThirdID(user);
    req.SetThirdKey(key);
    req.SetThirdExt(ext);
    req.SetThirdExtKey(extKey);
    req.SetThirdNickName(nick);
    SendMsg(&req);
}

void HostGameSocket::OnKeepAliveRes(MsgBean&) { session_.onKeepAlive(); }

void HostGameSocket::onMsgLoginToGameRes(CGLoginToGameRes& msg) {
    // A refusal ends the exchange here: the session is told of the failure and no item request
    // follows.
    if (msg.GetErrorCode() != 0) {
        session_.fail("login to the game refused with code " +
                      std::to_string(msg.GetErrorCode()));
        return;
    }
    session_.onLoggedIn();
    CGItemListReq req;
    req.SetPages(3);
    SendMsg(&req);
}

void HostGameSocket::onMsgPlayerInfoNotice(CGPlayerInfoNotice& msg) {
    // Clearing the flag keeps the dispatcher from deleting the message, which this socket then
    // owns. The former notice is deleted first, so a pointer from GetPlayerInfo is valid only
    // until the next notice.
    msg.deleteAfterDispatch = false;
    delete playerInfo_;
    playerInfo_ = &msg;
    session_.onPlayerInfo(msg);
}

void HostGameSocket::onMsgStationListNotice(CGStationListNotice& msg) { session_.onStations(msg); }

void HostGameSocket::onMsgItemListRes(CGItemListRes& msg) { session_.onItems(msg); }

void HostGameSocket::onMsgArrivalNotice(CGArrivalNotice& msg) { session_.onArrival(msg); }
