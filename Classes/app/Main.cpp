#include "app/Main.h"

#include <algorithm>

#include "app/MyAlns.h"
#include "app/MyDownLoader.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "platform/UserDefaults.h"
#include "data/SocketGame.h"
#include "data/SocketLogin.h"
#include "scene/Director.h"
#include "sprites/AnimationCache.h"
#include "static/StaticMgr.h"
#include "zel/net/msg/CLMsgs.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"

Main* g_pMain = nullptr;

Main* Main::create() { return engine::createObject<Main>(); }

Main::Main() { g_pMain = this; }

Main::~Main() {
    if (m_pSocketLogin != nullptr) {
        m_pSocketLogin->Close();
        m_pSocketLogin->release();
        m_pSocketLogin = nullptr;
    }
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Close();
        m_pSocketGame->release();
        m_pSocketGame = nullptr;
    }
    delete m_pQquin;
    m_pQquin = nullptr;
    if (g_pMain == this) g_pMain = nullptr;
}

bool Main::init() {
    if (!engine::Layer::init()) return false;
    // The box layer dims the screen: it is made without the no-mask flag.
    m_pMbx = new MyMsgBox();
    if (!m_pMbx->init()) {
        delete m_pMbx;
        m_pMbx = nullptr;
        return false;
    }
    m_pMbx->autorelease();
    addChild(m_pMbx, 55);

    if (m_pHud != nullptr) removeChild(m_pHud, true);
    m_pHud = HeadUpDisplay::create();
    if (m_pHud != nullptr) {
        m_pHud->setPositionY(SCR_H * 0.28125f);
        addChild(m_pHud, 60);
    }
    return true;
}

void Main::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

bool Main::IsMasked(engine::Node* node, const engine::Vec2* point) {
    if (m_pInfoNode != nullptr && m_pInfoNode->isVisible()) return false;
    // A mask may be destroyed (and unregister itself) while asked; iterate
    // over a copy.
    std::vector<MyMaskLayer*> masks = m_vMasks;
    for (MyMaskLayer* mask : masks) {
        if (mask->IsMaskedNode(node, point)) return true;
    }
    return false;
}

void Main::RegisterMaskLayer(MyMaskLayer* mask) {
    if (mask != nullptr) m_vMasks.push_back(mask);
}

void Main::UnRegisterMaskLayer(MyMaskLayer* mask) {
    auto it = std::find(m_vMasks.begin(), m_vMasks.end(), mask);
    if (it != m_vMasks.end()) m_vMasks.erase(it);
}

void Main::ShowHudTxt(const char* text) {
    if (m_pHud != nullptr) m_pHud->ShowInfo(text != nullptr ? text : "");
}

// ---- connections and login ----------------------------------------------------

void Main::SetSocketLogin(SocketLogin* login) {
    if (login == m_pSocketLogin) return;
    if (m_pSocketLogin != nullptr) {
        m_pSocketLogin->Close();
        m_pSocketLogin->release();
    }
    m_pSocketLogin = login;
}

void Main::SetSocketGame(SocketGame* game) {
    // The login connection may be dispatching this very call: close it now,
    // release it on a later frame.
    if (m_pSocketLogin != nullptr) m_pSocketLogin->Close();
    if (game == m_pSocketGame) return;
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Close();
        m_pSocketGame->release();
    }
    m_pSocketGame = game;
}

void Main::ReleaseClosedLogin() {
    if (m_pSocketLogin == nullptr) return;
    int status = m_pSocketLogin->GetConnectStatus();
    if (status != ClientSocket::CS_CLOSED && status != ClientSocket::CS_FAILED) return;
    m_pSocketLogin->release();
    m_pSocketLogin = nullptr;
}

void Main::update(float dt) {
    if (!isVisible()) return;
    if (m_pSocketLogin != nullptr) {
        const int status = m_pSocketLogin->GetConnectStatus();
        if (status == ClientSocket::CS_CLOSED || status == ClientSocket::CS_FAILED) {
            m_pSocketLogin->release();
            m_pSocketLogin = nullptr;
            if (g_pPreloader != nullptr) g_pPreloader->setLoginConnect(false);
            if (status == ClientSocket::CS_FAILED) {
                if (g_pPreloader != nullptr) {
                    g_pPreloader->OpenMsgBox("连接服务器失败！请检查网络。", -1);
                } else {
                    engine::log("Main : 连接服务器失败！请检查网络。");
                }
            }
        } else {
            m_pSocketLogin->Update();
        }
    }
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Update();
        // A handler may have replaced the connection: ask the current one.
        if (m_pSocketGame != nullptr) {
            const int status = m_pSocketGame->GetConnectStatus();
            if (status == ClientSocket::CS_CLOSED || status == ClientSocket::CS_FAILED) {
                m_pSocketGame->release();
                m_pSocketGame = nullptr;
                if (m_pMbx != nullptr) m_pMbx->SetShow(false, true);
            }
        }
    }
    if (SoundFactory* sounds = SoundFactory::SharedSoundFactory()) sounds->update(dt);
}

void Main::DoLoadRes() {
    if (m_bResLoaded) return;
    m_bResLoaded = true;
    StaticMgr::init();
    engine::AnimationCache::shared().addAnimationsWithFile("ui/ani.plist");
}

void Main::DoLogin(const std::string& uid, const std::string& key, const std::string& ext,
                   const std::string& extKey) {
    m_sThirdUid = uid;
    m_sThirdKey = key;
    m_sThirdExt = ext;
    m_sThirdExtKey = extKey;
    DoConnect();
}

void Main::DoConnect() { SetSocketLogin(new SocketLogin(0)); }

void Main::ExitGame() {
    MyAlns::Shared()->AddLocalNotification();
    engine::Director::shared().end();
}

void Main::LoginToGame(int provinceId) {
    if (m_pSocketGame != nullptr) m_pSocketGame->LoginToGame(provinceId);
}

void Main::DoReplaceLoadRes(bool /*force*/) {
    ++m_iReplaceLoadRes;
    if (m_pSocketLogin == nullptr) return;
    CLUserLoginReq req;
    req.SetThirdUserID(m_sThirdUid);
    req.SetThirdKey(m_sThirdKey);
    req.SetThirdExt(m_sThirdExt);
    req.SetRcflag(m_pSocketLogin->GetRcFlag());
    m_pSocketLogin->SendMsg(&req);
}

MyDownLoader* Main::GetMdl() const { return MyDownLoader::Shared(); }

void Main::SetQquin(CLQQUserInfoNotice* notice) {
    if (notice == m_pQquin) return;
    delete m_pQquin;
    m_pQquin = notice;
}

int Main::GetLocalLadderMatchRoundID() const {
    return engine::UserDefaults::shared().getIntegerForKey("CurrLadderMatchRoundID", 0);
}

void Main::SetLocalLadderMatchRoundID(int id) {
    const int stored = GetLocalLadderMatchRoundID();
    if (stored != 0 && stored == id) return;
    engine::UserDefaults::shared().setIntegerForKey("CurrLadderMatchRoundID", id);
}

void Main::InitUI(bool rebuild) {
    ++m_iInitUI;
    if (rebuild) ++m_iRebuildUI;
}
