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
    // Inline, so that the elements of a list are built and destroyed without
    // a call each.
    MsgBean() : deleteAfterDispatch(true), id(0), size(0) {}
    virtual ~MsgBean() = default;
    MsgBean(const MsgBean&) = default;
    MsgBean& operator=(const MsgBean&) = default;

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
