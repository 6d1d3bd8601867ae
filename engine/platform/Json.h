#pragma once
// JSON through RapidJSON. Json::parse reads a whole text into a document and
// reports failure (with the offset and reason) instead of crashing; the
// accessors look members up with type checks and fall back to a default.
// Callers may use the rapidjson::Value API directly as well.
//
//   rapidjson::Document doc;
//   std::string error;
//   if (!engine::Json::parse(body, doc, &error)) { engine::log("%s", error.c_str()); return; }
//   const rapidjson::Value* svrs = engine::Json::getArray(doc, "svrs");
//   int port = engine::Json::getInt(server, "port", 0);
//
// This is the one header through which the project includes RapidJSON.
// RapidJSON's internal stacks start without storage and test
// "top + n > end" before their first allocation, which computes null + n:
// harmless, but clang's pointer-overflow check stops on it at the first value
// of every document. The check is lifted for RapidJSON's own functions here
// (our code keeps it). Every translation unit must see RapidJSON through this
// header, so that the template copies the linker keeps are the exempt ones.
#include <cassert>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace engine {

class Json {
public:
    // Parses the whole text (trailing non-space text is an error). On failure
    // the document is left null, `error` (when given) holds the reason and
    // the failure is logged with `what` naming the source.
    static bool parse(const std::string& text, rapidjson::Document& doc, std::string* error = nullptr,
                      const char* what = "text");
    static bool parse(const char* data, size_t size, rapidjson::Document& doc, std::string* error = nullptr,
                      const char* what = "text");
    // The same for a text the caller owns and lets the parser rewrite in
    // place (no copy of its strings): the document's strings point into it,
    // so the text must outlive the document. text[size] must be a NUL (as in
    // a std::string); a NUL inside the text is an error.
    static bool parseInsitu(char* text, size_t size, rapidjson::Document& doc, std::string* error = nullptr,
                            const char* what = "text");

    // Member of an object; null when `object` is not an object or lacks the key.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    // Element of an array; null when `array` is not an array or out of range.
    static const rapidjson::Value* at(const rapidjson::Value& array, size_t index);

    // Typed members; the default when missing or of another type. Numbers of
    // any kind convert to integers by truncation toward zero, clamped.
    static int getInt(const rapidjson::Value& object, const char* key, int def = 0);
    static int64_t getInt64(const rapidjson::Value& object, const char* key, int64_t def = 0);
    static double getDouble(const rapidjson::Value& object, const char* key, double def = 0.0);
    static bool getBool(const rapidjson::Value& object, const char* key, bool def = false);
    static std::string getString(const rapidjson::Value& object, const char* key,
                                 const std::string& def = std::string());
    static const rapidjson::Value* getArray(const rapidjson::Value& object, const char* key);
    static const rapidjson::Value* getObject(const rapidjson::Value& object, const char* key);

    // The same conversions for a value itself (array items, say).
    static int toInt(const rapidjson::Value& value, int def = 0);
    static int64_t toInt64(const rapidjson::Value& value, int64_t def = 0);
    static double toDouble(const rapidjson::Value& value, double def = 0.0);
    static bool toBool(const rapidjson::Value& value, bool def = false);
    static std::string toString(const rapidjson::Value& value, const std::string& def = std::string());
};

}  // namespace engine
