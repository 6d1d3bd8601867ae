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

    unsigned char ReadByte() {
        const char* p = Take(1);
        return p != nullptr ? static_cast<unsigned char>(*p) : 0;
    }
    unsigned short ReadUnsignedShort() {
        const char* p = Take(2);
        if (p == nullptr) return 0;
        uint16_t v;
        memcpy(&v, p, sizeof(v));
        return FromBig(v);
    }
    int ReadInt() {
        const char* p = Take(4);
        if (p == nullptr) return 0;
        uint32_t v;
        memcpy(&v, p, sizeof(v));
        return static_cast<int>(FromBig(v));
    }
    double ReadDouble() {
        const char* p = Take(8);
        if (p == nullptr) return 0.0;
        // Swapped as an integer: the reversed bytes are never held as a double.
        uint64_t bits;
        memcpy(&bits, p, sizeof(bits));
        bits = FromBig(bits);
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
    // Start of the next n bytes, or null (and the flag set) when fewer remain.
    const char* Take(int n) {
        if (!m_bFailed && n >= 0 && n <= m_iLen - m_iPos) {
            const char* p = m_pBody + m_iPos;
            m_iPos += n;
            return p;
        }
        m_bFailed = true;
        return nullptr;
    }
    static uint16_t FromBig(uint16_t v) { return kLittle ? __builtin_bswap16(v) : v; }
    static uint32_t FromBig(uint32_t v) { return kLittle ? __builtin_bswap32(v) : v; }
    static uint64_t FromBig(uint64_t v) { return kLittle ? __builtin_bswap64(v) : v; }
    static const bool kLittle = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

    MisPkg_t* m_pPkg;
    const char* m_pBody;  // the frame's body, null when empty
    int m_iLen;           // its length
    int m_iPos;
    bool m_bFailed;
};
