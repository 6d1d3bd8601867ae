// Codec throughput: writing and reading one 64 KB frame of fixed-width
// fields and of strings, beside memcpy of the same number of bytes.
#include <benchmark/benchmark.h>

#include "Ratios.h"

#include <cstring>
#include <string>
#include <vector>

#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/MsgCodec.h"

namespace {

// One record of fixed-width fields: u8, u16, i32, f64 = 15 bytes.
const int kRecordLen = 15;
// The 4 bytes held back here are added again by MakePkg, so a full frame asks for 65520 + 4 =
// 65524, which still fits in 16 bits.
const int kRecords = (65535 - 4) / kRecordLen;  // 4368 records, 65520 bytes
const int kFixedBytes = kRecords * kRecordLen;
// Strings of 30 bytes behind their u16 length: 32 bytes each.
const int kStrLen = 30;
const int kStrings = (65535 - 4) / (kStrLen + 2);  // 2047 strings, 65504 bytes
const int kStringBytes = kStrings * (kStrLen + 2);

// The order u8, u16, i32, f64 must stay the same here, in EncodeFixed and in the read loop of
// BM_ReadFixedFields, since nothing in the bytes marks a field. The byte wraps every 256 records;
// the largest short is 4367 * 3 = 13101 and the largest int 34582273, so neither overflows.
void WriteFixed(MsgOutputStream& out) {
    for (int i = 0; i < kRecords; ++i) {
        out.WriteByte(static_cast<unsigned char>(i));
        out.WriteUnsignedShort(static_cast<unsigned short>(i * 3));
        out.WriteInt(i * 7919);
        out.WriteDouble(i * 0.5);
    }
}

// The same records through the message codec's writer: a local pointer, the
// position stored once.
void EncodeFixed(MsgOutputStream& out) {
    msgcodec::WriteVisitor w(out);
    for (int i = 0; i < kRecords; ++i) {
        // The visitor's methods take references, so each value needs a named local. 13101 also
        // fits a signed short, so the values match those of WriteFixed.
        unsigned char b = static_cast<unsigned char>(i);
        short s = static_cast<short>(i * 3);
        int v = i * 7919;
        double d = i * 0.5;
        w.u8(b);
        w.u16(s);
        w.i32(v);
        w.f64(d);
    }
}

// The length goes before the bytes because the reader needs it to know how many to take. A string
// of another size than kStrLen would make kStringBytes wrong.
void WriteStrings(MsgOutputStream& out, const std::string& s) {
    for (int i = 0; i < kStrings; ++i) {
        out.WriteUnsignedShort(static_cast<unsigned short>(s.size()));
        out.WriteString(s);
    }
}

// Copies the bytes, so the package does not depend on the stream's buffer. The caller deletes it.
MisPkg_t* MakePkg(const char* data, int len) {
    MisPkg_t* p = new MisPkg_t(len + 4, 300);
    p->body = new char[len];
    memcpy(p->body, data, static_cast<size_t>(len));
    return p;
}

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<char> src(static_cast<size_t>(kFixedBytes), 'x');
    std::vector<char> dst(static_cast<size_t>(kFixedBytes));
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size());
        // Without these two calls the compiler could drop the copy, as nothing reads dst.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFixedBytes);
}
BENCHMARK(BM_MemcpyFrame);

void BM_WriteFixedFields(benchmark::State& state) {
    MsgOutputStream out;
    for (auto _ : state) {
        WriteFixed(out);
        benchmark::DoNotOptimize(out.GetBuf());
        benchmark::DoNotOptimize(out.flush());
    }
    state.SetBytesProcessed(state.iterations() * kFixedBytes);
}
BENCHMARK(BM_WriteFixedFields);

void BM_EncodeFixedFields(benchmark::State& state) {
    MsgOutputStream out;
    for (auto _ : state) {
        EncodeFixed(out);
        benchmark::DoNotOptimize(out.GetBuf());
        // A wrong length marks the run as failed; Recorder passes over failed runs, so main then
        // prints no ratio.
        if (out.flush() != kFixedBytes) state.SkipWithError("not written");
    }
    state.SetBytesProcessed(state.iterations() * kFixedBytes);
}
BENCHMARK(BM_EncodeFixedFields);

void BM_ReadFixedFields(benchmark::State& state) {
    MsgOutputStream out;
    WriteFixed(out);
    MisPkg_t* pkg = MakePkg(out.GetBuf(), out.GetPos());
    MsgInputStream in;
    for (auto _ : state) {
        // Setting the package again puts the reader back at the first record, so one package
        // serves every pass.
        in.SetPkg(pkg);
        long sum = 0;
        double d = 0;
        for (int i = 0; i < kRecords; ++i) {
            sum += in.ReadByte();
            sum += in.ReadUnsignedShort();
            sum += in.ReadInt();
            d += in.ReadDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(state.iterations() * kFixedBytes);
    delete pkg;
}
BENCHMARK(BM_ReadFixedFields);

void BM_WriteStrings(benchmark::State& state) {
    MsgOutputStream out;
    std::string s(kStrLen, 'a');
    for (auto _ : state) {
        WriteStrings(out, s);
        benchmark::DoNotOptimize(out.GetBuf());
        benchmark::DoNotOptimize(out.flush());
    }
    state.SetBytesProcessed(state.iterations() * kStringBytes);
}
BENCHMARK(BM_WriteStrings);

void BM_ReadStrings(benchmark::State& state) {
    MsgOutputStream out;
    WriteStrings(out, std::string(kStrLen, 'a'));
    MisPkg_t* pkg = MakePkg(out.GetBuf(), out.GetPos());
    MsgInputStream in;
    std::vector<std::string> fields(static_cast<size_t>(kStrings));
    for (auto _ : state) {
        in.SetPkg(pkg);
        // The length argument is evaluated before ReadString is entered, so the two length bytes
        // are consumed ahead of the string's 30.
        for (int i = 0; i < kStrings; ++i) in.ReadString(fields[static_cast<size_t>(i)], in.ReadUnsignedShort());
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetBytesProcessed(state.iterations() * kStringBytes);
    delete pkg;
}
BENCHMARK(BM_ReadStrings);

}  // namespace

int main(int argc, char** argv) {
    // Time to encode over time to decode the same 65520 bytes: 20 us against 40 us prints 0.5. The
    // names must match the registered benchmarks, or the line is left out without a message.
    return benchratio::Main(argc, argv, {
        {"fixed_encode_vs_decode", "BM_EncodeFixedFields", "BM_ReadFixedFields"},
    });
}
