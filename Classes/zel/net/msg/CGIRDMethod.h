#pragma once
// The reader of one game message or list element (registered by id in
// __CGAryRDMethod for the incoming messages).
class MsgBean;
class MsgInputStream;
class CGIMsgDispatch;

class CGIRDMethod {
public:
    virtual ~CGIRDMethod() = default;
    // Reads from the body that `in` points at; `frame` carries the frame's id
    // and total length. A message reader builds the message, calls its
    // handler on `handlers` and returns null; an element reader returns the
    // element read.
    virtual MsgBean* DoRD(MsgInputStream& in, MsgBean& frame, CGIMsgDispatch& handlers) = 0;
};
