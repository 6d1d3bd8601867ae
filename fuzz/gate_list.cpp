// Arbitrary bytes as the gate's answer (the JSON list of login servers),
// read by the client's gate and then used as the start-up screen uses it:
// the first server connected to, the last one's maintenance date. Nothing
// may crash, leak or read out of bounds; a port kept is always 0..65535.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/MyGate.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    MyGate* gate = MyGate::Shared();
    bool ok = false;
    gate->ParseAnswer(std::string(reinterpret_cast<const char*>(data), size), ok);
    volatile size_t sink = 0;
    if (ok) {
        for (const WzGateSvrsBean& s : gate->m_cgb.svrs) {
            if (s.port < 0 || s.port > 65535) abort();
            sink = sink + s.name.size() + s.domain.size() + s.status.size() + s.ptDate.size() +
                   static_cast<size_t>(s.isProtect != 0);
        }
        sink = sink + static_cast<size_t>(gate->m_cgb.showQQ != 0) + static_cast<size_t>(gate->m_cgb.showSafeCode != 0);
    }
    MyGate::Purge();
    return 0;
}
