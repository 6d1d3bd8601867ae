/*
 * Fetches the list of login servers over HTTP and connects login sockets to its first entry.
 * HttpGateInfo sends a request, OnHttpResGateInfo hands the body to ParseAnswer, and a failure
 * only arms a timer that update later turns into the next request. m_bFirst splits the two uses of
 * a good answer: before the first login it brings up the start button, afterwards it serves the
 * one socket parked by Login2Svr. The retry timer advances only in update, so the node has to be
 * in a running scene for retries to happen.
 */
#include "app/MyGate.h"

#include <curl/curl.h>

#include <cstdlib>

#include "app/JniTavi.h"
#include "app/Preloader.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Json.h"
#include "util/Func.h"
#include "zel/net/ClientSocket.h"

MyGate* g_pMyGate = nullptr;

const char* const MyGate::kGatePath = "/wztaviweb/gate.jsp";

namespace {

// Requests of one pass that go to the host name; the rest of the five go
// to the numeric address.
const int kHostNameAttempts = 3;
// The fifth failure also waits out the retry delay, so the box appears about 3 s after it and not
// at once.
const int kAttemptsPerPass = 5;
const float kRetrySeconds = 3.f;
// The longest request address; a longer one is cut (at a whole escape).
const size_t kMaxUrlLength = 255;

struct GateHosts {
    std::string hostName = "localhost";
    std::string address = "127.0.0.1";
    bool fromEnvironment = false;
};

// The environment is read once, on the first call from anywhere. SetGateHosts also comes through
// here, so its values are written after the environment's and win; an empty variable leaves the
// default.
GateHosts& gateHosts() {
    static GateHosts hosts;
    if (!hosts.fromEnvironment) {
        hosts.fromEnvironment = true;
        if (const char* name = std::getenv("RAILWAY_GATE_HOST")) {
            if (*name != '\0') hosts.hostName = name;
        }
        if (const char* address = std::getenv("RAILWAY_GATE_ADDRESS")) {
            if (*address != '\0') hosts.address = address;
        }
    }
    return hosts;
}

// A query value, percent-encoded.
std::string escape(const std::string& value) {
    std::string out;
    // curl allocates the result, so it is copied and given back with curl_free; on a failure the
    // value goes out empty. For example "1.0 b&c" becomes "1.0%20b%26c".
    char* escaped = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
    if (escaped != nullptr) {
        out = escaped;
        curl_free(escaped);
    }
    return out;
}

// A socket may be connected only while it is still CS_NEW; ConnectFirst drops one whose status
// changed while it was parked.
bool connectable(const ClientSocket* login) {
    const int status = const_cast<ClientSocket*>(login)->GetConnectStatus();
    return status == ClientSocket::CS_NEW;
}

}  // namespace

MyGate* MyGate::Shared() {
    if (g_pMyGate == nullptr) {
        g_pMyGate = new MyGate();
        g_pMyGate->init();
    }
    return g_pMyGate;
}

// The global is cleared before the release, so code that runs during destruction no longer finds
// the gate through g_pMyGate. The release gives back the reference that came with new in Shared;
// the scene's own went with the removal.
void MyGate::Purge() {
    MyGate* gate = g_pMyGate;
    if (gate == nullptr) return;
    if (gate->getParent() != nullptr) gate->removeFromParentAndCleanup(true);
    g_pMyGate = nullptr;
    gate->release();
}

// One blank entry fills the list until an answer or SetLoginServer replaces it. Its empty domain
// makes ConnectFirst fail a login instead of starting a connection.
MyGate::MyGate() { m_cgb.svrs.emplace_back(); }

MyGate::~MyGate() {
    if (m_pPendingLogin != nullptr) {
        m_pPendingLogin->SetConnectStatus(ClientSocket::CS_FAILED);
        m_pPendingLogin->release();
        m_pPendingLogin = nullptr;
    }
    if (g_pMyGate == this) g_pMyGate = nullptr;
}

void MyGate::SetGateHosts(const std::string& hostName, const std::string& numericAddress) {
    GateHosts& hosts = gateHosts();
    hosts.hostName = hostName;
    hosts.address = numericAddress;
}

const std::string& MyGate::GetGateHostName() { return gateHosts().hostName; }
const std::string& MyGate::GetGateAddress() { return gateHosts().address; }

void MyGate::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void MyGate::HttpGateInfo() {
    // The count is read before it is incremented: 0, 1 and 2 pick the host name, 3 and 4 the
    // numeric address.
    const std::string& host = m_iAttempts < kHostNameAttempts ? GetGateHostName() : GetGateAddress();
    std::string ver, build, platform;
    if (g_pPreloader != nullptr) {
        ver = g_pPreloader->GetVersionStr();
        build = g_pPreloader->GetBuildStr();
        platform = g_pPreloader->GetChannelSign();
    }
    // The host's version texts are percent-encoded, so that a space or an
    // '&' in them cannot break the query apart.
    m_sLastUrl = "http://" + host + kGatePath + "?tm=" + std::to_string(Func::MillisecondNow()) +
                 "&ver=" + escape(ver) + "&build=" + escape(build) + "&platform=" + escape(platform);
    if (m_sLastUrl.size() > kMaxUrlLength) {
        // Characters 0 to 254 stay. With '%' at 254 the cut moves to 254, with '%' at 253 it moves
        // to 253; one at 252 has both its digits inside and is kept.
        size_t cut = kMaxUrlLength;
        // Never leave half of a "%XX" at the end.
        if (m_sLastUrl[cut - 1] == '%') cut -= 1;
        else if (m_sLastUrl[cut - 2] == '%') cut -= 2;
        engine::log("MyGate : the gate request is %d characters long; cut to %d",
                    static_cast<int>(m_sLastUrl.size()), static_cast<int>(cut));
        m_sLastUrl.resize(cut);
    }
    ++m_iAttempts;
    engine::log("MyGate : gate request %d: %s", m_iAttempts, m_sLastUrl.c_str());
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(m_sLastUrl);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag("wzgate.js");
    request->setResponseCallback(this, &MyGate::OnHttpResGateInfo);
    engine::HttpClient::shared().send(request);
}

void MyGate::ParseAnswer(const std::string& body, bool& ok) {
    ok = false;
    rapidjson::Document doc;
    if (!engine::Json::parse(body, doc, nullptr, "the gate answer")) return;
    const rapidjson::Value* svrs = engine::Json::getArray(doc, "svrs");
    if (svrs == nullptr) return;
    // The old list goes only once the new array is known to be there, so a broken answer leaves
    // the previous servers in place. An empty array still counts as a good answer and leaves no
    // server.
    m_cgb.svrs.clear();
    for (const rapidjson::Value& item : svrs->GetArray()) {
        WzGateSvrsBean server;
        server.name = engine::Json::getString(item, "name");
        server.domain = engine::Json::getString(item, "domain");
        server.status = engine::Json::getString(item, "status");
        const rapidjson::Value* port = engine::Json::member(item, "port");
        // This range keeps the later cast to unsigned short in ConnectFirst lossless.
        if (port != nullptr && port->IsInt() && port->GetInt() >= 0 && port->GetInt() <= 65535) {
            server.port = port->GetInt();
        } else if (port != nullptr) {
            engine::log("MyGate : server \"%s\" has no port in 0..65535; 0 used", server.name.c_str());
        }
        server.isProtect = engine::Json::getInt(item, "isProtect", 0);
        server.ptDate = engine::Json::getString(item, "ptDate");
        m_cgb.svrs.push_back(server);
    }
    m_cgb.showQQ = engine::Json::getInt(doc, "showQQ", 1);
    m_cgb.showSafeCode = engine::Json::getInt(doc, "showSafeCode", 0);
    ok = true;
}

void MyGate::OnHttpResGateInfo(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    bool ok = false;
    if (response != nullptr && response->isSucceed()) ParseAnswer(response->getResponseDataString(), ok);
    if (!ok) {
        engine::log("response failed");
        engine::log("error buffer: %s", response != nullptr ? response->getErrorBuffer().c_str() : "");
        // A failure at 10.0 s sets 13.0, and update sends again on the first frame past that. A
        // parked socket stays parked meanwhile.
        m_fRetryTm = m_fElapsed + kRetrySeconds;
        return;
    }
    if (!m_cgb.svrs.empty() && m_cgb.svrs.back().isProtect == 1 && g_pPreloader != nullptr) {
        g_pPreloader->OnProtect(m_cgb.svrs.back().ptDate);
    }
    engine::log("OnHttpResGateInfo Ok!");
    m_iAttempts = 0;
    // m_bFirst stays true until Login2Svr clears it, so each good answer before the first login
    // comes here; ShowStartGame ignores the repeats.
    if (m_bFirst) {
        if (g_pPreloader != nullptr) g_pPreloader->OnPreLoadOk();
    } else if (m_pPendingLogin != nullptr) {
        ClientSocket* login = m_pPendingLogin;
        // Cleared before the call, so the reference has one holder and a login started from inside
        // ConnectFirst finds the slot free.
        m_pPendingLogin = nullptr;
        ConnectFirst(login);
    }
}

void MyGate::update(float dt) {
    m_fElapsed += dt;
    if (!(m_fRetryTm > 0.f && m_fRetryTm < m_fElapsed)) return;
    // Disarmed first; only another failed answer arms it again.
    m_fRetryTm = -1.f;
    if (m_iAttempts < kAttemptsPerPass) {
        HttpGateInfo();
        return;
    }
    m_iAttempts = 0;
    // The splash paused the per-frame release until the first answer; a
    // failed pass must not keep it paused while the player waits.
    engine::AutoreleasePool::shared().setPaused(false);
    // Set before the box opens: the box has the same code -1 as the one from
    // Preloader::OpenMsgBox, and the flag tells their retries apart.
    JniTavi_SetReTryFlag(JniTavi_ReTryFlag_ReGate);
    JniTavi_OpenMsgBox("服务器连接失败！请检查网络。", -1);
}

void MyGate::ConnectFirst(ClientSocket* login) {
    if (!connectable(login)) {
        // Given up by its owner while it waited.
        login->release();
        return;
    }
    const WzGateSvrsBean* server = m_cgb.svrs.empty() ? nullptr : &m_cgb.svrs.front();
    if (server == nullptr || server->domain.empty()) {
        engine::log("MyGate : no login server in the gate list; the connection is not started");
        login->SetConnectStatus(ClientSocket::CS_FAILED);
        login->release();
        return;
    }
    // A relogin's fresh answer naming several servers goes to the first, as
    // the first login does, rather than leaving the connection waiting for
    // ever; an answer naming none fails it (above), so that Main answers.
    if (m_cgb.svrs.size() > 1) {
        engine::log("MyGate : %d login servers; connecting to the first", static_cast<int>(m_cgb.svrs.size()));
    }
    if (login->Connect(server->domain.c_str(), static_cast<unsigned short>(server->port)) > 1) {
        login->SetConnectStatus(ClientSocket::CS_FAILED);
    }
}

void MyGate::Login2Svr(ClientSocket* login) {
    if (login == nullptr) return;
    if (m_bFirst) {
        m_bFirst = false;
        ConnectFirst(login);
        return;
    }
    if (m_pPendingLogin != nullptr) {
        // Replaced by a newer connection before the answer came.
        m_pPendingLogin->SetConnectStatus(ClientSocket::CS_FAILED);
        m_pPendingLogin->release();
    }
    // Parked before the request goes out, so the answer finds it whenever it arrives.
    m_pPendingLogin = login;
    HttpGateInfo();
}

void MyGate::SetLoginServer(const std::string& domain, int port) {
    m_cgb.svrs.clear();
    WzGateSvrsBean server;
    server.domain = domain;
    server.port = port >= 0 && port <= 65535 ? port : 0;
    m_cgb.svrs.push_back(server);
}

void MyGate::TipsDownLoadFullClient(const std::string& /*baseUrl*/) {
    JniTavi_OpenMsgBox("非常抱歉，游戏版本已过期，无法进入游戏！请更新游戏版本！", -3);
}
