/*
 * Builds the case tables and the dispatch helpers that the catalogue tests run on. The catalogue
 * data is expanded several times with different macros: into tables of ClassCase entries, whose
 * function pointers encode, create, fill, check and copy one class, and into handlers that log
 * each call. A test takes a case, encodes a body from a seeded Gen, wraps it with Bytes::Frame and
 * passes it to a dispatch function, which calls the catalogue's reader with the recording
 * handlers. Field differences gather in the one list behind Mismatches(), which has to be cleared
 * before each check.
 */
#include "CatalogTestKitFuncs.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLMsgReadWrite.h"

namespace msgtest {

std::vector<std::string>& Mismatches() {
    static std::vector<std::string> list;
    return list;
}

void Bytes::f64(double d) {
    // The bit pattern goes out with the high word first, so 1.0 becomes 3F F0 followed by six zero
    // bytes.
    uint64_t u;
    memcpy(&u, &d, sizeof(u));
    i32(static_cast<int>(static_cast<uint32_t>(u >> 32)));
    i32(static_cast<int>(static_cast<uint32_t>(u)));
}

std::vector<unsigned char> Bytes::Frame(int id, const std::vector<unsigned char>& body) {
    Bytes f;
    // The size counts its own four header bytes: id 101 with a two-byte body starts 00 06 00 65.
    // As a u16 it can describe a body of at most 65531 bytes.
    f.u16(static_cast<unsigned>(body.size() + 4));
    f.u16(static_cast<unsigned>(id));
    f.b.insert(f.b.end(), body.begin(), body.end());
    return f.b;
}

std::string Gen::str() {
    static const char* const kParts[] = {"a", "站", "Zq", "火车", "7", " "};
    std::string s;
    // Takes zero to three parts, so empty strings occur too. Some parts are multi-byte characters,
    // which makes the byte length differ from the number of characters.
    int n = static_cast<int>(Next() % 4);
    for (int i = 0; i < n; ++i) s += kParts[Next() % 6];
    return s;
}

template <class D>
static void DispatchFrame(const std::vector<unsigned char>& frame, D& handlers,
                          void (*dispatch)(MsgInputStream&, MsgBean&, D&)) {
    // Without a complete header there is no id to read, so the frame is dropped and no handler is
    // called.
    if (frame.size() < 4) return;
    // The frame's length is the bytes given (as the connection's reader
    // guarantees); the header's size field is not trusted.
    int size = static_cast<int>(frame.size());
    // High byte first: 00 65 gives 101.
    int id = frame[2] << 8 | frame[3];
    MisPkg_t pkg(size, id);
    size_t body = frame.size() - 4;
    if (body > 0) {
        pkg.body = new char[body];
        memcpy(pkg.body, frame.data() + 4, body);
    }
    MsgInputStream in;
    in.SetPkg(&pkg);
    MsgBean bean;
    bean.SetID(id);
    bean.SetSize(size);
    // The stream and the bean are locals, so handlers can rely on them only until this call
    // returns.
    dispatch(in, bean, handlers);
}

void DispatchGameFrame(const std::vector<unsigned char>& frame, CGIMsgDispatch& handlers) {
    // Runs before each frame, so a test can dispatch without any setup. This relies on repeated
    // calls leaving an existing table in place.
    CGInitNetMsgReaderAndDispatcher();
    DispatchFrame<CGIMsgDispatch>(frame, handlers, &CGReadAndDispatch);
}

void DispatchLoginFrame(const std::vector<unsigned char>& frame, CLIMsgDispatch& handlers) {
    CLInitNetMsgReaderAndDispatcher();
    DispatchFrame<CLIMsgDispatch>(frame, handlers, &CLReadAndDispatch);
}

std::vector<unsigned char> Hex(const std::string& text) {
    std::vector<unsigned char> out;
    unsigned v = 0;
    int digits = 0;
    for (char c : text) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        // Anything that is not a hex digit is skipped without ending a pair, so "0 A" and "0A"
        // both give the byte 0A.
        if (d < 0) continue;
        v = v * 16 + static_cast<unsigned>(d);
        if (++digits == 2) {
            out.push_back(static_cast<unsigned char>(v));
            v = 0;
            digits = 0;
        }
    }
    return out;
}

std::string ToHex(const unsigned char* data, int len) {
    std::string s;
    char buf[4];
    for (int i = 0; i < len; ++i) {
        // Four characters are just enough: a space, two digits and the terminating zero. The first
        // byte gets no space.
        snprintf(buf, sizeof(buf), i ? " %02X" : "%02X", data[i]);
        s += buf;
    }
    return s;
}

// ---- The case tables ----

#define CASE_(P, Name, ConstName, Id, IdConst, K)                                                \
    ClassCase{#P #Name, #Name, ConstName, Id, IdConst, K,                                        \
              [](Bytes& b, Gen& g) { Encode_##P##Name(b, g, 0); },                               \
              []() -> MsgBean* { return new P##Name; },                                          \
              [](MsgBean& m, Gen& g) { Fill_##P##Name(dynamic_cast<P##Name&>(m), g, 0); },       \
              [](MsgBean& m, Gen& g) { Check_##P##Name(dynamic_cast<P##Name&>(m), g, 0); },      \
              [](const MsgBean& m) { return dynamic_cast<const P##Name*>(&m) != nullptr; },      \
              [](const MsgBean& m) -> MsgBean* { return new P##Name(dynamic_cast<const P##Name&>(m)); }},
// The catalogue data gives the kind as a bare word, which MSG appends to KIND_ to reach the enum
// value.
#define KIND_REQ Kind::Req
#define KIND_RES Kind::Res
#define KIND_NOTICE Kind::Notice

// Built on the first call and constant afterwards, so pointers to its entries stay valid; FindCase
// keeps such pointers. The entries keep the order of the catalogue data.
const std::vector<ClassCase>& GameMessages() {
    static const std::vector<ClassCase> cases = {
#define MSG(P, Id, Const, Name, K) CASE_(P, Name, #Const, Id, Const, KIND_##K)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    };
    return cases;
}

const std::vector<ClassCase>& LoginMessages() {
    static const std::vector<ClassCase> cases = {
#define MSG(P, Id, Const, Name, K) CASE_(P, Name, #Const, Id, Const, KIND_##K)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    };
    return cases;
}

// Elements have no id constant, so they get an empty name and 0 for both ids.
const std::vector<ClassCase>& GameElements() {
    static const std::vector<ClassCase> cases = {
#define ELEM(P, Name) CASE_(P, Name, "", 0, 0, Kind::Elem)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CatalogEnd.h"
    };
    return cases;
}

const std::vector<ClassCase>& LoginElements() {
    static const std::vector<ClassCase> cases = {
#define ELEM(P, Name) CASE_(P, Name, "", 0, 0, Kind::Elem)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    };
    return cases;
}

const ClassCase* FindCase(const std::string& cls) {
    static const std::map<std::string, const ClassCase*> index = [] {
        std::map<std::string, const ClassCase*> m;
        // One index serves all four tables, because the CG or CL prefix is part of the key.
        for (auto* list : {&GameMessages(), &GameElements(), &LoginMessages(), &LoginElements()})
            for (const ClassCase& c : *list) m[c.cls] = &c;
        return m;
    }();
    auto it = index.find(cls);
    return it == index.end() ? nullptr : it->second;
}

// ---- Recording handlers ----

#define IN_MSG(P, Id, Const, Name) \
    void RecordingGameHandlers::onMsg##Name(P##Name& m) { log.Got(m, #P #Name); }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

// #P #Name are two adjacent literals that the compiler joins, so the logged text equals
// ClassCase::cls and tests can compare the two directly.
#define IN_MSG(P, Id, Const, Name) \
    void RecordingLoginHandlers::onMsg##Name(P##Name& m) { log.Got(m, #P #Name); }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

}  // namespace msgtest
