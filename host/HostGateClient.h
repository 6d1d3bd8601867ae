#pragma once
// Asks the gate service for the list of login servers, over the engine's
// HTTP client, and hands the first server to the session.
#include <string>

#include "base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HostSession;

class HostGateClient : public engine::Ref {
public:
    explicit HostGateClient(HostSession& session) : session_(&session) {}

    // Sends one gate request; the answer arrives on the main thread.
    void fetch(const std::string& url);
    // The session is gone: a late answer is dropped.
    void detach() { session_ = nullptr; }

    void OnHttpResGateInfo(engine::HttpClient* client, engine::HttpResponse* response);

private:
    HostSession* session_;
};
