/*
 * Points the reader at one frame's body and takes strings from it, sharing position, end and
 * failure flag with the inline reads of the header.
 */
#include "zel/net/MsgInputStream.h"

#include "zel/net/MisPkg_t.h"

MsgInputStream::MsgInputStream()
    : m_pPkg(nullptr), m_pBody(nullptr), m_iLen(0), m_iEnd(0), m_iPos(0), m_bFailed(false) {}

MsgInputStream::~MsgInputStream() = default;

void MsgInputStream::SetPkg(MisPkg_t* pkg) {
    m_pPkg = pkg;
    m_pBody = pkg != nullptr ? pkg->body : nullptr;
    m_iLen = pkg != nullptr ? pkg->BodyLen() : 0;
    m_iEnd = m_iLen;
    m_iPos = 0;
    m_bFailed = false;
}

void MsgInputStream::ReadString(std::string& out, int len) {
    int pos = m_iPos;
    // After a failure m_iEnd is -1, so even a zero-length read fails here.
    if (len >= 0 && len <= m_iEnd - pos) {
        out.assign(m_pBody + pos, static_cast<size_t>(len));
        m_iPos = pos + len;
        return;
    }
    Fail();
    out.clear();
}
