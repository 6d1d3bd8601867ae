#pragma once
// The bytes of a picture, owned alone: a block from malloc (the decoder's
// own output is taken over as it is, without a copy), freed with it. It
// moves and never copies by accident; copyOf makes an explicit copy.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Takes over a block from malloc of that many bytes.
    static PixelBuffer adopt(uint8_t* bytes, size_t size);
    // A copy of the bytes; empty when size is 0 or memory runs out.
    static PixelBuffer copyOf(const uint8_t* bytes, size_t size);
    static PixelBuffer copyOf(const std::vector<uint8_t>& bytes) { return copyOf(bytes.data(), bytes.size()); }
    // size zero bytes; empty when memory runs out.
    static PixelBuffer zeroed(size_t size);

    uint8_t* data() { return bytes_; }
    const uint8_t* data() const { return bytes_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    const uint8_t& operator[](size_t i) const { return bytes_[i]; }
    std::vector<uint8_t> toVector() const { return std::vector<uint8_t>(bytes_, bytes_ + size_); }

private:
    uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
