#pragma once
// SyncTimeData: one time-synchronisation probe. All values are ms.
class SyncTimeData {
public:
    SyncTimeData() = default;
    virtual ~SyncTimeData() = default;

    double GetSendTm() const { return m_dSendTm; }
    void SetSendTm(double v) { m_dSendTm = v; }
    // The server's clock at the local receive time (estimated).
    double GetSvrTm0() const { return m_dSvrTm; }
    void SetSvrTm(double v) { m_dSvrTm = v; }
    double GetRecvTm() const { return m_dRecvTm; }
    void SetRecvTm(double v) { m_dRecvTm = v; }

    // Round trip: receive time - send time.
    double GetDif() const { return m_dRecvTm - m_dSendTm; }
    // The server's time now, truncated toward zero to whole ms.
    double GetSvrTm() const;

private:
    double m_dSendTm = 0;
    double m_dSvrTm = 0;
    double m_dRecvTm = 0;
};
