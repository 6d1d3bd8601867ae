/*
 * Runs one framed TCP connection between two threads. A detached network thread creates the
 * socket, connects and queues each whole frame it reads; the owner calls Update, which sends the
 * preamble, synchronises the clock by probes, hands queued frames to handlers, sends keep-alives
 * and gives up a link that stays silent. One mutex guards the status, the queue, the reference
 * count and the sending flag. While the network thread runs, it alone closes the descriptor, and
 * other calls only shut it down to wake that thread. The object deletes itself with its last
 * reference.
 */
#include "zel/net/ClientSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgBean.h"
#include "zel/net/SyncTimeData.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/ZELSocket.h"

namespace {
const int kIpTextLen = 32;
const char kRefCountAssert[] = "ClientSocket reference count should greater than 0";
}  // namespace

ClientSocket::ClientSocket()
    : m_pSocket(nullptr),
      m_thread(),
      m_szIp(nullptr),
      m_port(0),
      m_iStatus(CS_NEW),
      m_bSending(false),
      m_bThreadStarted(false),
      m_bPreambleSent(false),
      m_bBroken(false),
      m_bSyncTime(true),
      m_bProbeOutstanding(false),
      m_bSyncDone(false),
      m_pCurProbe(nullptr),
      m_pBestProbe(nullptr),
      m_iProbeCount(0),
      m_lNextKeepAlive(0),
      m_iRefCount(1) {
    engine::log("new client socket");
}

ClientSocket::~ClientSocket() {
    // Runs after the network thread has let go (possibly on that thread):
    // only this object's own memory is touched here.
    delete[] m_szIp;
    for (MisPkg_t* pkg : m_queue) delete pkg;
    m_queue.clear();
    if (m_pCurProbe != m_pBestProbe) delete m_pCurProbe;
    delete m_pBestProbe;
    if (m_pSocket != nullptr) m_pSocket->Close();  // only when no thread ever ran
    delete m_pSocket;
}

namespace {
std::atomic<bool> g_bMemoryLinks{false};
}  // namespace

void ClientSocket::SetMemoryLinks(bool on) { g_bMemoryLinks = on; }
bool ClientSocket::IsMemoryLinks() { return g_bMemoryLinks; }

std::string ClientSocket::TakeSent() {
    std::string out;
    out.swap(m_sMemorySent);
    return out;
}

void ClientSocket::PutFrame(const std::string& frame) {
    if (frame.size() < static_cast<size_t>(MSG_HEAD_LEN)) return;
    const auto* b = reinterpret_cast<const unsigned char*>(frame.data());
    // Size and id are big-endian, as on the wire: the bytes 0, 6, 3, 232 give size 6 and id 1000.
    MisPkg_t* pkg = new MisPkg_t(b[0] << 8 | b[1], b[2] << 8 | b[3]);
    if (frame.size() > static_cast<size_t>(MSG_HEAD_LEN)) {
        pkg->body = new char[frame.size() - MSG_HEAD_LEN];
        memcpy(pkg->body, frame.data() + MSG_HEAD_LEN, frame.size() - MSG_HEAD_LEN);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(pkg);
}

// Uses up one reference once it is past the first check: the network thread drops it when it ends,
// or this method does so for a memory link or when no thread starts. The caller must therefore
// hold one more reference than its own before calling. A return of 1 means the object was already
// connected once, and drops none.
int ClientSocket::Connect(const char* host, unsigned short port) {
    if (m_pSocket != nullptr || m_bMemoryLink) return 1;
    if (g_bMemoryLinks) {
        m_bMemoryLink = true;
        m_szIp = new char[kIpTextLen];
        snprintf(m_szIp, kIpTextLen, "%s", host != nullptr ? host : "");
        m_port = port;
        SetConnectStatus(CS_CONNECTED);
        release();  // no thread takes the reference given for it
        return 0;
    }
    m_pSocket = new ZELSocket(-1);
    m_szIp = new char[kIpTextLen];
    memset(m_szIp, 0, kIpTextLen);
    // A host that cannot be resolved does not end the call: the thread still starts, with an empty
    // address. A return of 0 thus says nothing about the connection, whose outcome shows in the
    // status.
    if (!ZELSocket::DnsParse(host, m_szIp)) {
        memset(m_szIp, 0, kIpTextLen);
        engine::log("ClientSocket : cannot resolve host %s", host != nullptr ? host : "(null)");
    }
    m_port = port;
    m_bThreadStarted = true;
    int rc = pthread_create(&m_thread, nullptr, &ClientSocket::ThreadFunc, this);
    engine::log("ClientSocket : will connect to IP: %s:%d ", host != nullptr ? host : "(null)", port);
    if (rc != 0) {
        m_bThreadStarted = false;
        engine::log("ClientSocket : cannot start the network thread (%d)", rc);
        release();  // the reference taken for the thread; may delete this
        return rc;
    }
    pthread_detach(m_thread);
    return 0;
}

int ClientSocket::GetConnectStatus() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iStatus;
}

void ClientSocket::SetConnectStatus(int status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_iStatus = status;
}

int ClientSocket::GetQueueLen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_queue.size());
}

// Does not wait: with a network thread the status becomes CS_CLOSING, and CS_CLOSED follows when
// ThreadRun leaves. It drops no reference, so the owner still has to release its own.
void ClientSocket::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_iStatus == CS_FAILED) {
        // Final already, but a failed send leaves the reader running: end it.
        if (m_pSocket != nullptr && static_cast<int>(*m_pSocket) >= 0) m_pSocket->Shutdown();
        return;
    }
    if (m_iStatus == CS_CLOSED) return;
    if (!m_bThreadStarted) {
        // No network thread will ever end this connection.
        m_iStatus = CS_CLOSED;
        return;
    }
    m_iStatus = CS_CLOSING;
    // Wakes a blocked connect or read; the descriptor itself stays the
    // network thread's to close, so its number cannot be reused under it.
    if (m_pSocket != nullptr && static_cast<int>(*m_pSocket) >= 0) m_pSocket->Shutdown();
}

void ClientSocket::retain() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_iRefCount < 1) engine::log("%s", kRefCountAssert);
    ++m_iRefCount;
}

void ClientSocket::release() {
    // Decided under the lock but acted on outside it: the mutex is a member, so it must be
    // unlocked before the object is deleted, and only the call that brings the count to 0 deletes.
    bool last;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iRefCount < 1) engine::log("%s", kRefCountAssert);
        --m_iRefCount;
        last = m_iRefCount == 0;
    }
    if (last) delete this;
}

int ClientSocket::GetReferenceCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iRefCount;
}

void* ClientSocket::ThreadFunc(void* arg) {
    static_cast<ClientSocket*>(arg)->ThreadRun();
    return nullptr;
}

// A close asked for by the owner makes reads fail as well; keeping CS_CLOSING lets ThreadRun end
// in CS_CLOSED and not in CS_FAILED.
void ClientSocket::FailUnlessClosing() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_iStatus != CS_CLOSING) m_iStatus = CS_FAILED;
}

// Collects exactly n bytes, since TCP may deliver a frame in pieces: for n = 10, reads of 4 and 6
// bytes take two rounds. False means the link is over, and the buffer may then be partly filled.
bool ClientSocket::ReadFully(char* buf, int n) {
    int got = 0;
    while (got < n) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_iStatus == CS_CLOSING) return false;
        }
        int r = m_pSocket->Recv(buf + got, n - got, 0);
        if (r > 0) {
            got += r;
            continue;
        }
        int err = r < 0 ? m_pSocket->GetError() : 0;
        if (r < 0 && (err == EAGAIN || err == EWOULDBLOCK || err == EINTR)) {
            engine::logDebug("SOCKET BREAK ErrNo=%d iRet=%d", err, r);
            continue;
        }
        FailUnlessClosing();
        return false;
    }
    return true;
}

void ClientSocket::ThreadRun() {
    bool go;
    {
        // Create runs under the lock because Close reads the descriptor under it: a Close that
        // came first is seen here as CS_CLOSING, and a later one finds a descriptor to shut down.
        std::lock_guard<std::mutex> lock(m_mutex);
        bool created = m_pSocket->Create(AF_INET, SOCK_STREAM, 0);
        if (m_iStatus == CS_CLOSING) {
            go = false;
        } else if (!created) {
            engine::log("ClientSocket : cannot create a socket (errno %d)", m_pSocket->GetError());
            m_iStatus = CS_FAILED;
            go = false;
        } else {
            m_iStatus = CS_CONNECTING;
            go = true;
        }
    }

    if (go && !m_pSocket->Connect(m_szIp, m_port)) {
        engine::log("ClientSocket : connect to %s:%u failed (errno %d)", m_szIp, m_port, m_pSocket->GetError());
        FailUnlessClosing();
        go = false;
    }

    if (go) {
        // Close or GiveUpSilent may have changed the status while Connect blocked; a connection
        // made after that must not turn it back to CS_CONNECTED.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iStatus == CS_CONNECTING) {
            m_iStatus = CS_CONNECTED;
        } else {
            go = false;
        }
    }

    char head[MSG_HEAD_LEN];
    while (go) {
        if (!ReadFully(head, MSG_HEAD_LEN)) break;
        uint16_t rawSize;
        uint16_t rawId;
        memcpy(&rawSize, head, 2);
        memcpy(&rawId, head + 2, 2);
        int size = ntohs(rawSize);
        int id = ntohs(rawId);
        engine::logDebug("ClientSocket::ThreadRun   %u size = %d id = %d wr=%d", m_port, size, id, MSG_HEAD_LEN);
        if (size < MSG_HEAD_LEN) {
            engine::log("ClientSocket : malformed frame header, size %d", size);
            FailUnlessClosing();
            break;
        }
        MisPkg_t* pkg = new MisPkg_t(size, id);
        if (size > MSG_HEAD_LEN) {
            pkg->body = new char[size - MSG_HEAD_LEN];
            if (!ReadFully(pkg->body, size - MSG_HEAD_LEN)) {
                delete pkg;  // a partly read frame is dropped
                break;
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(pkg);
    }

    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_iStatus == CS_CLOSING) m_iStatus = CS_CLOSED;
        if (static_cast<int>(*m_pSocket) >= 0) {
            // End any send still using the descriptor before closing it.
            m_pSocket->Shutdown();
            // The wait gives up the mutex, which SendRaw needs to clear the flag. No new send can
            // begin meanwhile, as the status is no longer CS_CONNECTED here.
            m_sendCv.wait(lock, [this] { return !m_bSending; });
            m_pSocket->Close();
        }
    }
    // Stands outside the block above, since it may delete the object together with the mutex that
    // was locked there.
    release();
}

// Returns true only when all bytes went out; a short send counts as failed, as the peer would see
// a cut frame. The attempted flag tells that failure from a link that was not connected, where
// nothing was sent. There is one sending flag, so only one thread at a time may call this.
bool ClientSocket::SendRaw(const char* data, int size, bool* attempted) {
    if (attempted != nullptr) *attempted = false;
    if (m_bMemoryLink) {
        if (GetConnectStatus() != CS_CONNECTED) return false;
        if (attempted != nullptr) *attempted = true;
        if (size > 0) m_sMemorySent.append(data, static_cast<size_t>(size));
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iStatus != CS_CONNECTED || m_pSocket == nullptr) return false;
        // Keeps the network thread from closing the descriptor while the send runs without the
        // mutex, so that a send that blocks does not hold up status and queue calls.
        m_bSending = true;
    }
    if (attempted != nullptr) *attempted = true;
    int r = size > 0 ? m_pSocket->Send(data, size, MSG_NOSIGNAL) : 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSending = false;
    }
    m_sendCv.notify_all();
    return r == size;
}

void ClientSocket::SendMsg(MsgBean* msg) {
    if (GetConnectStatus() != CS_CONNECTED) {
        // Nothing may linger in the buffer to go out with a later frame.
        m_OutputStream.flush();
        return;
    }
    if (msg != nullptr) WriteMsg(*msg);
    int n = m_OutputStream.flush();
    if (n <= 0) return;
    bool attempted = false;
    if (SendRaw(m_OutputStream.GetBuf(), n, &attempted)) {
        if (m_bMemoryLink && m_fnMemorySendHook) {
            // Moved out before the call, so the hook runs once and its function object outlives
            // this connection if the call deletes it.
            std::function<void()> hook;
            hook.swap(m_fnMemorySendHook);
            hook();  // may release this connection's owner: nothing may follow
        }
        return;
    }
    if (!attempted) return;  // closed meanwhile: nothing went out
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iStatus == CS_CONNECTED) m_iStatus = CS_FAILED;
        // The link is given up: the network thread must not go on reading
        // (and queueing) from a peer that may still be talking. Its read
        // then fails and it ends; the descriptor stays its own to close.
        if (m_pSocket != nullptr && static_cast<int>(*m_pSocket) >= 0) m_pSocket->Shutdown();
    }
    engine::log("Send msg error");
}

void ClientSocket::WriteBareFrame(int id) {
    m_OutputStream.WriteUnsignedShort(static_cast<unsigned short>(MSG_HEAD_LEN));
    m_OutputStream.WriteUnsignedShort(static_cast<unsigned short>(id));
}

void ClientSocket::Update() {
    // A handler may release the owner's reference (the login reply hands
    // over to the game connection): keep this object alive to the end.
    retain();
    const int64_t t = Func::MillisecondNow();
    // The gap is held between 0 and kSilenceStepMs: a clock set back adds nothing, and a long
    // pause between updates does not count in full as silence from the peer.
    if (m_lLastUpdate != 0) m_lSilentMs += std::min<int64_t>(std::max<int64_t>(t - m_lLastUpdate, 0), kSilenceStepMs);
    m_lLastUpdate = t;

    if (!m_bPreambleSent && GetConnectStatus() == CS_CONNECTED) {
        char preamble[256];
        int len = snprintf(preamble, sizeof(preamble), "tgw_l7_forward\r\nHost: %s:%u\r\n\r\n<policy-file-succeed/>",
                           m_szIp != nullptr ? m_szIp : "", static_cast<unsigned>(m_port));
        if (len < 0) len = 0;
        if (len >= static_cast<int>(sizeof(preamble))) len = static_cast<int>(sizeof(preamble)) - 1;
        // Sent past the output stream because it is not a frame, and before the first probe so
        // that it leads the byte stream.
        SendRaw(preamble, len, nullptr);
        m_bPreambleSent = true;
        m_lNextKeepAlive = t + kKeepAliveIntervalMs;
        if (m_bSyncTime) {
            ReqSyncTime();
        } else {
            m_bSyncDone = true;
            OnConnected();
            engine::log("ClientSocket::Update OnConnected IP: %s:%d ", m_szIp != nullptr ? m_szIp : "", m_port);
        }
    }

    if (!m_bBroken) {
        // The update that first sees the failure still hands out one batch of queued frames; later
        // updates skip this whole block.
        if (GetConnectStatus() == CS_FAILED) m_bBroken = true;

        int n = GetQueueLen();
        if (n > kMaxDispatchPerUpdate) n = kMaxDispatchPerUpdate;
        for (int i = 0; i < n; ++i) {
            MisPkg_t* pkg;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_queue.empty()) break;
                pkg = m_queue.front();
                m_queue.pop_front();
            }
            // Until the clock is synchronised only a time-sync reply the
            // probe takes is an answer: a server that echoes keep-alives but
            // never the time would hold the connection for ever.
            const int probesBefore = m_iProbeCount;
            const bool syncing = m_bSyncTime && !m_bSyncDone;
            if (!syncing) m_lSilentMs = 0;
            m_InputStream.SetPkg(pkg);
            MsgBean frame;
            frame.SetID(pkg->id);
            frame.SetSize(pkg->size);
            if (pkg->id == SYS_KEEP_ALIVE_RES) {
                OnKeepAliveRes(frame);
            } else if (pkg->id == SYS_SYNC_TIME_RES) {
                OnSyncTimeRes(frame);
            } else {
                DispatchMsg(frame);
            }
            if (syncing && m_iProbeCount != probesBefore) m_lSilentMs = 0;
            m_InputStream.SetPkg(nullptr);
            delete pkg;
        }

        // The frames above may have taken long to handle: the next
        // keep-alive is timed from now, not from the start of this update.
        const int64_t now = Func::MillisecondNow();
        if (m_lNextKeepAlive > 0 && m_lNextKeepAlive < now) {
            m_lNextKeepAlive = now + kKeepAliveIntervalMs;
            WriteBareFrame(SYS_KEEP_ALIVE_REQ);
            SendMsg(nullptr);
        }
        // Frames still queued were heard (a long frame left them there).
        if (m_bSyncDone && GetQueueLen() > 0) m_lSilentMs = 0;
        if (!m_bMemoryLink && m_lSilentMs > kSilenceLimitMs) GiveUpSilent();
    }
    release();  // may delete this: nothing may follow
}

// Silence is counted while connecting too, so this also ends a connect that hangs. A closing,
// closed or failed link is left as it is.
void ClientSocket::GiveUpSilent() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iStatus != CS_CONNECTING && m_iStatus != CS_CONNECTED) return;
        m_iStatus = CS_FAILED;
        // Wakes a blocked connect or read, as Close does.
        if (m_pSocket != nullptr && static_cast<int>(*m_pSocket) >= 0) m_pSocket->Shutdown();
    }
    engine::log("ClientSocket : nothing from %s:%u for %lld ms, the connection is given up",
                m_szIp != nullptr ? m_szIp : "", static_cast<unsigned>(m_port),
                static_cast<long long>(m_lSilentMs));
    m_bBroken = true;
}

// Replaces the current probe, but spares the old one when it is also the best, which SvrTm still
// reads.
void ClientSocket::ReqSyncTime() {
    if (m_pCurProbe != nullptr && m_pCurProbe != m_pBestProbe) delete m_pCurProbe;
    m_pCurProbe = new SyncTimeData();
    m_pCurProbe->SetSendTm(static_cast<double>(Func::MillisecondNow()));
    m_bProbeOutstanding = true;
    WriteBareFrame(SYS_SYNC_TIME_REQ);
    SendMsg(nullptr);
}

void ClientSocket::OnSyncTimeRes(MsgBean& frame) {
    if (!m_bSyncTime || m_bSyncDone || !m_bProbeOutstanding || m_pCurProbe == nullptr) {
        engine::log("ClientSocket : time-sync reply without a probe ignored");
        return;
    }
    double s = m_InputStream.ReadDouble();
    // A bad reply leaves the probe outstanding and the probe count unchanged, so Update goes on
    // adding up silence.
    if (m_InputStream.IsFailed() || !std::isfinite(s)) {
        engine::log("ClientSocket : malformed time-sync reply (size %d)", frame.GetSize());
        return;
    }
    m_bProbeOutstanding = false;
    ++m_iProbeCount;
    m_pCurProbe->SetRecvTm(static_cast<double>(Func::MillisecondNow()));
    // Half the round trip is added for the way back: s = 50000 with a GetDif of 80 passes 50040.
    m_pCurProbe->SetSvrTm(s + m_pCurProbe->GetDif() * 0.5);
    if (m_pBestProbe == nullptr || m_pCurProbe->GetDif() < m_pBestProbe->GetDif()) {
        if (m_pBestProbe != m_pCurProbe) delete m_pBestProbe;
        m_pBestProbe = m_pCurProbe;
    }
    // At least three replies are taken, and the best difference must lie under 5000; a link that
    // never gets there stops at the eleventh. With differences of 6000, 5500 and 4000, the third
    // reply ends it.
    if ((m_iProbeCount > 2 && m_pBestProbe->GetDif() < 5000.0) || m_iProbeCount > 10) {
        m_bSyncDone = true;
        OnConnected();
        engine::log("ClientSocket::Update OnConnected IP: %s:%d ", m_szIp != nullptr ? m_szIp : "", m_port);
    } else {
        ReqSyncTime();
    }
}

// Local time stands in until the first probe is answered; after that the best probe so far is
// used, even before synchronisation is done.
int64_t ClientSocket::SvrTm() const {
    if (m_pBestProbe == nullptr) return Func::MillisecondNow();
    return SafeNum::ToTime(m_pBestProbe->GetSvrTm());
}

// These bodies are empty: here a dispatched frame goes unread before Update deletes it, and
// WriteMsg adds no bytes to the stream that SendMsg flushes.
void ClientSocket::DispatchMsg(MsgBean& /*frame*/) {}
void ClientSocket::WriteMsg(MsgBean& /*msg*/) {}
void ClientSocket::OnConnected() {}
void ClientSocket::OnSendErr() {}
void ClientSocket::OnNetErr() {}
void ClientSocket::OnKeepAliveRes(MsgBean& /*frame*/) {}
