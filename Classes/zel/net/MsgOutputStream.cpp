/*
 * Holds the slow paths behind the inline writers: growth, the frame limit and overflow. The inline
 * writers store directly while the new end stays within m_iRoom; otherwise the bytes go through
 * Append, which checks the limit, grows the buffer and copies. m_iRoom is derived from the
 * capacity and the overflow flag, so UpdateRoom must follow a change of either.
 */
#include "zel/net/MsgOutputStream.h"

#include <cstdint>
#include <cstring>

#include "base/Log.h"
#include "zel/net/SysMsgDefine.h"

MsgOutputStream::MsgOutputStream() : m_pBuf(nullptr), m_iPos(0), m_iCapacity(0), m_bOverflow(false), m_iRoom(-1) {}

MsgOutputStream::~MsgOutputStream() { delete[] m_pBuf; }

void MsgOutputStream::TryReSizeBuf(int n) {
    if (n < 0) return;
    // The end must stay strictly below the capacity: at position 996 of 1000, 4 more bytes grow
    // the buffer to 2000.
    if (m_iPos + n < m_iCapacity) return;
    int grown = m_iCapacity + (n <= 1000 ? 1000 : n + 1000);
    char* buf = new char[grown];
    if (m_iPos > 0) memcpy(buf, m_pBuf, static_cast<size_t>(m_iPos));
    delete[] m_pBuf;
    m_pBuf = buf;
    m_iCapacity = grown;
    UpdateRoom();
}

void MsgOutputStream::UpdateRoom() {
    if (m_bOverflow) {
        m_iRoom = -1;
        return;
    }
    int room = m_iCapacity - 1;
    m_iRoom = room < kMaxPending ? room : kMaxPending;
}

void MsgOutputStream::Append(const void* data, int n) {
    if (m_bOverflow) return;
    static_assert(kMaxPending == MSG_MAX_FRAME_LEN, "one frame at most is pending");
    // Subtracting keeps a large n from overflowing the sum; exactly 65535 pending bytes still
    // pass.
    if (n > MSG_MAX_FRAME_LEN - m_iPos) {
        m_bOverflow = true;
        UpdateRoom();
        engine::log("MsgOutputStream: frame over %d bytes refused (%d pending, %d more)", MSG_MAX_FRAME_LEN,
                    m_iPos, n);
        return;
    }
    TryReSizeBuf(n);
    if (n > 0) memcpy(m_pBuf + m_iPos, data, static_cast<size_t>(n));
    m_iPos += n;
}

int MsgOutputStream::PutSlow(uint64_t value, int n) {
    unsigned char bytes[8];
    // For n = 2, 0x1234 is stored as 0x12, then 0x34.
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * (n - 1 - i)));
    Append(bytes, n);
    return m_iPos;
}

void MsgOutputStream::WriteStringSlow(const std::string& value) {
    if (value.size() > static_cast<size_t>(MSG_MAX_FRAME_LEN)) {
        if (!m_bOverflow) engine::log("MsgOutputStream: string of %zu bytes refused", value.size());
        m_bOverflow = true;
        UpdateRoom();
        return;
    }
    Append(value.data(), static_cast<int>(value.size()));
}

MsgOutputStream::Span MsgOutputStream::MakeRoom(char* p, int n) {
    // Must precede growth, which copies only the bytes before m_iPos and frees the buffer p points
    // into.
    if (p != nullptr) Commit(p);
    if (m_bOverflow || n < 0 || n > kMaxPending - m_iPos) return Span{nullptr, nullptr};
    // Passing the capacity as n forces growth, since position + capacity is never below the
    // capacity: 1000 becomes 2000.
    if (m_iPos + n > m_iRoom) TryReSizeBuf(n > m_iCapacity ? n : m_iCapacity);
    return Span{m_pBuf + m_iPos, m_pBuf + m_iRoom};
}

void MsgOutputStream::Rewind(int pos) {
    if (pos >= 0 && pos <= m_iPos) m_iPos = pos;
}

void MsgOutputStream::PutUnsignedShortAt(int pos, unsigned short value) {
    if (pos < 0 || pos + 2 > m_iPos) return;
    const uint16_t big = ToBig(static_cast<uint16_t>(value));
    memcpy(m_pBuf + pos, &big, sizeof(big));
}

void MsgOutputStream::SetOverflow() {
    m_bOverflow = true;
    UpdateRoom();
}

int MsgOutputStream::flush() {
    int n = m_iPos;
    // The bytes stay in the buffer but the next write overwrites them, so they must be sent first.
    m_iPos = 0;
    if (m_bOverflow) {
        m_bOverflow = false;
        UpdateRoom();
        return 0;
    }
    return n;
}

double SwapDoubleEndian(double* value) {
    uint64_t bits;
    memcpy(&bits, value, sizeof(bits));
    bits = __builtin_bswap64(bits);
    double out;
    memcpy(&out, &bits, sizeof(out));
    return out;
}
