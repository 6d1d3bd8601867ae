#pragma once
// MsgOutputStream: the growable send buffer of one connection and its field
// writer, big-endian. Frames are written behind each other and flush()
// hands their length to the sender, which sends from the start of the
// buffer.
//
// The bytes pending since the last flush may never exceed one frame's limit
// (65535). A write that would pass it is refused and sets the overflow
// flag; flush() then drops everything pending and returns 0, so a too-large
// frame is never sent in part.
#include <cstdint>
#include <cstring>
#include <string>

class MsgOutputStream {
public:
    MsgOutputStream();
    virtual ~MsgOutputStream();
    MsgOutputStream(const MsgOutputStream&) = delete;
    MsgOutputStream& operator=(const MsgOutputStream&) = delete;

    void WriteByte(unsigned char value) { PutFixed(static_cast<uint8_t>(value)); }
    void WriteUnsignedShort(unsigned short value) { PutFixed(static_cast<uint16_t>(value)); }
    void WriteInt(int value) { PutFixed(static_cast<uint32_t>(value)); }
    void WriteDouble(double value) {
        // Swapped as an integer: the reversed bytes are never held as a double.
        uint64_t bits;
        memcpy(&bits, &value, sizeof(bits));
        PutFixed(bits);
    }
    // Appends the bytes alone; the caller writes the u16 length before.
    void WriteString(const std::string& value) {
        int pos = m_iPos;
        // m_iRoom is at most the frame limit, so a string that fits is never
        // one of the refused sizes.
        if (__builtin_expect(static_cast<long long>(value.size()) <= static_cast<long long>(m_iRoom) - pos, 1)) {
            if (!value.empty()) memcpy(m_pBuf + pos, value.data(), value.size());
            m_iPos = pos + static_cast<int>(value.size());
            return;
        }
        WriteStringSlow(value);
    }

    // Length written since the last flush (0 after an overflow, whose
    // bytes are dropped); rewinds to the start of the same buffer.
    int flush();

    // Makes room for n more bytes: grows by 1000 (n <= 1000) or by n + 1000
    // when position + n is not below the capacity. Never shrinks.
    void TryReSizeBuf(int n);

    // Writing through a local pointer, for a writer that stores many fields
    // in a row (the message codec): Room() is the free room after the
    // position, [p, end), within the capacity and the frame limit. The writer
    // stores at p, moving it on, and hands the new end to Commit() once, at
    // the end of its run. MakeRoom() commits p and returns room for at least
    // n more bytes (the buffer grows by doubling), or an empty span (both
    // null) when they would pass the frame limit or after an overflow.
    struct Span {
        char* p;
        char* end;
    };
    Span Room() {
        if (m_pBuf == nullptr || m_iRoom < m_iPos) return Span{nullptr, nullptr};
        return Span{m_pBuf + m_iPos, m_pBuf + m_iRoom};
    }
    __attribute__((cold, noinline)) Span MakeRoom(char* p, int n);
    void Commit(char* p) { m_iPos = static_cast<int>(p - m_pBuf); }
    // Moves the position back to pos (dropping what follows), or overwrites
    // two bytes already written (a frame's length once its body is known).
    void Rewind(int pos);
    void PutUnsignedShortAt(int pos, unsigned short value);
    // Refuses everything pending, as a write past the frame limit does.
    void SetOverflow();

    static uint8_t ToBig(uint8_t v) { return v; }
    static uint16_t ToBig(uint16_t v) { return kLittle ? __builtin_bswap16(v) : v; }
    static uint32_t ToBig(uint32_t v) { return kLittle ? __builtin_bswap32(v) : v; }
    static uint64_t ToBig(uint64_t v) { return kLittle ? __builtin_bswap64(v) : v; }

    const char* GetBuf() const { return m_pBuf; }
    int GetPos() const { return m_iPos; }
    int GetCapacity() const { return m_iCapacity; }
    bool IsOverflow() const { return m_bOverflow; }

    // Largest number of bytes pending between two flushes.
    static const int kMaxPending = 65535;

private:
    // Fixed-width fast path: one comparison against m_iRoom, then a store of
    // the byte-swapped value. Everything else (no buffer yet, growth, the
    // frame limit, an earlier overflow) goes to PutSlow.
    template <class T>
    void PutFixed(T value) {
        const int n = static_cast<int>(sizeof(T));
        int pos = m_iPos;
        if (__builtin_expect(pos + n <= m_iRoom, 1)) {
            T big = ToBig(value);
            memcpy(m_pBuf + pos, &big, sizeof(T));
            m_iPos = pos + n;
            return;
        }
        // Stored again here so that the position after either branch is a
        // known value: the next field then needs no reload of m_iPos.
        m_iPos = PutSlow(value, n);
    }
    // The n low bytes of value, most significant first, through Append;
    // returns the position after. The value travels in a register, so the
    // fast path keeps nothing on the stack for it.
    __attribute__((cold, noinline)) int PutSlow(uint64_t value, int n);
    __attribute__((cold, noinline)) void WriteStringSlow(const std::string& value);
    void Append(const void* data, int n);
    // Highest end position the fast path may write to: below the capacity,
    // within the frame limit, and -1 after an overflow.
    void UpdateRoom();
    static const bool kLittle = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

    char* m_pBuf;
    int m_iPos;
    int m_iCapacity;
    bool m_bOverflow;
    int m_iRoom;
};

// The double with its eight bytes in reverse order (swapped through a 64-bit
// integer).
double SwapDoubleEndian(double* value);
