#pragma once
// A connection to the game server that speaks the game catalogue: received
// frames are decoded by CGReadAndDispatch and reach the handler interface
// set with SetPImd (not owned; frames that arrive while none is set are
// dropped), requests are encoded by CGWrite. The owner builds the
// catalogue's tables (CGInitNetMsgReaderAndDispatcher, CGInitNetMsgWriter)
// before it connects.
#include "zel/net/ClientSocket.h"

class CGIMsgDispatch;

class CGMsgDispatchSocket : public ClientSocket {
public:
    CGMsgDispatchSocket();
    ~CGMsgDispatchSocket() override;

    void DispatchMsg(MsgBean& frame) override;
    void WriteMsg(MsgBean& msg) override;

    CGIMsgDispatch* GetPImd() const { return pImd; }
    void SetPImd(CGIMsgDispatch* handlers) { pImd = handlers; }

private:
    CGIMsgDispatch* pImd;
};
