/*
 * Joins a login connection's streams to the login catalogue: received frames go through the reader
 * table to the handlers in pImd, requests through the writer table to the output stream.
 */
#include "zel/net/msg/CLMsgDispatchSocket.h"

#include "base/Log.h"
#include "zel/net/MsgBean.h"
#include "zel/net/msg/CLMsgReadWrite.h"

CLMsgDispatchSocket::CLMsgDispatchSocket() : pImd(nullptr) {}

CLMsgDispatchSocket::~CLMsgDispatchSocket() = default;

void CLMsgDispatchSocket::DispatchMsg(MsgBean& frame) {
    if (pImd == nullptr) {
        engine::log("CLMsgDispatchSocket : no handlers set, frame id %d dropped", frame.GetID());
        return;
    }
    CLReadAndDispatch(GetInputStream(), frame, *pImd);
}

void CLMsgDispatchSocket::WriteMsg(MsgBean& msg) { CLWrite(GetOutputStream(), msg); }
