#pragma once
// StaticBeanReader: turns one JSON row (an array of positional cells) into a
// new row object. One function per row class, CreateStaticXxxBean, all
// generated from the column lists of StaticBeans.h; Create<T> is the same
// reader reached by type (used by the table templates).
//
// Cell rules (the same for every reader):
//  - integer column: a number truncated toward zero and clamped to the
//    column's range; true gives 1; false, null, a text, an array, an object
//    or a missing cell gives 0;
//  - flag column: the integer rule, then non-zero is true;
//  - text column: a string as stored; anything else gives "".
// A row that is not an array gives a row with every column at its default.
#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

#include "static/StaticBeans.h"

class StaticBeanReader {
public:
    template <class T>
    static T* Create(const rapidjson::Value& row);
    // The same reader into a row that exists (every column assigned), for
    // tables that keep their rows in one array.
    template <class T>
    static void Read(const rapidjson::Value& row, T& out);

#define STATIC_DECLARE_CREATE(cls) static cls* Create##cls(const rapidjson::Value& row);
    STATIC_BEAN_LIST(STATIC_DECLARE_CREATE)
#undef STATIC_DECLARE_CREATE

    // The cell readers behind every column.
    static int32_t ReadInt(const rapidjson::Value& row, int col);
    static int64_t ReadInt64(const rapidjson::Value& row, int col);
    static bool ReadFlag(const rapidjson::Value& row, int col);
    static std::string ReadText(const rapidjson::Value& row, int col);

    // One cell on its own (no row around it).
    static int32_t CellInt(const rapidjson::Value& cell);
    static int64_t CellInt64(const rapidjson::Value& cell);
    // A text cell's text; anything else (or no cell) gives the default.
    static std::string _GetJsonString(const rapidjson::Value* cell, const std::string& def = std::string());
};

#define STATIC_DECLARE_CREATE_T(cls)                                 \
    template <>                                                      \
    cls* StaticBeanReader::Create<cls>(const rapidjson::Value& row); \
    template <>                                                      \
    void StaticBeanReader::Read<cls>(const rapidjson::Value& row, cls& out);
STATIC_BEAN_LIST(STATIC_DECLARE_CREATE_T)
#undef STATIC_DECLARE_CREATE_T
