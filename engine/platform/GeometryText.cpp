/*
 * Turns brace-and-comma text into points, sizes and rectangles, and points and sizes back into
 * text. Parsing narrows step by step: unbrace peels one pair of braces, parsePair splits at the
 * comma, and parseNumber must consume its half completely. parseRect reuses parsePoint and
 * parseSize for its two groups. The bool parsers write their output only on success; the
 * FromString forms log and return a default value instead.
 */
#include "platform/GeometryText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"

namespace engine {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool parseNumber(const std::string& text, float& out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" ends early and is refused;
    // "inf" and "nan" parse but are not finite.
    if (end != t.c_str() + t.size() || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Strips one pair of outer braces; false when the text is not braced.
bool unbrace(const std::string& text, std::string& inner) {
    std::string t = trim(text);
    if (t.size() < 2 || t.front() != '{' || t.back() != '}') return false;
    inner = t.substr(1, t.size() - 2);
    return true;
}

// "{a,b}" -> two numbers.
bool parsePair(const std::string& text, float& a, float& b) {
    std::string inner;
    if (!unbrace(text, inner)) return false;
    // A nested brace means a rectangle or stray text, so "{{1,2}}" is not taken for a pair.
    if (inner.find_first_of("{}") != std::string::npos) return false;
    size_t comma = inner.find(',');
    // Exactly one comma is allowed: "{1}" and "{1,2,3}" both fail.
    if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
    float x = 0, y = 0;
    if (!parseNumber(inner.substr(0, comma), x) || !parseNumber(inner.substr(comma + 1), y)) return false;
    a = x;
    b = y;
    return true;
}

void complain(const char* what, const std::string& text) {
    if (!trim(text).empty()) log("GeometryText: malformed %s text \"%s\"", what, text.c_str());
}

std::string formatFloat(float f) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 100 gives
    // "100".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}

}  // namespace

bool parsePoint(const std::string& text, Vec2& out) {
    float x = 0, y = 0;
    if (!parsePair(text, x, y)) return false;
    out = Vec2(x, y);
    return true;
}

bool parseSize(const std::string& text, Size& out) {
    float w = 0, h = 0;
    if (!parsePair(text, w, h)) return false;
    out = Size(w, h);
    return true;
}

bool parseRect(const std::string& text, Rect& out) {
    std::string inner;
    if (!unbrace(text, inner)) return false;
    // inner = "{x,y},{w,h}": split at the comma between the two groups.
    size_t close = inner.find('}');
    if (close == std::string::npos) return false;
    // For "{1,2},{3,4}" the first "}" is at 4 and the comma after it at 5, giving "{1,2}" and
    // "{3,4}"; searching from the brace skips the comma inside the first group.
    size_t comma = inner.find(',', close);
    if (comma == std::string::npos) return false;
    Vec2 origin;
    Size size;
    if (!parsePoint(inner.substr(0, comma), origin) || !parseSize(inner.substr(comma + 1), size)) return false;
    out = Rect(origin, size);
    return true;
}

Vec2 pointFromString(const std::string& text) {
    Vec2 p;
    if (!parsePoint(text, p)) {
        complain("point", text);
        return Vec2();
    }
    return p;
}

Size sizeFromString(const std::string& text) {
    Size s;
    if (!parseSize(text, s)) {
        complain("size", text);
        return Size();
    }
    return s;
}

Rect rectFromString(const std::string& text) {
    Rect r;
    if (!parseRect(text, r)) {
        complain("rect", text);
        return Rect();
    }
    return r;
}

std::string stringFromPoint(const Vec2& point) {
    return "{" + formatFloat(point.x) + "," + formatFloat(point.y) + "}";
}

std::string stringFromSize(const Size& size) {
    return "{" + formatFloat(size.width) + "," + formatFloat(size.height) + "}";
}

}  // namespace engine
