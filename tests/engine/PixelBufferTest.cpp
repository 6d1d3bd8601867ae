// Picture memory: large blocks are mappings of their own (handed back to
// the system when freed), small ones come from malloc, and both keep their
// bytes when they grow or shrink across the line; the decoder's output is
// such a block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sprites/Image.h"
#include "sprites/PixelBuffer.h"

using engine::Image;
using engine::PixelBuffer;

namespace {

void Fill(void* block, size_t size) {
    auto* p = static_cast<uint8_t*>(block);
    for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
}

bool Holds(const void* block, size_t size) {
    const auto* p = static_cast<const uint8_t*>(block);
    for (size_t i = 0; i < size; ++i)
        if (p[i] != static_cast<uint8_t>(i * 7 + 3)) return false;
    return true;
}

}  // namespace

TEST(PixelBuffer, LargeBlocksAreMappedAndSmallOnesAreNot) {
    const size_t line = PixelBuffer::kMappedFrom;
    const struct {
        size_t size;
        bool mapped;
    } cases[] = {{1, false}, {line - 1, false}, {line, true}, {line * 9 + 5, true}};
    for (const auto& c : cases) {
        void* block = PixelBuffer::allocate(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << c.size;
        EXPECT_EQ(PixelBuffer::isMapped(block), c.mapped) << c.size;
        Fill(block, c.size);  // every byte is there to write
        EXPECT_TRUE(Holds(block, c.size));
        PixelBuffer::release(block);

        auto* zeroed = static_cast<uint8_t*>(PixelBuffer::allocateZeroed(c.size));
        ASSERT_NE(zeroed, nullptr);
        EXPECT_EQ(PixelBuffer::isMapped(zeroed), c.mapped);
        std::vector<uint8_t> none(c.size, 0);
        EXPECT_EQ(std::memcmp(zeroed, none.data(), c.size), 0) << c.size;
        PixelBuffer::release(zeroed);
    }
    EXPECT_EQ(PixelBuffer::allocate(0), nullptr);
    PixelBuffer::release(nullptr);
}

TEST(PixelBuffer, ReallocationKeepsTheBytesAcrossTheLine) {
    const size_t line = PixelBuffer::kMappedFrom;
    const struct {
        size_t from, to;
    } cases[] = {{100, 4000}, {4000, 100}, {1000, line * 2}, {line * 2, 1000}, {line, line * 3}, {line * 3, line}};
    for (const auto& c : cases) {
        void* block = PixelBuffer::allocate(c.from);
        ASSERT_NE(block, nullptr);
        Fill(block, c.from);
        void* moved = PixelBuffer::reallocate(block, c.to);
        ASSERT_NE(moved, nullptr) << c.from << " -> " << c.to;
        EXPECT_EQ(PixelBuffer::isMapped(moved), c.to >= line) << c.from << " -> " << c.to;
        EXPECT_TRUE(Holds(moved, c.from < c.to ? c.from : c.to)) << c.from << " -> " << c.to;
        PixelBuffer::release(moved);
    }
    void* fresh = PixelBuffer::reallocate(nullptr, line);
    EXPECT_TRUE(PixelBuffer::isMapped(fresh));
    EXPECT_EQ(PixelBuffer::reallocate(fresh, 0), nullptr);  // released
}

TEST(PixelBuffer, BuffersMoveTheirBlockAndCopiesAreTheirOwn) {
    const size_t size = PixelBuffer::kMappedFrom + 64;
    std::vector<uint8_t> bytes(size);
    Fill(bytes.data(), size);
    PixelBuffer a = PixelBuffer::copyOf(bytes);
    ASSERT_EQ(a.size(), size);
    EXPECT_TRUE(PixelBuffer::isMapped(a.data()));
    EXPECT_TRUE(Holds(a.data(), size));
    const uint8_t* block = a.data();
    PixelBuffer b = std::move(a);
    EXPECT_EQ(b.data(), block);
    EXPECT_TRUE(a.empty());
    PixelBuffer c = PixelBuffer::zeroed(16);
    c = std::move(b);  // the small block is freed, the large one taken over
    EXPECT_EQ(c.data(), block);
    EXPECT_EQ(c.toVector(), bytes);
}

// A decoded picture of the size of a sheet is a mapping of its own, taken
// over by the buffer as the decoder made it.
TEST(PixelBuffer, TheDecodersOutputIsPictureMemory) {
    const int w = 300, h = 260;  // 312,000 bytes of RGBA
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    Fill(rgba.data(), rgba.size());
    Image* source = new Image();
    ASSERT_TRUE(source->initWithRawData(rgba.data(), w, h));
    const std::vector<uint8_t> png = source->encodePng();
    source->release();
    ASSERT_FALSE(png.empty());
    int dw = 0, dh = 0;
    PixelBuffer decoded = Image::decode(png.data(), png.size(), dw, dh);
    ASSERT_EQ(dw, w);
    ASSERT_EQ(dh, h);
    ASSERT_EQ(decoded.size(), rgba.size());
    EXPECT_TRUE(PixelBuffer::isMapped(decoded.data()));
    EXPECT_EQ(decoded.toVector(), rgba);
}
