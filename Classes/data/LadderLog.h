#pragma once
// LadderLog: the own and the opponent's figures of one ladder round. Both
// point into the kept match-log reply, which owns them; either may be null.
class CGMatchInfoListElement;

class LadderLog {
public:
    LadderLog() = default;
    virtual ~LadderLog();

    CGMatchInfoListElement* GetMyLog() const { return m_pMyLog; }
    void SetMyLog(CGMatchInfoListElement* log) { m_pMyLog = log; }
    CGMatchInfoListElement* GetOppLog() const { return m_pOppLog; }
    void SetOppLog(CGMatchInfoListElement* log) { m_pOppLog = log; }

private:
    CGMatchInfoListElement* m_pMyLog = nullptr;
    CGMatchInfoListElement* m_pOppLog = nullptr;
};
