#pragma once
// The reader of one login message or list element (registered by id in
// __CLAryRDMethod for the incoming messages).
class MsgBean;
class MsgInputStream;
class CLIMsgDispatch;

class CLIRDMethod {
public:
    virtual ~CLIRDMethod() = default;
    // Reads from the body that `in` points at; `frame` carries the frame's id
    // and total length. A message reader builds the message, calls its
    // handler on `handlers` and returns null; an element reader returns the
    // element read.
    virtual MsgBean* DoRD(MsgInputStream& in, MsgBean& frame, CLIMsgDispatch& handlers) = 0;
};
