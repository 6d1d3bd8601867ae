#pragma once
// UTF-8 helpers for text nodes. Malformed bytes count as one character each
// (decoded as U+FFFD), so counting never overruns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint32_t> utf8CodePoints(const std::string& text);
// The character at byte i of text (i < text.size()) into cp; returns its
// byte length (at least 1). A walk without a list of code points:
//   for (size_t i = 0; i < t.size();) { uint32_t cp; i += utf8Decode(t, i, cp); ... }
size_t utf8Decode(const std::string& text, size_t i, uint32_t& cp);
// Number of characters.
size_t utf8Length(const std::string& text);
size_t utf8Length(const char* text, size_t bytes);
// Byte length of the last character (0 for an empty text).
size_t utf8LastCharBytes(const std::string& text);
std::string utf8Encode(uint32_t codePoint);

}  // namespace engine
