/*
 * Carries the talk with the login server from connection to game start. Once the link is up, the
 * resource-version request goes out, and the sign of the byte count in its answer chooses between
 * an update, going on with the login, and a full-client tip. A user login reply with error code 0
 * becomes the base of a new SocketGame that is handed to Main. Main and the preloader are both
 * optional here, so the code tests them before use.
 */
#include "data/SocketLogin.h"

#include <climits>

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/SocketGame.h"
#include "zel/net/msg/CLMsgReadWrite.h"
#include "zel/net/msg/CLMsgs.h"

SocketLogin::SocketLogin(int rcFlag) : m_iRcFlag(rcFlag) {
    CLInitNetMsgWriter();
    CLInitNetMsgReaderAndDispatcher();
    SetPImd(this);
    SetIsSyncTime(false);
    retain();  // the network thread's reference
    // Comes last, so the message tables, the handler and the extra reference are in place before
    // the gate can start connecting.
    MyGate::Shared()->Login2Svr(this);
}

SocketLogin::~SocketLogin() = default;

void SocketLogin::OnConnected() {
    if (g_pPreloader == nullptr) return;
    g_pPreloader->setLoginConnect(true);
    startLoginProgress();
}

void SocketLogin::OnNetErr() {
    engine::log("SocketLogin::OnNetErr");
    if (g_pPreloader != nullptr) g_pPreloader->setLoginConnect(false);
}

// Build "12" with local version 345 gives 12 * 100000 + 345 = 1200345. An empty text, or one with
// a non-digit such as "12a", counts as build 0 and yields the local version alone.
int SocketLogin::CurVerNumber(int localResVersion, const std::string& buildText) {
    long long build = 0;
    for (char c : buildText) {
        if (c < '0' || c > '9') {
            engine::log("SocketLogin : build text \"%s\" is not a number", buildText.c_str());
            build = 0;
            break;
        }
        build = build * 10 + (c - '0');
        // Stopping here keeps a long digit string from overflowing the 64-bit value; the range
        // check below then rejects the result.
        if (build > INT_MAX) break;
    }
    long long number = build * 100000LL + localResVersion;
    if (number > INT_MAX || number < INT_MIN) {
        engine::log("SocketLogin : version number of build \"%s\" out of range", buildText.c_str());
        return localResVersion;
    }
    return static_cast<int>(number);
}

void SocketLogin::startLoginProgress() {
    m_pMdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    CLResourceVerReq req;
    int local = m_pMdl != nullptr ? m_pMdl->GetLocalResVersionNumber() : 0;
    req.SetCurVerNumber(CurVerNumber(local, g_pPreloader != nullptr ? g_pPreloader->GetBuildStr() : ""));
    req.SetUrlTag(g_pPreloader != nullptr ? g_pPreloader->GetChannelSign() : "");
    SendMsg(&req);
}

void SocketLogin::reqBindWXToOld(int, const std::string&) {}

void SocketLogin::reqCheckWXHaveOld() {}

void SocketLogin::onMsgResourceVerRes(CLResourceVerRes& msg) {
    engine::log("SocketLogin::onMsgResourceVerRes getbytes=%d", msg.GetBytes());
    // Positive means there is something to download, zero lets the login continue, and negative
    // sends the player to the full client at the base URL.
    if (msg.GetBytes() > 0) {
        // Falls back to Main when no downloader was known at the time of the request.
        MyDownLoader* mdl = m_pMdl != nullptr ? m_pMdl : (g_pMain != nullptr ? g_pMain->GetMdl() : nullptr);
        if (mdl != nullptr) mdl->DoWork(&msg);
    } else if (msg.GetBytes() == 0) {
        if (g_pMain != nullptr) g_pMain->DoReplaceLoadRes(false);
    } else {
        MyGate::Shared()->TipsDownLoadFullClient(msg.GetBaseUrl());
    }
}

// On an error the message keeps its delete flag and stays with the dispatcher; on success the flag
// is cleared before SocketGame takes the pointer.
void SocketLogin::onMsgUserLoginRes(CLUserLoginRes& msg) {
    // The platform user id is never written to the log.
    engine::log("SocketLogin::onMsgUserLoginRes 1 \n\t nm.GetErrorCode()=%d \n\t g_pMain->GetThirdAlias().length()=%d \n\t",
                msg.GetErrorCode(), g_pMain != nullptr ? static_cast<int>(g_pMain->GetThirdAlias().length()) : 0);
    if (msg.GetErrorCode() != 0) {
        engine::log("ec:%d, em:%s", msg.GetErrorCode(), msg.GetThirdMsg().c_str());
        if (msg.GetErrorCode() == 100 && g_pPreloader != nullptr) {
            g_pPreloader->OpenMsgBox("登录失败，请稍候再试！", -1);
        }
        return;
    }
    msg.deleteAfterDispatch = false;  // the game connection owns it now
    SocketGame* game = new SocketGame(&msg);
    if (g_pMain != nullptr) {
        g_pMain->SetSocketGame(game);
    } else {
        engine::log("SocketLogin : no Main to own the game connection");
        // The constructor has already begun to connect, so without an owner the link is closed and
        // the creator's reference given up.
        game->Close();
        game->release();
    }
}

void SocketLogin::onMsgQQUserInfoNotice(CLQQUserInfoNotice& msg) {
    if (g_pMain == nullptr) return;
    // Main keeps the pointer past this call, so the dispatcher must not delete it. Without Main
    // the flag is left as it was.
    msg.deleteAfterDispatch = false;
    g_pMain->SetQquin(&msg);
}

void SocketLogin::onMsgBindWXToOldRes(CLBindWXToOldRes&) {}

void SocketLogin::onMsgCheckWXHaveOldRes(CLCheckWXHaveOldRes&) {}
