#pragma once
// Test kit for the message catalogues: an encoder written independently of
// the catalogue's codec (plain big-endian bytes), a deterministic value
// generator, and one case per message and element class, generated from the
// catalogue data, that can encode a frame body, fill an object through its
// setters and check an object through its getters.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLIMsgDispatch.h"
#include "zel/net/msg/CLMsgs.h"

namespace msgtest {

// Big-endian byte writer.
struct Bytes {
    std::vector<unsigned char> b;
    void u8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v >> 8);
        u8(v);
    }
    void i32(int v) {
        uint32_t u = static_cast<uint32_t>(v);
        u16(u >> 16);
        u16(u & 0xFFFF);
    }
    void f64(double d);
    void str(const std::string& s) {
        u16(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    // A frame: u16 size (header included), u16 id, body.
    static std::vector<unsigned char> Frame(int id, const std::vector<unsigned char>& body);
};

// The same sequence of field values for a given seed.
class Gen {
public:
    explicit Gen(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    unsigned u8() { return Next() & 0xFF; }
    unsigned u16() { return Next() & 0xFFFF; }  // half of them above 32767
    int i32() { return static_cast<int>((Next() << 16) ^ Next()); }
    double f64() { return static_cast<double>(i32()) / 8.0; }
    std::string str();
    // Elements in a list: 0 to 3 at the top, 0 to 2 inside an element.
    int count(int depth) { return static_cast<int>(Next() % (depth == 0 ? 4 : 3)); }

private:
    uint32_t Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }
    uint32_t s_;
};

enum class Kind { Req, Res, Notice, Elem };

struct ClassCase {
    const char* cls;        // class name, e.g. "CGStationListNotice"
    const char* shortName;  // without the prefix: the handler is onMsg<shortName>
    const char* constName;  // id constant name (empty for an element)
    int id;                 // id given by the catalogue data (0 for an element)
    int idConst;            // value of the id constant (0 for an element)
    Kind kind;
    void (*encode)(Bytes& out, Gen& g);        // body bytes
    MsgBean* (*create)();                      // default-constructed object
    void (*fill)(MsgBean& m, Gen& g);          // every field through its setter
    void (*check)(MsgBean& m, Gen& g);         // every field through its getter
                                               // (differences go to Mismatches())
    bool (*isClass)(const MsgBean& m);         // dynamic type check
    MsgBean* (*copy)(const MsgBean& m);        // copy construction
};

const std::vector<ClassCase>& GameMessages();  // 550, in id order
const std::vector<ClassCase>& GameElements();  // 104
const std::vector<ClassCase>& LoginMessages(); // 10
const std::vector<ClassCase>& LoginElements(); // 2
const ClassCase* FindCase(const std::string& cls);

// "Class::Field" of every field that a check found different; tests clear it.
std::vector<std::string>& Mismatches();

// Records every handler call: the class name of the message, and an optional
// hook that sees the message while it is being dispatched.
struct CallLog {
    std::vector<std::string> classes;
    std::function<void(MsgBean&, const char* cls)> hook;
    void Got(MsgBean& m, const char* cls) {
        classes.push_back(cls);
        if (hook) hook(m, cls);
    }
};

class RecordingGameHandlers : public CGIMsgDispatch {
public:
    CallLog log;
#define IN_MSG(P, Id, Const, Name) void onMsg##Name(P##Name& m) override;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};

class RecordingLoginHandlers : public CLIMsgDispatch {
public:
    CallLog log;
#define IN_MSG(P, Id, Const, Name) void onMsg##Name(P##Name& m) override;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};

// Feeds one whole frame (header included) to CGReadAndDispatch /
// CLReadAndDispatch as the connection does: the input stream at the body, a
// bean with the frame's id and size (the bytes given; the header's size
// field is not looked at).
void DispatchGameFrame(const std::vector<unsigned char>& frame, CGIMsgDispatch& handlers);
void DispatchLoginFrame(const std::vector<unsigned char>& frame, CLIMsgDispatch& handlers);

// Hex text ("00 0A 01") to bytes and back.
std::vector<unsigned char> Hex(const std::string& text);
std::string ToHex(const unsigned char* data, int len);

}  // namespace msgtest
