#include "app/MyGate.h"

#include "base/Log.h"
#include "zel/net/ClientSocket.h"

MyGate* g_pMyGate = nullptr;

MyGate* MyGate::Shared() {
    if (g_pMyGate == nullptr) g_pMyGate = new MyGate();
    return g_pMyGate;
}

void MyGate::Purge() {
    if (g_pMyGate != nullptr) g_pMyGate->release();
    g_pMyGate = nullptr;
}

void MyGate::SetLoginServer(const std::string& domain, int port) {
    m_sDomain = domain;
    m_iPort = port;
}

void MyGate::Login2Svr(ClientSocket* login) {
    if (login == nullptr) return;
    if (m_sDomain.empty() || m_iPort <= 0 || m_iPort > 65535) {
        engine::log("MyGate : no login server known, the connection is not started");
        login->SetConnectStatus(ClientSocket::CS_FAILED);
        login->release();  // the reference the connection took for its thread
        return;
    }
    login->Connect(m_sDomain.c_str(), static_cast<unsigned short>(m_iPort));
}

void MyGate::TipsDownLoadFullClient(const std::string& /*baseUrl*/) {
    ++m_iOutdated;
    engine::log("MyGate : 非常抱歉，游戏版本已过期，无法进入游戏！请更新游戏版本！");
}
