// Arbitrary bytes as the gate's answer (the JSON list of login servers),
// handed to the client's gate as the HTTP client hands it a successful
// response, then read as the start-up screen reads the list. Nothing may
// crash, leak or read out of bounds; a port kept is always 0..65535.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MyGate.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    MyGate* gate = MyGate::Shared();
    engine::HttpRequest* request = engine::HttpRequest::create();
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    gate->OnHttpResGateInfo(nullptr, response);
    response->release();
    volatile size_t sink = 0;
    for (const WzGateSvrsBean& s : gate->GetCgb().svrs) {
        if (s.port < 0 || s.port > 65535) abort();
        sink = sink + s.name.size() + s.domain.size() + s.status.size() + s.ptDate.size() +
               static_cast<size_t>(s.isProtect != 0);
    }
    sink = sink + static_cast<size_t>(gate->GetCgb().showQQ != 0) + static_cast<size_t>(gate->GetCgb().showSafeCode != 0);
    MyGate::Purge();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
