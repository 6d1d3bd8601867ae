#pragma once
// MyGate: the gate list of login servers (global g_pMyGate; Shared() makes
// it on first use). This form holds one login server, set by whoever knows
// it (the gate answer, the host), and connects login connections to it.
#include <string>

#include "base/Ref.h"

class ClientSocket;

class MyGate : public engine::Ref {
public:
    static MyGate* Shared();
    // Deletes the singleton (tests, program end).
    static void Purge();

    // The first server of the list.
    void SetLoginServer(const std::string& domain, int port);
    const std::string& GetDomain() const { return m_sDomain; }
    int GetPort() const { return m_iPort; }

    // Connects a new login connection to the first server; without a server
    // the connection is marked failed (its owner releases it).
    void Login2Svr(ClientSocket* login);
    // The login server says the client is too old to play.
    void TipsDownLoadFullClient(const std::string& baseUrl);
    int GetOutdatedCount() const { return m_iOutdated; }

private:
    MyGate() = default;

    std::string m_sDomain;
    int m_iPort = 0;
    int m_iOutdated = 0;
};

extern MyGate* g_pMyGate;
