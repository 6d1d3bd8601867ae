#pragma once
// ClientSocket: one TCP connection to one server (login or game).
//
// A network thread of its own connects and then only reads whole frames
// into the packet queue. Everything else runs on the main thread: Update()
// once per frame sends the preamble when the link comes up, runs the time
// synchronisation (or reports the link ready), hands at most 10 queued
// frames to the decoder and sends a keep-alive every 5 s; SendMsg() encodes
// and sends one request at once. Owners poll GetConnectStatus() and treat
// CS_FAILED and CS_CLOSED alike (release the connection).
//
// Reference protocol: the creator holds the first reference; whoever starts
// the connection calls retain() once before Connect() for the network
// thread, which gives it back as its last act. The owner calls Close() when
// it gives a live connection up and release() in every case. The object may
// thus be deleted on the network thread: derived classes must not touch the
// engine or the UI in their destructors.
//
// Derived classes plug in the message catalogue through DispatchMsg() (the
// input stream already points at the frame's body) and WriteMsg() (append
// the request's frame to the output stream).
#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"

class MsgBean;
class SyncTimeData;
class ZELSocket;
struct MisPkg_t;

class ClientSocket {
public:
    enum ConnectStatus {
        CS_NEW = 0,
        CS_CONNECTING = 1,
        CS_FAILED = 2,  // connect failed, link broken or send failed
        CS_CONNECTED = 3,
        CS_CLOSING = 4,
        CS_CLOSED = 5,
    };
    // Frames handed to the decoder per Update().
    static const int kMaxDispatchPerUpdate = 10;
    static const int kKeepAliveIntervalMs = 5000;
    // A connection that has received nothing at all for this long (while a
    // live server answers the keep-alive every 5 s), connecting or
    // connected, is given up as failed: its owner then takes the path of a
    // lost connection. Until the clock is synchronised only a time-sync
    // reply that a probe takes counts as received. In-memory links are left alone. The silence counts
    // the time between Updates, at most kSilenceStepMs each: a clock that
    // jumps (a device woken from sleep, a test setting its clock) is no
    // silence of the server's.
    static const int kSilenceLimitMs = 30000;
    static const int kSilenceStepMs = 1000;

    ClientSocket();
    virtual ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Resolves the host (blocking) and starts the network thread. 0 on
    // success; 1 when a connection was started before; else the thread
    // creation error (the thread's reference is then given back).
    int Connect(const char* host, unsigned short port);
    // The main-thread pump, once per frame.
    void Update();
    // Encodes msg through WriteMsg() and sends it; null sends what is
    // already in the output stream. Nothing goes out unless connected.
    // The caller keeps msg.
    void SendMsg(MsgBean* msg);

    int GetConnectStatus();
    void SetConnectStatus(int status);
    // Gives the connection up: status CS_CLOSING (CS_FAILED stays), and a
    // blocked connect or read of the network thread ends at once.
    void Close();

    void retain();
    void release();
    int GetReferenceCount();

    static void* ThreadFunc(void* arg);
    void ThreadRun();

    // Time synchronisation (game connection): on by default; switch off
    // before the link comes up.
    void SetIsSyncTime(bool on) { m_bSyncTime = on; }
    bool IsSyncTime() const { return m_bSyncTime; }
    // Sends one probe.
    void ReqSyncTime();
    // The server's time now in ms since 1970 (the local clock before the
    // first probe reply).
    int64_t SvrTm() const;

    MsgInputStream& GetInputStream() { return m_InputStream; }
    MsgOutputStream& GetOutputStream() { return m_OutputStream; }

    // Inspection (main thread).
    const char* GetIp() const { return m_szIp; }
    unsigned short GetPort() const { return m_port; }
    int GetQueueLen();
    bool IsPreambleSent() const { return m_bPreambleSent; }
    bool IsBroken() const { return m_bBroken; }
    bool IsSyncDone() const { return m_bSyncDone; }
    int GetProbeCount() const { return m_iProbeCount; }
    const SyncTimeData* GetCurProbe() const { return m_pCurProbe; }
    const SyncTimeData* GetBestProbe() const { return m_pBestProbe; }
    int64_t GetNextKeepAlive() const { return m_lNextKeepAlive; }
    // The silence so far: ms of Updates since the last frame received.
    int64_t GetSilentMs() const { return m_lSilentMs; }

    // ---- in-memory links (tests) ----------------------------------------------
    // While on, Connect starts no network thread: the connection is up at
    // once, what it sends is kept in a buffer (TakeSent) and frames given
    // to PutFrame are queued as if received. Screen tests run a whole game
    // connection this way; the connection's own tests use real sockets.
    static void SetMemoryLinks(bool on);
    static bool IsMemoryLinks();
    bool IsMemoryLink() const { return m_bMemoryLink; }
    // The bytes sent since the last call (frames and preamble, in order).
    std::string TakeSent();
    // Queues one whole frame (header included) for the next Update.
    void PutFrame(const std::string& frame);
    // Runs once, right after the next request went out on the in-memory
    // link and before SendMsg returns: an answer given inside the send, as
    // the tutorial's local simulation gives them.
    void SetMemorySendHook(std::function<void()> hook) { m_fnMemorySendHook = std::move(hook); }

    // Hooks. In this class all do nothing except OnSyncTimeRes.
    virtual void DispatchMsg(MsgBean& frame);
    virtual void WriteMsg(MsgBean& msg);
    virtual void OnConnected();
    virtual void OnSendErr();
    virtual void OnNetErr();
    virtual void OnKeepAliveRes(MsgBean& frame);
    virtual void OnSyncTimeRes(MsgBean& frame);

private:
    // Sends bytes on the main thread while connected; the descriptor is kept
    // open for the duration. True when everything went out.
    bool SendRaw(const char* data, int size, bool* attempted);
    // Network thread: reads exactly n bytes; false when the loop must end.
    bool ReadFully(char* buf, int n);
    // Network thread: a read error or a malformed header.
    void FailUnlessClosing();
    void WriteBareFrame(int id);
    // Main thread: nothing received for kSilenceLimitMs; the connection
    // fails and its network thread is woken to end.
    void GiveUpSilent();

    ZELSocket* m_pSocket;
    pthread_t m_thread;
    char* m_szIp;
    unsigned short m_port;
    MsgInputStream m_InputStream;
    MsgOutputStream m_OutputStream;
    std::deque<MisPkg_t*> m_queue;
    std::mutex m_mutex;                // status, queue, reference count, descriptor
    std::condition_variable m_sendCv;  // the network thread waits for a send to end
    int m_iStatus;
    bool m_bSending;  // a main-thread send is using the descriptor
    bool m_bThreadStarted;
    bool m_bPreambleSent;
    bool m_bBroken;
    bool m_bSyncTime;
    bool m_bProbeOutstanding;
    bool m_bSyncDone;
    SyncTimeData* m_pCurProbe;
    SyncTimeData* m_pBestProbe;
    int m_iProbeCount;
    int64_t m_lNextKeepAlive;
    int64_t m_lLastUpdate = 0;  // local time of the last Update, 0 before the first
    int64_t m_lSilentMs = 0;
    int m_iRefCount;
    bool m_bMemoryLink = false;
    std::string m_sMemorySent;
    std::function<void()> m_fnMemorySendHook;
};
