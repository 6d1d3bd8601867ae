#pragma once
// MsgInputStream: reads the fields of the body of the frame being
// dispatched, big-endian.
//
// Every read checks that enough bytes remain. A read that would pass the end
// of the body returns 0 (or leaves the string empty), does not move the
// position and sets the failure flag, which stays set until the stream is
// pointed at the next frame; every later read then fails too. Decoders test
// IsFailed() after reading a message to drop a malformed frame.
#include <string>

struct MisPkg_t;

class MsgInputStream {
public:
    MsgInputStream();
    virtual ~MsgInputStream();
    MsgInputStream(const MsgInputStream&) = delete;
    MsgInputStream& operator=(const MsgInputStream&) = delete;

    // Points the stream at a frame (not owned; may be null), position 0,
    // failure flag cleared.
    void SetPkg(MisPkg_t* pkg);
    MisPkg_t* GetPkg() const { return m_pPkg; }

    unsigned char ReadByte();
    unsigned short ReadUnsignedShort();
    int ReadInt();
    double ReadDouble();
    // Replaces out with the next len bytes (the caller has read the u16
    // length before). On failure out is left empty.
    void ReadString(std::string& out, int len);

    int GetPos() const { return m_iPos; }
    // Bytes of the body not read yet.
    int Remaining() const;
    bool IsFailed() const { return m_bFailed; }

private:
    // Start of the next n bytes, or null (and the flag set) when fewer remain.
    const char* Take(int n);

    MisPkg_t* m_pPkg;
    int m_iPos;
    bool m_bFailed;
};
