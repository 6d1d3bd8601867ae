#pragma once
// UTF-8 helpers for text nodes. Malformed bytes count as one character each
// (decoded as U+FFFD), so counting never overruns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint32_t> utf8CodePoints(const std::string& text);
// Number of characters.
size_t utf8Length(const std::string& text);
size_t utf8Length(const char* text, size_t bytes);
// Byte length of the last character (0 for an empty text).
size_t utf8LastCharBytes(const std::string& text);
std::string utf8Encode(uint32_t codePoint);

}  // namespace engine
