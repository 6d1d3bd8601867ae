/*
 * Reads positional JSON cells into typed row fields and generates the row readers from the column
 * lists. A generated Read goes through its class's list and calls ReadInt, ReadInt64, ReadFlag or
 * ReadText for each column; these find the cell with CellAt and convert it. A missing or
 * unsuitable cell becomes 0, false or empty text instead of an error, so a bad cell does not stop
 * the rest of the row.
 */
#include "static/StaticBeanReader.h"

#include <cmath>
#include <limits>

#include "platform/Json.h"
#include "util/SafeNum.h"

namespace {

// The pointer leads into the row itself, so it is good only while the JSON document lives. Null
// stands for a missing cell.
const rapidjson::Value* CellAt(const rapidjson::Value& row, int col) {
    // IsArray must come first, since Size may only be asked of an array; the bounds test keeps the
    // index below within what rapidjson accepts.
    if (!row.IsArray() || col < 0 || static_cast<rapidjson::SizeType>(col) >= row.Size()) {
        return nullptr;
    }
    return &row[static_cast<rapidjson::SizeType>(col)];
}

// Truncated toward zero and held in N's range.
template <class N>
N ClampDouble(double d) {
    return SafeNum::ToInt<N>(d);
}

}  // namespace

int64_t StaticBeanReader::CellInt64(const rapidjson::Value& cell) {
    if (cell.IsBool()) return cell.GetBool() ? 1 : 0;
    if (!cell.IsNumber()) return 0;
    if (cell.IsInt64()) return cell.GetInt64();
    // Only values that failed IsInt64 arrive here, so 9223372036854775808 becomes
    // 9223372036854775807 instead of wrapping negative.
    if (cell.IsUint64()) return std::numeric_limits<int64_t>::max();  // above int64 range
    return ClampDouble<int64_t>(cell.GetDouble());
}

int32_t StaticBeanReader::CellInt(const rapidjson::Value& cell) {
    if (cell.IsBool()) return cell.GetBool() ? 1 : 0;
    if (!cell.IsNumber()) return 0;
    if (cell.IsInt()) return cell.GetInt();
    if (cell.IsInt64()) {
        // The value did not fit 32 bits, so it lies beyond one of the two ends: -3000000000 gives
        // -2147483648 and 3000000000 gives 2147483647.
        const int64_t v = cell.GetInt64();
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return std::numeric_limits<int32_t>::max();
    }
    if (cell.IsUint64()) return std::numeric_limits<int32_t>::max();
    return ClampDouble<int32_t>(cell.GetDouble());
}

std::string StaticBeanReader::_GetJsonString(const rapidjson::Value* cell, const std::string& def) {
    if (cell == nullptr || !cell->IsString()) return def;
    // The length is passed explicitly so that a zero character inside the text does not cut it
    // short.
    return std::string(cell->GetString(), cell->GetStringLength());
}

int32_t StaticBeanReader::ReadInt(const rapidjson::Value& row, int col) {
    const rapidjson::Value* cell = CellAt(row, col);
    return cell ? CellInt(*cell) : 0;
}

int64_t StaticBeanReader::ReadInt64(const rapidjson::Value& row, int col) {
    const rapidjson::Value* cell = CellAt(row, col);
    return cell ? CellInt64(*cell) : 0;
}

bool StaticBeanReader::ReadFlag(const rapidjson::Value& row, int col) {
    // Because ReadInt clamps and does not wrap, 4294967296 still reads as true, while 0.5 is
    // truncated to 0 and reads as false.
    return ReadInt(row, col) != 0;
}

std::string StaticBeanReader::ReadText(const rapidjson::Value& row, int col) {
    const rapidjson::Value* cell = CellAt(row, col);
    return _GetJsonString(cell);
}

#define STATIC_READ_I(f, c) r->f = ReadInt(row, c);
#define STATIC_READ_L(f, c) r->f = ReadInt64(row, c);
#define STATIC_READ_B(f, c) r->f = ReadFlag(row, c);
#define STATIC_READ_S(f, c) r->f = ReadText(row, c);
// Each element is looked up on its own, so a row that ends inside the range leaves zeros in the
// tail: a StaticProvinceBean row of four cells fills StartStationID[0] and [1] and sets [2] and
// [3] to 0.
#define STATIC_READ_IA(f, c, n) \
    for (int i_ = 0; i_ < (n); ++i_) r->f[i_] = ReadInt(row, (c) + i_);
#define STATIC_READ_SA(f, c, n) \
    for (int i_ = 0; i_ < (n); ++i_) r->f[i_] = ReadText(row, (c) + i_);
// A row that is not an array resets the whole object, so nothing from an earlier read stays in a
// reused row. Create##cls allocates with new, and the caller owns the result.
#define STATIC_DEFINE_CREATE(cls)                                                                   \
    template <>                                                                                     \
    void StaticBeanReader::Read<cls>(const rapidjson::Value& row, cls& out) {                       \
        cls* r = &out;                                                                              \
        if (!row.IsArray()) {                                                                       \
            *r = cls();                                                                             \
            return;                                                                                 \
        }                                                                                           \
        STATIC_COLS_##cls(STATIC_READ_I, STATIC_READ_L, STATIC_READ_B, STATIC_READ_S,              \
                          STATIC_READ_IA, STATIC_READ_SA)                                           \
    }                                                                                               \
    cls* StaticBeanReader::Create##cls(const rapidjson::Value& row) {                               \
        cls* r = new cls();                                                                         \
        Read<cls>(row, *r);                                                                         \
        return r;                                                                                   \
    }                                                                                               \
    template <>                                                                                     \
    cls* StaticBeanReader::Create<cls>(const rapidjson::Value& row) {                               \
        return Create##cls(row);                                                                    \
    }
STATIC_BEAN_LIST(STATIC_DEFINE_CREATE)
