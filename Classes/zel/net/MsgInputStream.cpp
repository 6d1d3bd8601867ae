#include "zel/net/MsgInputStream.h"

#include "zel/net/MisPkg_t.h"

MsgInputStream::MsgInputStream() : m_pPkg(nullptr), m_pBody(nullptr), m_iLen(0), m_iPos(0), m_bFailed(false) {}

MsgInputStream::~MsgInputStream() = default;

void MsgInputStream::SetPkg(MisPkg_t* pkg) {
    m_pPkg = pkg;
    m_pBody = pkg != nullptr ? pkg->body : nullptr;
    m_iLen = pkg != nullptr ? pkg->BodyLen() : 0;
    m_iPos = 0;
    m_bFailed = false;
}

void MsgInputStream::ReadString(std::string& out, int len) {
    const char* p = Take(len);
    if (p == nullptr) {
        out.clear();
        return;
    }
    out.assign(p, static_cast<size_t>(len));
}
