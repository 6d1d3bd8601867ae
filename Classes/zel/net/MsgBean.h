#pragma once
// MsgBean: base of every message and of every list element.
//
// id   - the message id (for an element read from a frame: that frame's id)
// size - for something built by a reader: the total length of the frame it
//        came from, header included; 0 for a request the client builds.
//        Informative only.
// GetSize() is overridden by every message and element class to return its
// body length in bytes, which the writer puts into the frame header.
class MsgBean {
public:
    MsgBean();
    virtual ~MsgBean();

    virtual int GetSize() const;

    int GetID() const { return id; }
    void SetID(int value) { id = value; }
    void SetSize(int value) { size = value; }

    // True on construction: the reader deletes the message after its handler
    // returns. A handler that keeps the message sets it to false and owns it.
    bool deleteAfterDispatch;

private:
    int id;
    int size;
};
