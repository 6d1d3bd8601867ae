#pragma once
// MyGate: the gate list of login servers (global g_pMyGate; Shared() makes
// it on first use and keeps it for the life of the process).
//
// It asks the gate service over HTTP which login servers exist, keeps the
// list with two display switches, tells the start-up screen when the first
// answer arrived, connects login connections to the first server, retries a
// failed request 3 s later (a pass is at most five requests: three to the
// gate's host name, then two to its numeric address) and, when a pass
// fails, offers the host's native box whose retry fetches the list again.
// Its per-frame update (the retry timer) runs once it is in the scene.
#include <string>
#include <vector>

#include "scene/Node.h"

class ClientSocket;
namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// One login server of the answer.
struct WzGateSvrsBean {
    std::string name;
    std::string domain;  // host name or address of the login server
    int port = 0;        // 0 when the answer gave no port in 0..65535
    std::string status;
    int isProtect = 0;   // 1: under maintenance
    std::string ptDate;  // the maintenance text
};

// The gate record other screens read.
struct WzGateBean {
    std::vector<WzGateSvrsBean> svrs;
    int showSafeCode = 0;  // non-zero: the settings show the safe code
    int showQQ = 1;        // 1: the fan-group tab and help label show
};

class MyGate : public engine::Node {
public:
    static MyGate* Shared();
    // Deletes the singleton (tests, program end).
    static void Purge();

    // The gate service: its host name and its numeric address, each
    // "host" or "host:port" (settings; RAILWAY_GATE_HOST and
    // RAILWAY_GATE_ADDRESS override the defaults when the first request is
    // built).
    static void SetGateHosts(const std::string& hostName, const std::string& numericAddress);
    static const std::string& GetGateHostName();
    static const std::string& GetGateAddress();
    static const char* const kGatePath;

    // Sends one gate request.
    void HttpGateInfo();
    // The HTTP client's answer (main thread).
    void OnHttpResGateInfo(engine::HttpClient* client, engine::HttpResponse* response);
    // The retry timer.
    void update(float dt) override;
    void onEnter() override;

    // Called by every new login connection's constructor: the first goes
    // to the first server at once; later ones wait for a fresh gate answer.
    // A connection that has no server to go to is marked failed (its owner
    // releases it and answers the failure).
    void Login2Svr(ClientSocket* login);

    const WzGateBean& GetCgb() const { return m_cgb; }
    // Replaces the list with one server (a host that knows its login
    // server, tests).
    void SetLoginServer(const std::string& domain, int port);

    // The login server says the client is too old: the host's box, code -3.
    void TipsDownLoadFullClient(const std::string& baseUrl);
    void OpenUpdateUrl() {}
    void OnClickMsgBoxBtn(int, int) {}

    // Inspection.
    int GetAttemptCount() const { return m_iAttempts; }
    float GetRetryTime() const { return m_fRetryTm; }
    float GetElapsed() const { return m_fElapsed; }
    bool IsFirstAnswerPending() const { return m_bFirst; }
    ClientSocket* GetPendingLogin() const { return m_pPendingLogin; }
    // The address the last request went to.
    const std::string& GetLastUrl() const { return m_sLastUrl; }

private:
    MyGate();
    ~MyGate() override;

    // Connects a login connection (holding its thread reference) to the
    // first server; without one it is marked failed and the reference given
    // back.
    void ConnectFirst(ClientSocket* login);
    void ParseAnswer(const std::string& body, bool& ok);

    WzGateBean m_cgb;
    float m_fElapsed = 0.f;
    float m_fRetryTm = -1.f;
    int m_iAttempts = 0;
    bool m_bFirst = true;
    ClientSocket* m_pPendingLogin = nullptr;  // holds the thread's reference
    std::string m_sLastUrl;
};

extern MyGate* g_pMyGate;
