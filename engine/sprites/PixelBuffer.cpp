/*
 * Allocates picture memory and gives a block a single owner. A small header before each block
 * records its size and origin, so a bare pointer is enough to resize or free it the right way.
 * PixelBuffer objects hold such a block, pass it on by moving, and release it when they are
 * destroyed or assigned over.
 */
#include "sprites/PixelBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Every block starts with its header: its size and where it came from.
struct alignas(16) BlockHeader {
    size_t size;    // bytes asked for
    size_t mapped;  // 1: a mapping of its own; 0: malloc
};

BlockHeader* headerOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

// The header's size is a multiple of 16, so the block behind it keeps the header's 16-byte
// alignment.
void* blockOf(BlockHeader* h) { return h + 1; }

void* make(size_t size, bool zeroed) {
    // The upper limit leaves room for the header, so the total below can't wrap.
    if (size == 0 || size > SIZE_MAX / 2) return nullptr;
    const size_t total = size + sizeof(BlockHeader);
    BlockHeader* h = nullptr;
    const bool mapped = size >= PixelBuffer::kMappedFrom;
    if (mapped) {
        // Fresh mappings read as zero.
        void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        h = static_cast<BlockHeader*>(p);
    } else {
        h = static_cast<BlockHeader*>(zeroed ? std::calloc(1, total) : std::malloc(total));
        if (h == nullptr) return nullptr;
    }
    h->size = size;
    h->mapped = mapped ? 1 : 0;
    return blockOf(h);
}

}  // namespace

void* PixelBuffer::allocate(size_t size) { return make(size, false); }

void* PixelBuffer::allocateZeroed(size_t size) { return make(size, true); }

void PixelBuffer::release(void* block) {
    if (block == nullptr) return;
    BlockHeader* h = headerOf(block);
    if (h->mapped) {
        munmap(h, h->size + sizeof(BlockHeader));
    } else {
        std::free(h);
    }
}

void* PixelBuffer::reallocate(void* block, size_t size) {
    if (block == nullptr) return allocate(size);
    if (size == 0) {
        release(block);
        return nullptr;
    }
    BlockHeader* h = headerOf(block);
    // realloc serves only when the old and the new block both belong to malloc. The recorded size
    // must follow, since a later move copies by it.
    if (!h->mapped && size < kMappedFrom) {
        auto* grown = static_cast<BlockHeader*>(std::realloc(h, size + sizeof(BlockHeader)));
        if (grown == nullptr) return nullptr;
        grown->size = size;
        return blockOf(grown);
    }
    // A block that is or becomes mapped: moved over to a block of its kind.
    void* moved = allocate(size);
    if (moved == nullptr) return nullptr;
    // The smaller size limits the copy: going from 200000 to 300000 bytes or back copies 200000
    // either way.
    std::memcpy(moved, block, h->size < size ? h->size : size);
    release(block);
    return moved;
}

bool PixelBuffer::isMapped(const void* block) {
    return block != nullptr && (static_cast<const BlockHeader*>(block) - 1)->mapped != 0;
}

PixelBuffer::~PixelBuffer() { release(bytes_); }

// The source is left null with size 0, so its destructor frees nothing.
PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    // Without this test, self-assignment would free the very block it is to keep.
    if (this != &other) {
        release(bytes_);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PixelBuffer PixelBuffer::adopt(uint8_t* bytes, size_t size) {
    PixelBuffer b;
    // Null gives an empty buffer whatever the size, which is how a failed allocation in zeroed
    // comes out empty.
    if (bytes == nullptr) return b;
    b.bytes_ = bytes;
    b.size_ = size;
    return b;
}

PixelBuffer PixelBuffer::copyOf(const uint8_t* bytes, size_t size) {
    PixelBuffer b;
    if (bytes == nullptr || size == 0) return b;
    auto* p = static_cast<uint8_t*>(allocate(size));
    if (p == nullptr) return b;
    std::memcpy(p, bytes, size);
    return adopt(p, size);
}

PixelBuffer PixelBuffer::zeroed(size_t size) {
    if (size == 0) return PixelBuffer();
    return adopt(static_cast<uint8_t*>(allocateZeroed(size)), size);
}

}  // namespace engine
