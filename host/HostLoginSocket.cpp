/*
 * Carries the login server exchange in a fixed order: connect, send the resource version, log in
 * once the server reports nothing to download, and hand the reply to the session. Each answer
 * triggers the next request, so no state is kept here between them.
 */
#include "HostLoginSocket.h"

#include <string>

#include "HostSession.h"
#include "base/Log.h"
#include "zel/net/msg/CLMsgReadWrite.h"
#include "zel/net/msg/CLMsgs.h"

HostLoginSocket::HostLoginSocket(HostSession& session) : session_(session) {
    CLInitNetMsgWriter();
    CLInitNetMsgReaderAndDispatcher();
    SetPImd(this);
    SetIsSyncTime(false);
    retain();
    const HostOptions& o = session_.options();
    Connect(o.loginHost.c_str(), static_cast<unsigned short>(o.loginPort));
}

HostLoginSocket::~HostLoginSocket() = default;

void HostLoginSocket::OnConnected() {
    session_.onLoginConnected();
    const HostOptions& o = session_.options();
    CLResourceVerReq req;
    // Build and resource version share one number: build 12 with resource version 345 gives
    // 1200345. The two parts stay apart as long as the resource version is below 100000.
    req.SetCurVerNumber(o.build * 100000 + o.resourceVersion);
    std::string tag = o.channel;
    req.SetUrlTag(tag);
    SendMsg(&req);
}

void HostLoginSocket::onMsgResourceVerRes(CLResourceVerRes& msg) {
    engine::log("HostLoginSocket::onMsgResourceVerRes getbytes=%d", msg.GetBytes());
    session_.onResourceChecked(msg.GetBytes());
    // With a byte count other than 0 no login is sent from here; the session has just been told
    // the count.
    if (msg.GetBytes() == 0) SendLogin();
}

void HostLoginSocket::SendLogin() {
    const HostOptions& o = session_.options();
    CLUserLoginReq req;
    std::string user = o.user, key = o.key, ext = o.ext;
    req.SetThirdUserID(user);
    req.SetThirdKey(key);
    req.SetThirdExt(ext);
    req.SetRcflag(0);
    SendMsg(&req);
}

void HostLoginSocket::onMsgQQUserInfoNotice(CLQQUserInfoNotice& msg) {
    session_.onProfile(msg.GetNickname());
}

void HostLoginSocket::onMsgUserLoginRes(CLUserLoginRes& msg) {
    if (msg.GetErrorCode() != 0) {
        engine::log("ec:%d, em:%s", msg.GetErrorCode(), msg.GetThirdMsg().c_str());
        session_.fail("login refused with code " + std::to_string(msg.GetErrorCode()) +
                      (msg.GetThirdMsg().empty() ? "" : " (" + msg.GetThirdMsg() + ")"));
        return;
    }
    // The reply has to outlive this dispatch, so its automatic deletion is turned off before the
    // session receives the pointer.
    msg.deleteAfterDispatch = false;
    session_.onLoginReply(&msg);
}
