#pragma once
// A connection to the login server that speaks the login catalogue: received
// frames are decoded by CLReadAndDispatch and reach the handler interface
// set with SetPImd (not owned; frames that arrive while none is set are
// dropped), requests are encoded by CLWrite. The owner builds the
// catalogue's tables (CLInitNetMsgReaderAndDispatcher, CLInitNetMsgWriter)
// before it connects.
#include "zel/net/ClientSocket.h"

class CLIMsgDispatch;

class CLMsgDispatchSocket : public ClientSocket {
public:
    CLMsgDispatchSocket();
    ~CLMsgDispatchSocket() override;

    void DispatchMsg(MsgBean& frame) override;
    void WriteMsg(MsgBean& msg) override;

    CLIMsgDispatch* GetPImd() const { return pImd; }
    void SetPImd(CLIMsgDispatch* handlers) { pImd = handlers; }

private:
    CLIMsgDispatch* pImd;
};
