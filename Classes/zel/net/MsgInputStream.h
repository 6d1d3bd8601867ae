#pragma once
// MsgInputStream: reads the fields of the body of the frame being
// dispatched, big-endian.
//
// Every read checks that enough bytes remain. A read that would pass the end
// of the body returns 0 (or leaves the string empty), does not move the
// position and sets the failure flag, which stays set until the stream is
// pointed at the next frame; every later read then fails too. Decoders test
// IsFailed() after reading a message to drop a malformed frame.
#include <cstdint>
#include <cstring>
#include <string>

struct MisPkg_t;

class MsgInputStream {
public:
    MsgInputStream();
    virtual ~MsgInputStream();
    MsgInputStream(const MsgInputStream&) = delete;
    MsgInputStream& operator=(const MsgInputStream&) = delete;

    // Points the stream at a frame (not owned; may be null), position 0,
    // failure flag cleared.
    void SetPkg(MisPkg_t* pkg);
    MisPkg_t* GetPkg() const { return m_pPkg; }

    unsigned char ReadByte() { return Get<uint8_t>(); }
    unsigned short ReadUnsignedShort() { return Get<uint16_t>(); }
    int ReadInt() { return static_cast<int>(Get<uint32_t>()); }
    double ReadDouble() {
        // Swapped as an integer: the reversed bytes are never held as a double.
        uint64_t bits = Get<uint64_t>();
        double v;
        memcpy(&v, &bits, sizeof(v));
        return v;
    }
    // Replaces out with the next len bytes (the caller has read the u16
    // length before). On failure out is left empty.
    void ReadString(std::string& out, int len);

    int GetPos() const { return m_iPos; }
    // Bytes of the body not read yet.
    int Remaining() const { return m_iLen - m_iPos; }
    bool IsFailed() const { return m_bFailed; }

private:
    // Fixed-width fast path: one comparison against the readable end, then
    // a load of the value, byte-swapped. A read past the end (or any read
    // after a failure, when m_iEnd is -1) fails and returns 0.
    //
    // The failure branch is two stores and stays inline on purpose: a call
    // there, however cold, clobbers every caller-saved register, and the
    // compiler then keeps the caller's values (and the position) in memory
    // across the whole decoding loop.
    template <class T>
    T Get() {
        const int n = static_cast<int>(sizeof(T));
        int pos = m_iPos;
        if (__builtin_expect(n <= m_iEnd - pos, 1)) {
            T v;
            memcpy(&v, m_pBody + pos, sizeof(T));
            m_iPos = pos + n;
            return FromBig(v);
        }
        Fail();
        return 0;
    }
    // Sets the failure flag and closes the stream to every later read.
    void Fail() {
        m_bFailed = true;
        m_iEnd = -1;
    }
    static uint8_t FromBig(uint8_t v) { return v; }
    static uint16_t FromBig(uint16_t v) { return kLittle ? __builtin_bswap16(v) : v; }
    static uint32_t FromBig(uint32_t v) { return kLittle ? __builtin_bswap32(v) : v; }
    static uint64_t FromBig(uint64_t v) { return kLittle ? __builtin_bswap64(v) : v; }
    static const bool kLittle = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

    MisPkg_t* m_pPkg;
    const char* m_pBody;  // the frame's body, null when empty
    int m_iLen;           // its length
    int m_iEnd;           // m_iLen, or -1 once a read has failed
    int m_iPos;
    bool m_bFailed;
};
