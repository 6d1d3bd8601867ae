// Arbitrary frames for both message catalogues. The first byte picks the
// catalogue (even: game, odd: login); the rest is cut into frames of
// u16 length (of the body), u16 id, body. Every message that reaches a
// handler must re-encode to exactly the bytes it was read from, report that
// many bytes as its size, and copy cleanly; every other frame must be
// dropped without a crash, a leak or a read past its body.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLIMsgDispatch.h"
#include "zel/net/msg/CLMsgFields.h"
#include "zel/net/msg/CLMsgReadWrite.h"
#include "zel/net/msg/MsgCodec.h"

namespace {

MsgInputStream* g_in = nullptr;
int g_calls = 0;
std::vector<std::unique_ptr<MsgBean>> g_kept;  // messages a handler kept

template <class M>
void Verify(M& m) {
    ++g_calls;
    const int consumed = g_in->GetPos();
    if (m.GetSize() != consumed) abort();
    MsgOutputStream out;
    int n = msgcodec::Write<M>(out, m, false, "fuzz");
    n = out.flush();
    if (n != consumed) abort();
    if (n > 0 && memcmp(out.GetBuf(), g_in->GetPkg()->body, static_cast<size_t>(n)) != 0) abort();
    M copy(m);
    if (copy.GetSize() != consumed) abort();
    // Every third message is kept by its handler and freed later.
    if (g_calls % 3 == 0) {
        m.deleteAfterDispatch = false;
        g_kept.emplace_back(&m);
    }
}

class GameHandlers : public CGIMsgDispatch {
#define IN_MSG(P, Id, Const, Name) \
    void onMsg##Name(P##Name& m) override { Verify(m); }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};

class LoginHandlers : public CLIMsgDispatch {
#define IN_MSG(P, Id, Const, Name) \
    void onMsg##Name(P##Name& m) override { Verify(m); }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        engine::setLogSink([](const std::string&) {});
        CGInitNetMsgReaderAndDispatcher();
        CLInitNetMsgReaderAndDispatcher();
        return true;
    }();
    (void)init;
    if (size < 1) return 0;
    const bool game = (data[0] & 1) == 0;
    size_t pos = 1;
    GameHandlers gh;
    LoginHandlers lh;
    while (pos + 4 <= size) {
        size_t len = static_cast<size_t>(data[pos] << 8 | data[pos + 1]);
        int id = data[pos + 2] << 8 | data[pos + 3];
        pos += 4;
        if (len > size - pos) len = size - pos;
        MisPkg_t pkg(static_cast<int>(len) + 4, id);
        if (len > 0) {
            pkg.body = new char[len];
            memcpy(pkg.body, data + pos, len);
        }
        pos += len;
        MsgInputStream in;
        in.SetPkg(&pkg);
        g_in = &in;
        MsgBean frame;
        frame.SetID(id);
        frame.SetSize(pkg.size);
        if (game) CGReadAndDispatch(in, frame, gh);
        else CLReadAndDispatch(in, frame, lh);
        g_in = nullptr;
    }
    g_kept.clear();
    return 0;
}
