/*
 * Joins a game connection's streams to the game catalogue: received frames go through the reader
 * table to the handlers in pImd, requests through the writer table to the output stream.
 */
#include "zel/net/msg/CGMsgDispatchSocket.h"

#include "base/Log.h"
#include "zel/net/MsgBean.h"
#include "zel/net/msg/CGMsgReadWrite.h"

CGMsgDispatchSocket::CGMsgDispatchSocket() : pImd(nullptr) {}

CGMsgDispatchSocket::~CGMsgDispatchSocket() = default;

void CGMsgDispatchSocket::DispatchMsg(MsgBean& frame) {
    if (pImd == nullptr) {
        engine::log("CGMsgDispatchSocket : no handlers set, frame id %d dropped", frame.GetID());
        return;
    }
    CGReadAndDispatch(GetInputStream(), frame, *pImd);
}

void CGMsgDispatchSocket::WriteMsg(MsgBean& msg) { CGWrite(GetOutputStream(), msg); }
