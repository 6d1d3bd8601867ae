// Decoding and encoding speed of the message catalogue, next to memcpy of
// the same bytes.
#include <benchmark/benchmark.h>

#include "Ratios.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Handlers that look at the decoded message so that nothing is optimised away.
class Handlers : public CGIMsgDispatch {
public:
    // Grows with every decoded message, so Decode() can tell after its loop whether anything
    // reached a handler. Each handler adds a value that is nonzero for the frames built below.
    long sum = 0;
    void onMsgStationListNotice(CGStationListNotice& m) override { sum += m.GetStationListLen(); }
    void onMsgChatRecordNotice(CGChatRecordNotice& m) override { sum += m.GetWorldLen(); }
    void onMsgArrivalNotice(CGArrivalNotice& m) override { sum += m.GetTrainID(); }
};

// The body leaves out the four bytes that a frame counts on top of it. Whoever needs the full size
// adds them, as Decode() and Copy() do.
struct Frame {
    int id;
    std::vector<char> body;
};

// Builds the bodies the server sends (incoming messages have no writer).
struct Writer {
    // Bytes in sending order, high byte first. The writers below only append, so the order of
    // calls is the message layout.
    std::vector<char> b;
    void u8(unsigned v) { b.push_back(static_cast<char>(v)); }
    // Keeps the low 16 bits only: u8() cuts the shifted value to one byte, so 65536 would be
    // written as 0.
    void u16(unsigned v) {
        u8(v >> 8);
        u8(v & 0xFF);
    }
    void i32(int v) {
        // The cast to unsigned comes before the shift so that a negative number brings in no sign
        // bits: -2 goes out as FF FF FF FE.
        u16(static_cast<unsigned>(v) >> 16);
        u16(static_cast<unsigned>(v) & 0xFFFF);
    }
    void f64(double d) {
        uint64_t u;
        // Copies the bit pattern instead of converting the number. 1234.5 becomes
        // 0x40934A0000000000, and the high word is written first.
        memcpy(&u, &d, 8);
        i32(static_cast<int>(u >> 32));
        i32(static_cast<int>(u & 0xFFFFFFFFu));
    }
    void str(const std::string& s) {
        // The prefix counts bytes, not characters, and has 16 bits, so a text must stay below
        // 65536 bytes to match its length.
        u16(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
};

// Full station list: 9361 elements of 7 bytes, a 65535-byte frame.
Frame StationList() {
    Writer w;
    // Takes the four frame bytes and the two-byte count off the limit: 65529 / 7 = 9361 elements.
    // The body is then 2 + 9361 * 7 = 65529 bytes.
    const int n = (65535 - 4 - 2) / 7;
    w.u16(n);
    for (int i = 0; i < n; ++i) {
        // The field order must match the reads in BM_FlatDecodeStationList64K. Element 8 is 00 08,
        // 00 08, 00, 00 01.
        w.u16(i);
        w.u16(i % 50);
        w.u8(i & 1);
        w.u16(i % 7);
    }
    return {GC_STATION_LIST_NOTICE, w.b};
}

// Chat history: two lists of records with texts, close to 64 KB.
Frame ChatRecords() {
    Writer w;
    const std::string text = "今天的火车准点到站了，大家好！";  // 45 bytes
    // Seven bytes surround each text: a four-byte number, one byte and the two-byte length. With
    // 45 bytes of text a record takes 52.
    const int per = 7 + static_cast<int>(text.size());
    // The second 4 is the two list counts. 65527 / 52 / 2 gives 630 records per list, and a body
    // of 2 * (2 + 630 * 52) = 65524 bytes.
    const int n = (65535 - 4 - 4) / per / 2;
    for (int list = 0; list < 2; ++list) {
        w.u16(n);
        for (int i = 0; i < n; ++i) {
            w.i32(1000 + i);
            w.u8(1);
            w.str(text);
        }
    }
    return {GC_CHAT_RECORD_NOTICE, w.b};
}

// The small case, 2 + 2 + 8 + 4 = 16 bytes of body, where the fixed cost per message outweighs the
// reading of fields.
Frame Arrival() {
    Writer w;
    w.u16(3);
    w.u16(12);
    w.f64(1234.5);
    w.i32(7);
    return {GC_ARRIVAL_NOTICE, w.b};
}

// Packet, stream and handlers are set up once, so the timed loop holds only attaching the packet,
// decoding and dispatching.
void Decode(benchmark::State& state, const Frame& f) {
    engine::setLogSink([](const std::string&) {});
    CGInitNetMsgReaderAndDispatcher();
    Handlers h;
    MisPkg_t pkg(static_cast<int>(f.body.size()) + 4, f.id);
    pkg.body = new char[f.body.size()];
    memcpy(pkg.body, f.body.data(), f.body.size());
    MsgInputStream in;
    MsgBean frame;
    frame.SetID(f.id);
    frame.SetSize(pkg.size);
    for (auto _ : state) {
        // Attached again on every pass, because the previous pass has read the packet to its end.
        in.SetPkg(&pkg);
        CGReadAndDispatch(in, frame, h);
    }
    // An unhandled or empty message would otherwise show up as a very fast decode.
    if (h.sum == 0) state.SkipWithError("nothing decoded");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * pkg.size);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["frame_bytes"] = pkg.size;
}

// The baseline for Decode(). DoNotOptimize and ClobberMemory keep the compiler from dropping a
// copy that nobody reads.
void Copy(benchmark::State& state, const Frame& f) {
    std::vector<char> dst(f.body.size());
    for (auto _ : state) {
        memcpy(dst.data(), f.body.data(), f.body.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // Counts the four extra bytes although only the body is copied, so the rate has the same base
    // as in Decode().
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.body.size() + 4));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The floor of a list decode: the same bytes read by the same stream into
// one flat array of plain records, allocated once per frame.
struct FlatStation {
    // An element is 7 bytes in the frame but normally 8 in memory, since the last short is
    // aligned. The list therefore has to be read field by field.
    short stationId;
    short level;
    unsigned char isOpenCome;
    short transitNum;
};

void BM_FlatDecodeStationList64K(benchmark::State& state) {
    const Frame f = StationList();
    MisPkg_t pkg(static_cast<int>(f.body.size()) + 4, f.id);
    pkg.body = new char[f.body.size()];
    memcpy(pkg.body, f.body.data(), f.body.size());
    MsgInputStream in;
    long sum = 0;
    for (auto _ : state) {
        in.SetPkg(&pkg);
        const int n = in.ReadUnsignedShort();
        // Allocated inside the timed loop on purpose: a real decode has to pay for its storage
        // too.
        std::vector<FlatStation> list(static_cast<size_t>(n));
        for (FlatStation& e : list) {
            e.stationId = static_cast<short>(in.ReadUnsignedShort());
            e.level = static_cast<short>(in.ReadUnsignedShort());
            e.isOpenCome = in.ReadByte();
            e.transitNum = static_cast<short>(in.ReadUnsignedShort());
        }
        if (in.IsFailed()) state.SkipWithError("frame too short");
        benchmark::DoNotOptimize(list.data());
        sum += static_cast<long>(list.size());
    }
    if (sum == 0) state.SkipWithError("nothing decoded");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * pkg.size);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The frame is built before the call and lives until it returns, so building it is not timed.
void BM_DecodeStationList64K(benchmark::State& s) { Decode(s, StationList()); }
void BM_MemcpyStationList64K(benchmark::State& s) { Copy(s, StationList()); }
void BM_DecodeChatRecords64K(benchmark::State& s) { Decode(s, ChatRecords()); }
void BM_MemcpyChatRecords64K(benchmark::State& s) { Copy(s, ChatRecords()); }
void BM_DecodeArrivalNotice(benchmark::State& s) { Decode(s, Arrival()); }
void BM_MemcpyArrivalNotice(benchmark::State& s) { Copy(s, Arrival()); }

// Idle start for 32765 trains: a 65536 - 6 byte request.
void BM_EncodeGjStartAll64K(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    CGInitNetMsgWriter();
    CGGjStartAllReq req;
    // (65535 - 6) / 2 = 32764 trains. The highest ID is 32763, which still fits a short.
    const int n = (65535 - 4 - 2) / 2;
    auto** list = new CGGjStartAllListElement*[n];
    for (int i = 0; i < n; ++i) {
        list[i] = new CGGjStartAllListElement;
        list[i]->SetTrainID(static_cast<short>(i));
    }
    req.SetPList(list);
    req.SetListLen(n);
    MsgOutputStream out;
    int bytes = 0;
    for (auto _ : state) {
        CGWrite(out, req);
        bytes = out.flush();
        benchmark::DoNotOptimize(out.GetBuf());
    }
    // flush() has to report the request's own size plus the four frame bytes; anything else means
    // the message was not written in full.
    if (bytes != req.GetSize() + 4) state.SkipWithError("not written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["frame_bytes"] = bytes;
}

void BM_MemcpyGjStartAll64K(benchmark::State& state) {
    // Filling both buffers here touches their memory before timing starts.
    std::vector<char> src(65535, 1), dst(65535, 2);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65535);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The small encode case, with two lists of different element types. The request is built once and
// written again on every pass.
void BM_EncodeStartTrains(benchmark::State& state) {
    CGInitNetMsgWriter();
    CGStartTrainsReq req;
    req.SetTrainID(4);
    auto** way = new CGWayStationListElement*[3];
    for (int i = 0; i < 3; ++i) {
        way[i] = new CGWayStationListElement;
        way[i]->SetStationID(static_cast<short>(10 + i));
    }
    req.SetPWayStationIDList(way);
    req.SetWayStationIDListLen(3);
    auto** goods = new CGLoadedGoodsListElement*[2];
    for (int i = 0; i < 2; ++i) {
        goods[i] = new CGLoadedGoodsListElement;
        goods[i]->SetGoodsID(100 + i);
    }
    req.SetPLoadedGoodsIDList(goods);
    req.SetLoadedGoodsIDListLen(2);
    MsgOutputStream out;
    int bytes = 0;
    for (auto _ : state) {
        CGWrite(out, req);
        bytes = out.flush();
        benchmark::DoNotOptimize(out.GetBuf());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["frame_bytes"] = bytes;
}

void BM_MemcpyStartTrains(benchmark::State& state) {
    // The size is a constant, so it does not follow when the lists in BM_EncodeStartTrains change.
    std::vector<char> src(26, 1), dst(26, 2);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 26);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

// Registration order is the running order, which puts each benchmark beside its baseline in the
// output.
BENCHMARK(BM_DecodeStationList64K);
BENCHMARK(BM_FlatDecodeStationList64K);
BENCHMARK(BM_MemcpyStationList64K);
BENCHMARK(BM_DecodeChatRecords64K);
BENCHMARK(BM_MemcpyChatRecords64K);
BENCHMARK(BM_DecodeArrivalNotice);
BENCHMARK(BM_MemcpyArrivalNotice);
BENCHMARK(BM_EncodeGjStartAll64K);
BENCHMARK(BM_MemcpyGjStartAll64K);
BENCHMARK(BM_EncodeStartTrains);
BENCHMARK(BM_MemcpyStartTrains);

int main(int argc, char** argv) {
    // The ratio finds its two benchmarks by these strings, so renaming a function means changing
    // them here as well.
    return benchratio::Main(argc, argv, {
        {"station_list_64k_vs_flat", "BM_DecodeStationList64K", "BM_FlatDecodeStationList64K"},
    });
}
