#pragma once
// The bytes of a picture, owned alone: a block of picture memory (the
// decoder's own output is taken over as it is, without a copy), freed with
// it. It moves and never copies by accident; copyOf makes an explicit copy.
//
// Picture memory (allocate / reallocate / release, also the decoder's
// allocator): a block of kMappedFrom bytes or more is mapped from the
// system on its own and handed back to it when freed. Kept in malloc's heap,
// a freed sheet or screen stays resident, and it raises malloc's own
// thresholds so that later large blocks stay in the heap as well.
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

    // Takes over a block of picture memory (from allocate) of that many bytes.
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

    // Blocks of this size or more are mapped on their own.
    static constexpr size_t kMappedFrom = 256 * 1024;
    // Picture memory, 16-byte aligned; null when memory runs out (or for 0
    // bytes). allocate leaves the bytes as they are, allocateZeroed clears
    // them; reallocate keeps the first bytes like realloc (null: the old
    // block stays); release takes null too.
    static void* allocate(size_t size);
    static void* allocateZeroed(size_t size);
    static void* reallocate(void* block, size_t size);
    static void release(void* block);
    // Whether a block of picture memory is mapped on its own (for tests).
    static bool isMapped(const void* block);

private:
    uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
