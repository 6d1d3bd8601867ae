/*
 * Fetches the gate's JSON answer and checks it stage by stage: transport, syntax, the "svrs"
 * array, its first entry and that entry's address. The first stage that fails is reported through
 * onGateFailed with its reason and ends the handling; otherwise onGateAnswer gets the result. An
 * answer thus leads to one of the two calls, or to none once the session is detached.
 */
#include "HostGateClient.h"


#include "HostSession.h"
#include "base/Log.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Json.h"

void HostGateClient::fetch(const std::string& url) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setTag("wzgate.js");
    request->setResponseCallback(this, &HostGateClient::OnHttpResGateInfo);
    engine::HttpClient::shared().send(request);
}

void HostGateClient::OnHttpResGateInfo(engine::HttpClient*, engine::HttpResponse* response) {
    // This test precedes all others because both outcomes call the session, which detach may have
    // cleared while the request was under way.
    if (session_ == nullptr) return;
    if (response == nullptr || !response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response ? response->getErrorBuffer().c_str() : "");
        session_->onGateFailed(response ? "HTTP " + std::to_string(response->getResponseCode()) +
                                              " " + response->getErrorBuffer()
                                        : "no response");
        return;
    }
    rapidjson::Document doc;
    std::string error;
    if (!engine::Json::parse(response->getResponseDataString(), doc, &error, "gate answer")) {
        session_->onGateFailed("the answer is not JSON: " + error);
        return;
    }
    const rapidjson::Value* svrs = engine::Json::getArray(doc, "svrs");
    if (svrs == nullptr) {
        session_->onGateFailed("the answer has no \"svrs\"");
        return;
    }
    const rapidjson::Value* first = engine::Json::at(*svrs, 0);
    if (first == nullptr) {
        session_->onGateFailed("the gate lists no server");
        return;
    }
    const std::string domain = engine::Json::getString(*first, "domain", "");
    const int port = engine::Json::getInt(*first, "port", 0);
    // A missing field falls back to an empty domain or port 0 and is refused here. Ports 1 to
    // 65535 pass, so 65536 is refused.
    if (domain.empty() || port <= 0 || port > 65535) {
        session_->onGateFailed("the first server has no usable address");
        return;
    }
    engine::log("OnHttpResGateInfo Ok!");
    session_->onGateAnswer(static_cast<int>(svrs->Size()),
                           engine::Json::getString(*first, "name", ""), domain, port,
                           engine::Json::getInt(*first, "isProtect", 0) == 1);
}
