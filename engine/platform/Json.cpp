/*
 * Parses text with RapidJSON and reads values from the result with type checks. Each parse ends in
 * Failed(), which turns a parse error into a log line, a reason and a null document. The keyed
 * getters find the value with member() and leave the type check to the matching conversion, so a
 * missing key, a parent that is not an object and a wrong type all lead to the same default.
 */
#include "platform/Json.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/Log.h"

namespace engine {

bool Json::parse(const std::string& text, rapidjson::Document& doc, std::string* error, const char* what) {
    return parse(text.data(), text.size(), doc, error, what);
}

namespace {

// True means the parse failed, so the callers negate it. Setting the document to null makes later
// lookups on it return null or their defaults.
bool Failed(rapidjson::Document& doc, std::string* error, const char* what) {
    if (!doc.HasParseError()) return false;
    std::string reason = std::string("offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                         rapidjson::GetParseError_En(doc.GetParseError());
    log("Json: cannot parse %s (%s)", what ? what : "text", reason.c_str());
    if (error) *error = reason;
    doc.SetNull();
    return true;
}

}  // namespace

bool Json::parse(const char* data, size_t size, rapidjson::Document& doc, std::string* error, const char* what) {
    // The iterative parser keeps deeply nested input off the call stack.
    if (data && size > 0) {
        doc.Parse<rapidjson::kParseIterativeFlag>(data, size);
    } else {
        doc.Parse<rapidjson::kParseIterativeFlag>("", 0);
    }
    return !Failed(doc, error, what);
}

bool Json::parseInsitu(char* text, size_t size, rapidjson::Document& doc, std::string* error, const char* what) {
    if (text == nullptr || size == 0 || std::memchr(text, '\0', size) != nullptr) {
        // Empty, or cut short by a NUL: the copying parser reports it.
        return parse(text, size, doc, error, what);
    }
    // This call takes no length and stops at the first NUL, hence the terminator it needs at
    // text[size] and the search for earlier NULs above.
    doc.ParseInsitu<rapidjson::kParseIterativeFlag>(text);
    return !Failed(doc, error, what);
}

// The pointer refers into the document and is good only while that value stays in place. With
// duplicate keys the first one is returned.
const rapidjson::Value* Json::member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject() || !key) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* Json::at(const rapidjson::Value& array, size_t index) {
    // The range is checked on the full size_t, so a huge index cannot wrap to a valid one in the
    // cast below.
    if (!array.IsArray() || index >= array.Size()) return nullptr;
    return &array[static_cast<rapidjson::SizeType>(index)];
}

// Integers are tried first because a double cannot hold every 64-bit value exactly. Fractions lose
// their decimals: 3.9 gives 3 and -3.9 gives -3.
int64_t Json::toInt64(const rapidjson::Value& value, int64_t def) {
    if (value.IsInt64()) return value.GetInt64();
    if (value.IsUint64()) return INT64_MAX;  // above the signed range
    if (value.IsNumber()) {
        double d = value.GetDouble();
        if (std::isnan(d)) return def;
        // As a double this constant is 2^63, one above INT64_MAX, so >= catches every value too
        // large for the cast, which would be undefined.
        if (d >= 9223372036854775807.0) return INT64_MAX;
        if (d <= -9223372036854775808.0) return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    return def;
}

// Clamps instead of wrapping: 3000000000 gives 2147483647.
int Json::toInt(const rapidjson::Value& value, int def) {
    if (!value.IsNumber()) return def;
    int64_t v = toInt64(value, def);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double Json::toDouble(const rapidjson::Value& value, double def) {
    return value.IsNumber() ? value.GetDouble() : def;
}

// Numbers do not count as booleans, so a 1 gives the default.
bool Json::toBool(const rapidjson::Value& value, bool def) {
    return value.IsBool() ? value.GetBool() : def;
}

std::string Json::toString(const rapidjson::Value& value, const std::string& def) {
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : def;
}

int Json::getInt(const rapidjson::Value& object, const char* key, int def) {
    const rapidjson::Value* v = member(object, key);
    return v ? toInt(*v, def) : def;
}

int64_t Json::getInt64(const rapidjson::Value& object, const char* key, int64_t def) {
    const rapidjson::Value* v = member(object, key);
    return v ? toInt64(*v, def) : def;
}

double Json::getDouble(const rapidjson::Value& object, const char* key, double def) {
    const rapidjson::Value* v = member(object, key);
    return v ? toDouble(*v, def) : def;
}

bool Json::getBool(const rapidjson::Value& object, const char* key, bool def) {
    const rapidjson::Value* v = member(object, key);
    return v ? toBool(*v, def) : def;
}

// Numbers are not turned into text: for {"port": 80} this gives def.
std::string Json::getString(const rapidjson::Value& object, const char* key, const std::string& def) {
    const rapidjson::Value* v = member(object, key);
    return v ? toString(*v, def) : def;
}

// An empty array is still returned as non-null; null means missing or of another type.
const rapidjson::Value* Json::getArray(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v && v->IsArray() ? v : nullptr;
}

const rapidjson::Value* Json::getObject(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    return v && v->IsObject() ? v : nullptr;
}

}  // namespace engine
