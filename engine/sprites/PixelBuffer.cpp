#include "sprites/PixelBuffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

PixelBuffer::~PixelBuffer() { std::free(bytes_); }

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        std::free(bytes_);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PixelBuffer PixelBuffer::adopt(uint8_t* bytes, size_t size) {
    PixelBuffer b;
    if (bytes == nullptr) return b;
    b.bytes_ = bytes;
    b.size_ = size;
    return b;
}

PixelBuffer PixelBuffer::copyOf(const uint8_t* bytes, size_t size) {
    PixelBuffer b;
    if (bytes == nullptr || size == 0) return b;
    auto* p = static_cast<uint8_t*>(std::malloc(size));
    if (p == nullptr) return b;
    std::memcpy(p, bytes, size);
    return adopt(p, size);
}

PixelBuffer PixelBuffer::zeroed(size_t size) {
    if (size == 0) return PixelBuffer();
    return adopt(static_cast<uint8_t*>(std::calloc(size, 1)), size);
}

}  // namespace engine
