#pragma once
// The writer of one game request or list element (registered by id in
// __CGAryWMethod for the requests).
class MsgBean;
class MsgOutputStream;

class CGIWMethod {
public:
    virtual ~CGIWMethod() = default;
    // Appends the message's frame (an element: its fields) to `out`; returns
    // the bytes written, 0 when it could not be encoded.
    virtual int DoW(MsgOutputStream& out, MsgBean& msg) = 0;
};
