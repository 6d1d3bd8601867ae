/*
 * Decodes and encodes UTF-8 for the text nodes. The reading functions all step through decodeOne,
 * so counting, listing and deleting agree on where characters begin, even in malformed text. It
 * consumes at least one byte per call, which guarantees that these loops end.
 */
#include "text/Utf8.h"

namespace engine {

namespace {
// Decodes one character at text[i]; returns its byte length (at least 1).
size_t decodeOne(const unsigned char* s, size_t n, size_t i, uint32_t& cp) {
    unsigned char c = s[i];
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte matches nothing and gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // Also catches a sequence cut off by the end of the text, before its missing bytes are read.
    if (len == 0 || i + len > n) {
        cp = 0xfffd;
        return 1;
    }
    if (len == 1) {
        cp = c;
        return 1;
    }
    // Drops the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
    // gives U+00E9.
    cp = c & (0x7f >> len);
    for (size_t k = 1; k < len; ++k) {
        // Only the lead byte is consumed, so a valid character right after a broken one is still
        // decoded.
        if ((s[i + k] & 0xc0) != 0x80) {
            cp = 0xfffd;
            return 1;
        }
        cp = (cp << 6) | (s[i + k] & 0x3f);
    }
    return len;
}
}  // namespace

size_t utf8Decode(const std::string& text, size_t i, uint32_t& cp) {
    return decodeOne(reinterpret_cast<const unsigned char*>(text.data()), text.size(), i, cp);
}

std::vector<uint32_t> utf8CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());  // never more code points than bytes
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        i += decodeOne(s, text.size(), i, cp);
        out.push_back(cp);
    }
    return out;
}

size_t utf8Length(const char* text, size_t bytes) {
    if (!text) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t count = 0;
    for (size_t i = 0; i < bytes; ++count) {
        uint32_t cp;
        i += decodeOne(s, bytes, i, cp);
    }
    return count;
}

size_t utf8Length(const std::string& text) { return utf8Length(text.data(), text.size()); }

// Scans from the start so that a broken tail is split just as utf8Length counts it: "a" followed
// by a lone 0xC3 gives 1.
size_t utf8LastCharBytes(const std::string& text) {
    if (text.empty()) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        size_t len = decodeOne(s, text.size(), i, cp);
        last = len;
        i += len;
    }
    return last;
}

// Each continuation byte carries six bits, lowest last: U+20AC becomes E2 82 AC.
std::string utf8Encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

}  // namespace engine
