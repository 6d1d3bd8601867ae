#include "zel/net/MsgInputStream.h"

#include <arpa/inet.h>
#include <endian.h>

#include <cstdint>
#include <cstring>

#include "zel/net/MisPkg_t.h"

MsgInputStream::MsgInputStream() : m_pPkg(nullptr), m_iPos(0), m_bFailed(false) {}

MsgInputStream::~MsgInputStream() = default;

void MsgInputStream::SetPkg(MisPkg_t* pkg) {
    m_pPkg = pkg;
    m_iPos = 0;
    m_bFailed = false;
}

int MsgInputStream::Remaining() const {
    if (m_pPkg == nullptr) return 0;
    return m_pPkg->BodyLen() - m_iPos;
}

const char* MsgInputStream::Take(int n) {
    if (m_bFailed || n < 0 || Remaining() < n) {
        m_bFailed = true;
        return nullptr;
    }
    const char* p = m_pPkg->body + m_iPos;
    m_iPos += n;
    return p;
}

unsigned char MsgInputStream::ReadByte() {
    const char* p = Take(1);
    return p != nullptr ? static_cast<unsigned char>(*p) : 0;
}

unsigned short MsgInputStream::ReadUnsignedShort() {
    const char* p = Take(2);
    if (p == nullptr) return 0;
    uint16_t v;
    memcpy(&v, p, sizeof(v));
    return ntohs(v);
}

int MsgInputStream::ReadInt() {
    const char* p = Take(4);
    if (p == nullptr) return 0;
    uint32_t v;
    memcpy(&v, p, sizeof(v));
    return static_cast<int>(ntohl(v));
}

double MsgInputStream::ReadDouble() {
    const char* p = Take(8);
    if (p == nullptr) return 0.0;
    // Swapped as an integer: the reversed bytes are never held as a double.
    uint64_t bits;
    memcpy(&bits, p, sizeof(bits));
    bits = be64toh(bits);
    double v;
    memcpy(&v, &bits, sizeof(v));
    return v;
}

void MsgInputStream::ReadString(std::string& out, int len) {
    const char* p = Take(len);
    if (p == nullptr) {
        out.clear();
        return;
    }
    out.assign(p, static_cast<size_t>(len));
}
