#pragma once
// The codec of the message catalogues, written once for every class: body
// size, reading a message or element from a frame, writing one into the
// output stream. Each walks the class's fields through MsgFields<M>::Visit
// (CGMsgFields.h, CLMsgFields.h).
//
// Malformed input never reaches a handler: every read is checked by the
// input stream, a list count is checked against the bytes left before its
// array is allocated, and a message that could not be read whole is deleted
// (with the elements read so far) without calling its handler. A message
// that cannot be encoded (a frame over 65535 bytes, a string over 65535
// bytes, a list of more than 65535 elements, a missing element) is not
// written at all.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/Log.h"
#include "zel/net/MsgBean.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/MsgFieldHolders.h"

template <class M>
struct MsgFields;

namespace msgcodec {

constexpr int kMaxCount = 65535;  // largest string length or list count

// Body length of a class in bytes, and whether it can be encoded.
struct SizeVisitor {
    long long size = 0;
    bool ok = true;

    void u8(unsigned char&) { size += 1; }
    void u16(short&) { size += 2; }
    void i32(int&) { size += 4; }
    void f64(double&) { size += 8; }
    void str(std::string& s) {
        if (s.size() > static_cast<size_t>(kMaxCount)) ok = false;
        size += 2 + static_cast<long long>(s.size());
    }
    template <class E>
    void list(MsgList<E>& l) {
        size += 2;
        if (l.n < 0 || l.n > kMaxCount || (l.n > 0 && l.p == nullptr)) {
            ok = false;
            return;
        }
        for (int i = 0; i < l.n; ++i) {
            if (l.p[i] == nullptr) {
                ok = false;
            } else {
                MsgFields<E>::Visit(*l.p[i], *this);
            }
        }
    }
    template <class E>
    void emb(MsgPtr<E>& e) {
        if (e.p == nullptr) {
            ok = false;
        } else {
            MsgFields<E>::Visit(*e.p, *this);
        }
    }
};

template <class M>
long long BodySize(const M& m, bool* ok = nullptr) {
    SizeVisitor v;
    // The walk only reads; the visitor interface is shared with the reader.
    MsgFields<M>::Visit(const_cast<M&>(m), v);
    if (ok != nullptr) *ok = v.ok;
    return v.size;
}

template <class M>
int GetSize(const M& m) {
    long long size = BodySize(m);
    return size > 0x7fffffff ? 0x7fffffff : static_cast<int>(size);
}

// Smallest body an element can have (every string and list empty): the
// bound used to check a list count against the bytes left.
template <class E>
int MinWireSize() {
    static const int size = static_cast<int>(BodySize(E()));
    return size;
}

class ReadVisitor {
public:
    ReadVisitor(MsgInputStream& in, const MsgBean& frame) : in_(in), frame_(frame) {}

    // True once anything could not be read.
    bool Failed() const { return failed_ || in_.IsFailed(); }

    void u8(unsigned char& v) { v = in_.ReadByte(); }
    // The low 16 bits are kept: 40000 reads back as -25536.
    void u16(short& v) { v = static_cast<short>(in_.ReadUnsignedShort()); }
    void i32(int& v) { v = in_.ReadInt(); }
    void f64(double& v) { v = in_.ReadDouble(); }
    void str(std::string& s) {
        int len = in_.ReadUnsignedShort();
        if (in_.IsFailed()) return;
        in_.ReadString(s, len);
    }
    template <class E>
    void list(MsgList<E>& l) {
        int n = in_.ReadUnsignedShort();
        if (Failed() || n == 0) return;
        if (static_cast<long long>(n) * MinWireSize<E>() > in_.Remaining()) {
            failed_ = true;
            return;
        }
        // One block for the whole list; a half-read list holds the elements
        // read so far and is dropped with its message.
        l.Build(n);
        const int id = frame_.GetID();
        const int size = frame_.GetSize();
        for (int i = 0; i < n && !Failed(); ++i) {
            E* e = l.Emplace();
            e->SetID(id);
            e->SetSize(size);
            MsgFields<E>::Visit(*e, *this);
        }
    }
    template <class E>
    void emb(MsgPtr<E>& e) {
        if (!Failed()) e.p = Element<E>();
    }

    // A new element of the frame, read field by field.
    template <class E>
    E* Element() {
        E* e = new E;
        e->SetID(frame_.GetID());
        e->SetSize(frame_.GetSize());
        MsgFields<E>::Visit(*e, *this);
        return e;
    }

private:
    MsgInputStream& in_;
    const MsgBean& frame_;
    bool failed_ = false;
};

// Writes fields through a local pointer into the stream's free room and
// stores the position once, at Finish() (or when it goes out of scope). It
// also checks what it writes, so that a message is walked once: a string or
// list over the largest count or a missing element marks it Invalid(), room
// refused by the stream (the frame limit, an earlier overflow) Refused().
// Either way the caller rewinds to where it began.
class WriteVisitor {
public:
    explicit WriteVisitor(MsgOutputStream& out) : out_(out) {
        MsgOutputStream::Span room = out.Room();
        p_ = room.p;
        end_ = room.end;
    }
    ~WriteVisitor() { Finish(); }
    WriteVisitor(const WriteVisitor&) = delete;
    WriteVisitor& operator=(const WriteVisitor&) = delete;

    void Finish() {
        if (p_ != nullptr) out_.Commit(p_);
    }
    bool Invalid() const { return invalid_; }
    bool Refused() const { return refused_; }

    void u8(unsigned char& v) { Put(static_cast<uint8_t>(v)); }
    void u16(short& v) { Put(static_cast<uint16_t>(v)); }
    void i32(int& v) { Put(static_cast<uint32_t>(v)); }
    void f64(double& v) {
        uint64_t bits;
        memcpy(&bits, &v, sizeof(bits));
        Put(bits);
    }
    void str(std::string& s) {
        if (s.size() > static_cast<size_t>(kMaxCount)) {
            invalid_ = true;
            return;
        }
        const int n = static_cast<int>(s.size());
        Put(static_cast<uint16_t>(n));
        if (__builtin_expect(end_ - p_ < n, 0) && !More(n)) return;
        if (n > 0) memcpy(p_, s.data(), static_cast<size_t>(n));
        p_ += n;
    }
    template <class E>
    void list(MsgList<E>& l) {
        E* const* elements = l.p;
        const int n = l.n;
        if (n < 0 || n > kMaxCount || (n > 0 && elements == nullptr)) {
            invalid_ = true;
            return;
        }
        Put(static_cast<uint16_t>(n));
        for (int i = 0; i < n; ++i) {
            E* e = elements[i];
            if (e == nullptr) {
                invalid_ = true;
                return;
            }
            MsgFields<E>::Visit(*e, *this);
        }
    }
    template <class E>
    void emb(MsgPtr<E>& e) {
        if (e.p == nullptr) {
            invalid_ = true;
            return;
        }
        MsgFields<E>::Visit(*e.p, *this);
    }

    template <class T>
    void Put(T v) {
        if (__builtin_expect(end_ - p_ < static_cast<long>(sizeof(T)), 0) && !More(sizeof(T))) return;
        const T big = MsgOutputStream::ToBig(v);
        memcpy(p_, &big, sizeof(T));
        p_ += sizeof(T);
    }

private:
    // Room for n more bytes from the stream; false once it refuses (every
    // later write is then dropped). Always inline: a call would take the
    // writer's address, and the compiler would then store the pointer back
    // to memory after every field.
    __attribute__((always_inline)) bool More(int n) {
        if (refused_) return false;
        MsgOutputStream::Span room = out_.MakeRoom(p_, n);
        p_ = room.p;
        end_ = room.end;
        refused_ = p_ == nullptr;
        return !refused_;
    }

    MsgOutputStream& out_;
    char* p_ = nullptr;
    char* end_ = nullptr;
    bool invalid_ = false;
    bool refused_ = false;
};

// Reader of an incoming message: builds it from the frame, hands it to its
// handler slot and deletes it afterwards unless the handler kept it (cleared
// deleteAfterDispatch). A malformed frame is logged and dropped.
template <class M, class D>
void ReadAndDispatch(MsgInputStream& in, MsgBean& frame, D& handlers, void (D::*slot)(M&),
                     const char* name) {
    ReadVisitor reader(in, frame);
    std::unique_ptr<M> msg(reader.Element<M>());
    if (reader.Failed()) {
        engine::log("ReadAndDispatch : dropped malformed %s (id %d, frame %d bytes, body read to %d)",
                    name, frame.GetID(), frame.GetSize(), in.GetPos());
        return;
    }
    (handlers.*slot)(*msg);
    if (!msg->deleteAfterDispatch) (void)msg.release();  // the handler owns it now
}

// Reader of an element on its own: the element read, also when the frame
// ended early (the caller tests the input stream).
template <class E>
E* ReadElement(MsgInputStream& in, MsgBean& frame) {
    ReadVisitor reader(in, frame);
    return reader.Element<E>();
}

// Writes the fields of m, with the frame header when withHeader is set, in
// one walk (the header's length is filled in afterwards); returns the bytes
// written, 0 when nothing could be written.
template <class M>
int Write(MsgOutputStream& out, MsgBean& bean, bool withHeader, const char* name) {
    M* m = dynamic_cast<M*>(&bean);
    if (m == nullptr) {
        engine::log("Write : message id %d is not a %s, not written", bean.GetID(), name);
        return 0;
    }
    const int start = out.GetPos();
    bool invalid = false;
    bool refused = false;
    {
        WriteVisitor writer(out);
        if (withHeader) {
            writer.Put(static_cast<uint16_t>(0));  // the length, filled in below
            writer.Put(static_cast<uint16_t>(m->GetID()));
        }
        MsgFields<M>::Visit(*m, writer);
        writer.Finish();
        invalid = writer.Invalid();
        refused = writer.Refused();
    }
    if (!invalid && !refused) {
        const int total = out.GetPos() - start;
        if (withHeader) out.PutUnsignedShortAt(start, static_cast<unsigned short>(total));
        return total;
    }
    // Nothing of it stays. Only now is the message sized, for the log.
    out.Rewind(start);
    bool ok = false;
    long long total = BodySize(*m, &ok) + (withHeader ? MSG_HEAD_LEN : 0);
    if (!ok || total > MSG_MAX_FRAME_LEN) {
        engine::log("Write : %s (id %d) cannot be encoded (%lld bytes%s), not written", name,
                    m->GetID(), total, ok ? "" : ", bad string, list or element");
        return 0;
    }
    // It fits a frame, but not behind the bytes pending: the stream refuses
    // them all, as for any write past the limit.
    if (!out.IsOverflow()) {
        engine::log("Write : %s (id %d, %lld bytes) does not fit behind %d pending bytes, all refused", name,
                    m->GetID(), total, start);
        out.SetOverflow();
    }
    return 0;
}

}  // namespace msgcodec
