/*
 * Turns message objects into wire frames and cuts a sent byte stream back into frames. FrameOf()
 * tries the classes of the game or login catalogue in turn until one matches the object, encodes
 * the body, then puts the header in front once the length is known. SplitFrames() walks the stream
 * by those size fields, and ReadBody() sets a frame up for DecodeAs() to read.
 */
#include "Frames.h"

#include <cstring>

#include "zel/net/MsgOutputStream.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLMsgReadWrite.h"

namespace testkit {
namespace {

// Size of the all-zero body of a class: every number 0, every string and
// list empty, embedded elements zero too.
struct ZeroSizeVisitor {
    int size = 0;
    void u8(unsigned char&) { size += 1; }
    void u16(short&) { size += 2; }
    void i32(int&) { size += 4; }
    void f64(double&) { size += 8; }
    void str(std::string&) { size += 2; }
    template <class E>
    void list(MsgList<E>&) {
        // Just the element count: an empty list has nothing after it.
        size += 2;
    }
    template <class E>
    void emb(MsgPtr<E>&) {
        // Visits a default-built element, since the message's own pointer may be unset.
        E e;
        MsgFields<E>::Visit(e, *this);
    }
};

// Encodes the body of m of class M when the class matches; used through the
// catalogue's id list.
template <class M>
bool EncodeAs(MsgBean& bean, MsgOutputStream& out) {
    M* m = dynamic_cast<M*>(&bean);
    if (m == nullptr) return false;
    bool ok = true;
    // When the size can't be worked out, the whole body becomes zeros, including fields the caller
    // did set.
    msgcodec::BodySize(*m, &ok);
    if (!ok) {
        ZeroSizeVisitor z;
        MsgFields<M>::Visit(*m, z);
        for (int i = 0; i < z.size; ++i) out.WriteByte(0);
        return true;
    }
    msgcodec::WriteVisitor w(out);
    MsgFields<M>::Visit(*m, w);
    return true;
}

std::vector<unsigned char> FrameOf(MsgBean& msg, bool game) {
    MsgOutputStream out;
    bool done = false;
    if (game) {
// Each catalogue entry expands to one try, and done skips the rest after a match. A class outside
// the chosen catalogue leaves just the header.
#define MSG(P, Id, Const, Name, Kind) \
    if (!done) done = EncodeAs<P##Name>(msg, out);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    } else {
#define MSG(P, Id, Const, Name, Kind) \
    if (!done) done = EncodeAs<P##Name>(msg, out);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    }
    const char* body = out.GetBuf();
    int len = out.flush();
    std::vector<unsigned char> frame;
    // The size counts its own header, high byte first: a 300-byte body gives 304, sent as 0x01
    // 0x30.
    int size = len + 4;
    frame.push_back(static_cast<unsigned char>(size >> 8));
    frame.push_back(static_cast<unsigned char>(size));
    frame.push_back(static_cast<unsigned char>(msg.GetID() >> 8));
    frame.push_back(static_cast<unsigned char>(msg.GetID()));
    frame.insert(frame.end(), body, body + len);
    return frame;
}

const char kPreambleEnd[] = "<policy-file-succeed/>";

}  // namespace

std::vector<unsigned char> GameFrame(MsgBean& msg) { return FrameOf(msg, true); }
std::vector<unsigned char> LoginFrame(MsgBean& msg) { return FrameOf(msg, false); }
std::string Bytes(const std::vector<unsigned char>& frame) { return std::string(frame.begin(), frame.end()); }

std::vector<Frame> SplitFrames(const std::string& bytes) {
    std::vector<Frame> frames;
    size_t at = 0;
    if (bytes.compare(0, 15, "tgw_l7_forward\r") == 0) {
        size_t end = bytes.find(kPreambleEnd);
        // A preamble with no end mark swallows the whole input: no frames, and no failure either.
        at = end == std::string::npos ? bytes.size() : end + sizeof kPreambleEnd - 1;
    }
    while (at + 4 <= bytes.size()) {
        // Without the unsigned casts, bytes from 0x80 up could turn negative and spoil the sum.
        size_t size = static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
        int id = static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        // A size below 4 can't cover the header, and 0 would keep the loop in place for ever.
        if (size < 4 || at + size > bytes.size()) break;
        frames.push_back(Frame{id, bytes.substr(at, size)});
        at += size;
    }
    if (at != bytes.size()) ADD_FAILURE() << "broken frame at byte " << at << " of " << bytes.size();
    return frames;
}

// Reads no fields itself: it copies the body into pkg and points the stream at it.
bool ReadBody(const Frame& frame, MsgInputStream& in, MisPkg_t& pkg) {
    if (frame.bytes.size() < 4) return false;
    pkg.size = static_cast<int>(frame.bytes.size());
    pkg.id = frame.id;
    if (frame.bytes.size() > 4) {
        pkg.body = new char[frame.bytes.size() - 4];
        memcpy(pkg.body, frame.bytes.data() + 4, frame.bytes.size() - 4);
    }
    in.SetPkg(&pkg);
    return true;
}

}  // namespace testkit
