// The frame and field codec: encodings, buffer growth, the frame limit and
// reads that must never pass the end of a body.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "TestPeer.h"
#include "base/Log.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgBean.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"

namespace {

std::string Written(MsgOutputStream& out) {
    std::string bytes(out.GetBuf() != nullptr ? out.GetBuf() : "", static_cast<size_t>(out.GetPos()));
    return bytes;
}

// A received frame holding the given body bytes.
MisPkg_t* Pkg(int id, const std::string& body) {
    // The record's length counts the 4 header bytes as well as the body, so a 3-byte body gives 7.
    // An empty body gives 4 and leaves the body pointer null.
    MisPkg_t* p = new MisPkg_t(static_cast<int>(body.size()) + 4, id);
    if (!body.empty()) {
        // The callers delete only the returned record and never this array themselves.
        p->body = new char[body.size()];
        memcpy(p->body, body.data(), body.size());
    }
    return p;
}

// One row of the encoding table: write fills a fresh stream, and hex is the exact text Hex() must
// give for everything pending afterwards.
struct EncodeCase {
    const char* name;
    std::function<void(MsgOutputStream&)> write;
    const char* hex;
};

TEST(Codec, FieldEncodings) {
    const EncodeCase cases[] = {
        {"bare keep-alive frame",
         [](MsgOutputStream& o) {
             // The length field counts itself and the id, so a frame without a body has length 4.
             o.WriteUnsignedShort(4);
             o.WriteUnsignedShort(10);
         },
         "00 04 00 0a"},
        {"double 1.0", [](MsgOutputStream& o) { o.WriteDouble(1.0); }, "3f f0 00 00 00 00 00 00"},
        {"double -2.5", [](MsgOutputStream& o) { o.WriteDouble(-2.5); }, "c0 04 00 00 00 00 00 00"},
        {"i32 -2", [](MsgOutputStream& o) { o.WriteInt(-2); }, "ff ff ff fe"},
        {"u16 258", [](MsgOutputStream& o) { o.WriteUnsignedShort(258); }, "01 02"},
        {"u8 255", [](MsgOutputStream& o) { o.WriteByte(255); }, "ff"},
        {"empty string",
         [](MsgOutputStream& o) {
             std::string s;
             // WriteString puts out only the characters. The u16 length in front is the caller's
             // job, which is why an empty string still costs two bytes.
             o.WriteUnsignedShort(static_cast<unsigned short>(s.size()));
             o.WriteString(s);
         },
         "00 00"},
        {"string abc",
         [](MsgOutputStream& o) {
             std::string s = "abc";
             o.WriteUnsignedShort(3);
             o.WriteString(s);
         },
         "00 03 61 62 63"},
        {"utf-8 passes unchanged",
         [](MsgOutputStream& o) { o.WriteString("站"); },
         "e7 ab 99"},
    };
    for (const auto& c : cases) {
        MsgOutputStream out;
        c.write(out);
        EXPECT_EQ(Hex(Written(out)), c.hex) << c.name;
    }
}

// The stream carries no type tags, so the reads must follow the order and widths of the writes: 1
// + 2 + 4 + 8 + 2 + 6 = 23 bytes, all consumed at the end.
TEST(Codec, ReadsBackWhatWasWritten) {
    MsgOutputStream out;
    out.WriteByte(0xFF);
    out.WriteUnsignedShort(40000);
    out.WriteInt(-123456789);
    out.WriteDouble(1355846400000.5);
    std::string s = "火车";
    out.WriteUnsignedShort(static_cast<unsigned short>(s.size()));
    out.WriteString(s);
    std::string body = Written(out);

    MisPkg_t* pkg = Pkg(200, body);
    MsgInputStream in;
    in.SetPkg(pkg);
    EXPECT_EQ(in.ReadByte(), 255);
    unsigned short u = in.ReadUnsignedShort();
    EXPECT_EQ(u, 40000);
    // 40000 does not fit a signed 16-bit value and wraps to 40000 - 65536 = -25536.
    short held = static_cast<short>(u);  // what a u16 setter keeps
    EXPECT_EQ(held, -25536);
    EXPECT_EQ(in.ReadInt(), -123456789);
    EXPECT_EQ(in.ReadDouble(), 1355846400000.5);
    std::string back = "junk";
    // The length argument is evaluated before ReadString runs, so the prefix (6, two characters of
    // three bytes) is consumed first and the text after it.
    in.ReadString(back, in.ReadUnsignedShort());
    EXPECT_EQ(back, s);
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(in.Remaining(), 0);
    delete pkg;
}

TEST(Codec, DoubleNanBitsSurviveTheSwap) {
    // A signalling-NaN pattern in either byte order must come through bit
    // for bit.
    const uint64_t patterns[] = {0x7FF0000000000001ULL, 0x0100000000F07F00ULL, 0xFFFFFFFFFFFFFFFFULL};
    for (uint64_t bits : patterns) {
        double v;
        memcpy(&v, &bits, sizeof(v));
        MsgOutputStream out;
        out.WriteDouble(v);
        MisPkg_t* pkg = Pkg(1, Written(out));
        MsgInputStream in;
        in.SetPkg(pkg);
        double r = in.ReadDouble();
        uint64_t rb;
        memcpy(&rb, &r, sizeof(rb));
        // Compared as integers because a NaN is unequal even to itself; comparing the doubles
        // would fail on a correct round trip.
        EXPECT_EQ(rb, bits);
        double swapped = SwapDoubleEndian(&v);
        uint64_t sb;
        memcpy(&sb, &swapped, sizeof(sb));
        EXPECT_EQ(sb, __builtin_bswap64(bits));
        delete pkg;
    }
}

TEST(Codec, BareFrameRecordHasNullBodyAndReadsFail) {
    MisPkg_t pkg(4, 10);
    EXPECT_EQ(pkg.body, nullptr);
    EXPECT_EQ(pkg.BodyLen(), 0);
    MsgInputStream in;
    in.SetPkg(&pkg);
    // A failed read returns 0, which is also a valid value, so only IsFailed() tells the two
    // apart.
    EXPECT_EQ(in.ReadByte(), 0);
    EXPECT_TRUE(in.IsFailed());
}

TEST(Codec, EmptyStringReadLeavesTargetEmpty) {
    // The explicit count of 3 is needed: built from the literal alone, the string would stop at
    // the first zero byte and be empty.
    MisPkg_t* pkg = Pkg(1, std::string("\x00\x00\x07", 3));
    MsgInputStream in;
    in.SetPkg(pkg);
    std::string s = "old";
    in.ReadString(s, in.ReadUnsignedShort());
    EXPECT_EQ(s, "");
    // Only the two prefix bytes are consumed, so the 7 behind them is the next byte read.
    EXPECT_EQ(in.GetPos(), 2);
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_FALSE(in.IsFailed());
    delete pkg;
}

TEST(Codec, ShortReadsFailWithoutPassingTheEnd) {
    struct Case {
        const char* name;
        int bodyLen;
        std::function<void(MsgInputStream&)> read;
    };
    // The fixed-width rows are one byte short of what the read needs (0 of 1, 1 of 2, 3 of 4, 7 of
    // 8), and the string row asks for 6 of 5. Each must fail without consuming anything.
    const Case cases[] = {
        {"byte of empty body", 0, [](MsgInputStream& in) { EXPECT_EQ(in.ReadByte(), 0); }},
        {"u16 of 1 byte", 1, [](MsgInputStream& in) { EXPECT_EQ(in.ReadUnsignedShort(), 0); }},
        {"i32 of 3 bytes", 3, [](MsgInputStream& in) { EXPECT_EQ(in.ReadInt(), 0); }},
        {"f64 of 7 bytes", 7, [](MsgInputStream& in) { EXPECT_EQ(in.ReadDouble(), 0.0); }},
        {"string longer than body", 5,
         [](MsgInputStream& in) {
             std::string s = "x";
             in.ReadString(s, 6);
             EXPECT_EQ(s, "");
         }},
        {"negative string length", 5,
         [](MsgInputStream& in) {
             std::string s;
             in.ReadString(s, -1);
         }},
    };
    for (const auto& c : cases) {
        // The body is followed by guard bytes that must never be read.
        std::string body(static_cast<size_t>(c.bodyLen), '\x11');
        MisPkg_t* pkg = Pkg(1, body);
        MsgInputStream in;
        in.SetPkg(pkg);
        c.read(in);
        EXPECT_TRUE(in.IsFailed()) << c.name;
        EXPECT_EQ(in.GetPos(), 0) << c.name;
        // Sticky: a read that would fit now still fails.
        if (c.bodyLen > 0) {
            // The byte at position 0 is 0x11, so a result of 0 shows that the earlier failure
            // blocks the read.
            EXPECT_EQ(in.ReadByte(), 0) << c.name;
        }
        EXPECT_TRUE(in.IsFailed()) << c.name;
        // The next frame starts clean.
        MisPkg_t next(5, 2);
        next.body = new char[1]{'\x2a'};
        // SetPkg both clears the failure and rewinds, so the stream can be reused from frame to
        // frame.
        in.SetPkg(&next);
        EXPECT_FALSE(in.IsFailed());
        EXPECT_EQ(in.ReadByte(), 42);
        delete pkg;
    }
}

TEST(Codec, NoFrameMeansEveryReadFails) {
    MsgInputStream in;
    EXPECT_EQ(in.ReadInt(), 0);
    EXPECT_TRUE(in.IsFailed());
}

TEST(Codec, BufferGrowth) {
    {
        MsgOutputStream out;
        EXPECT_EQ(out.GetCapacity(), 0);
        for (int i = 0; i < 999; ++i) out.WriteByte(1);
        EXPECT_EQ(out.GetCapacity(), 1000);
        // The content would become 1000 bytes, equal to the capacity, and that is already enough
        // to grow.
        out.WriteByte(1);
        EXPECT_EQ(out.GetCapacity(), 2000);
    }
    {
        MsgOutputStream out;
        out.WriteString(std::string(1500, 'a'));
        EXPECT_EQ(out.GetCapacity(), 2500);
    }
    {
        MsgOutputStream out;
        // Unlike the byte-by-byte case above, a first write of 1000 bytes may fill the initial
        // buffer exactly.
        out.WriteString(std::string(1000, 'a'));
        EXPECT_EQ(out.GetCapacity(), 1000);
        out.WriteByte(2);  // content now reaches the capacity: grows first
        EXPECT_EQ(out.GetCapacity(), 2000);
        EXPECT_EQ(out.GetPos(), 1001);
    }
    {
        MsgOutputStream out;
        out.WriteString(std::string(800, 'a'));
        out.WriteString(std::string(300, 'b'));  // keeps the first bytes
        std::string w = Written(out);
        EXPECT_EQ(w, std::string(800, 'a') + std::string(300, 'b'));
    }
}

TEST(Codec, FieldsThatGrowTheBufferKeepTheirBytes) {
    MsgOutputStream out;
    for (int i = 0; i < 995; ++i) out.WriteByte(0x11);
    out.WriteInt(0x01020304);  // ends at 999: still fits the first 1000 bytes
    EXPECT_EQ(out.GetCapacity(), 1000);
    // 999 + 8 = 1007 passes 1000, so the growth falls between two fields of one frame.
    out.WriteDouble(1.0);  // would reach the capacity: grows first
    out.WriteUnsignedShort(0xabcd);
    EXPECT_EQ(out.GetCapacity(), 2000);
    std::string w = Written(out);
    // 995 + 4 + 8 + 2 = 1009. This is an ASSERT because substr(995) throws if the string is
    // shorter than that.
    ASSERT_EQ(w.size(), 1009u);
    EXPECT_EQ(w.substr(0, 995), std::string(995, '\x11'));
    EXPECT_EQ(Hex(w.substr(995)), "01 02 03 04 3f f0 00 00 00 00 00 00 ab cd");
}

TEST(Codec, WritesAfterAnOverflowAreDropped) {
    engine::LogCapture logs;
    MsgOutputStream out;
    // 65535 bytes is exactly the limit, so the single byte that follows is the one that overflows.
    out.WriteString(std::string(65535, 'x'));
    out.WriteByte(1);
    EXPECT_TRUE(out.IsOverflow());
    out.WriteInt(5);
    out.WriteString("");
    EXPECT_EQ(out.GetPos(), 65535);
    // The 65535 bytes accepted before the overflow are discarded too, so flush reports 0.
    EXPECT_EQ(out.flush(), 0);
}

TEST(Codec, EmptyStringReadAfterAFailureFails) {
    MisPkg_t* pkg = Pkg(1, std::string(3, '\x01'));
    MsgInputStream in;
    in.SetPkg(pkg);
    EXPECT_EQ(in.ReadInt(), 0);
    std::string s = "x";
    // Zero bytes would fit anywhere, but the failure left by ReadInt still holds. The target is
    // cleared all the same.
    in.ReadString(s, 0);
    EXPECT_EQ(s, "");
    EXPECT_TRUE(in.IsFailed());
    EXPECT_EQ(in.GetPos(), 0);
    EXPECT_EQ(in.Remaining(), 3);
    delete pkg;
}

TEST(Codec, FlushRewindsSameBuffer) {
    MsgOutputStream out;
    EXPECT_EQ(out.flush(), 0);
    out.WriteInt(7);
    const char* buf = out.GetBuf();
    // flush returns the number of bytes that were pending and rewinds to 0, keeping the allocation
    // for the next frame.
    EXPECT_EQ(out.flush(), 4);
    EXPECT_EQ(out.GetPos(), 0);
    out.WriteUnsignedShort(0x0102);
    EXPECT_EQ(out.GetBuf(), buf);
    EXPECT_EQ(out.GetCapacity(), 1000);
    EXPECT_EQ(Hex(Written(out)), "01 02");
    EXPECT_EQ(out.flush(), 2);
}

TEST(Codec, FrameLimitDropsTheWholeOversizedFrame) {
    engine::LogCapture logs;
    MsgOutputStream out;
    out.WriteUnsignedShort(0);
    out.WriteUnsignedShort(300);
    // The two header fields count towards the limit: 2 + 2 + 65531 = 65535.
    out.WriteString(std::string(65531, 'x'));  // exactly 65535 bytes pending
    EXPECT_FALSE(out.IsOverflow());
    out.WriteByte(1);  // one more would pass the limit
    EXPECT_TRUE(out.IsOverflow());
    EXPECT_EQ(out.flush(), 0);
    EXPECT_FALSE(out.IsOverflow());
    // The stream works again afterwards.
    out.WriteByte(9);
    // A result of 1 shows that nothing of the dropped frame is left in front of the new byte.
    EXPECT_EQ(out.flush(), 1);

    // A single write larger than the limit is refused as well, even on an empty stream.
    out.WriteString(std::string(70000, 'y'));
    EXPECT_TRUE(out.IsOverflow());
    EXPECT_EQ(out.flush(), 0);
    EXPECT_TRUE(logs.contains("refused"));
}

TEST(Codec, MsgBeanDefaults) {
    MsgBean b;
    EXPECT_TRUE(b.deleteAfterDispatch);
    EXPECT_EQ(b.GetID(), 0);
    EXPECT_EQ(b.GetSize(), 0);
    // The id and the size get different values, so setters that shared one field would be noticed.
    b.SetID(21);
    b.SetSize(12);
    EXPECT_EQ(b.GetID(), 21);
    EXPECT_EQ(b.GetSize(), 12);
}

}  // namespace
