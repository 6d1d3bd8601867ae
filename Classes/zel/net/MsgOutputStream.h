#pragma once
// MsgOutputStream: the growable send buffer of one connection and its field
// writer, big-endian. Frames are written behind each other and flush()
// hands their length to the sender, which sends from the start of the
// buffer.
//
// The bytes pending since the last flush may never exceed one frame's limit
// (65535). A write that would pass it is refused and sets the overflow
// flag; flush() then drops everything pending and returns 0, so a too-large
// frame is never sent in part.
#include <string>

class MsgOutputStream {
public:
    MsgOutputStream();
    virtual ~MsgOutputStream();
    MsgOutputStream(const MsgOutputStream&) = delete;
    MsgOutputStream& operator=(const MsgOutputStream&) = delete;

    void WriteByte(unsigned char value);
    void WriteUnsignedShort(unsigned short value);
    void WriteInt(int value);
    void WriteDouble(double value);
    // Appends the bytes alone; the caller writes the u16 length before.
    void WriteString(const std::string& value);

    // Length written since the last flush (0 after an overflow, whose
    // bytes are dropped); rewinds to the start of the same buffer.
    int flush();

    // Makes room for n more bytes: grows by 1000 (n <= 1000) or by n + 1000
    // when position + n is not below the capacity. Never shrinks.
    void TryReSizeBuf(int n);

    const char* GetBuf() const { return m_pBuf; }
    int GetPos() const { return m_iPos; }
    int GetCapacity() const { return m_iCapacity; }
    bool IsOverflow() const { return m_bOverflow; }

private:
    void Append(const void* data, int n);

    char* m_pBuf;
    int m_iPos;
    int m_iCapacity;
    bool m_bOverflow;
};

// The double with its eight bytes in reverse order (swapped through a 64-bit
// integer).
double SwapDoubleEndian(double* value);
