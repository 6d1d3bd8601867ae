/*
 * Decodes PNG and JPEG bytes into RGBA through stb_image, and writes pictures back as PNG through
 * stb_image_write. Decoding has one core, decode, which checks signature and size and returns the
 * decoder's own buffer; decodeFile feeds it from a file, while the init methods for files and data
 * copy its result into the image. Raw pixels skip decoding and are checked against their
 * dimensions. The init methods set their fields after the checks pass, so a failed one leaves the
 * picture as it was.
 */
#include "sprites/Image.h"

#include <cstring>
#include <fstream>

#include "base/Log.h"
#include "platform/FileUtils.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// The decoder's buffers are picture memory: its output becomes a
// PixelBuffer as it is, and its large working buffers go back to the system
// when it frees them.
#define STBI_MALLOC(size) engine::PixelBuffer::allocate(size)
// All three macros go together: a block made by one is resized or freed by the others, which
// expect the header PixelBuffer puts before it.
#define STBI_REALLOC(block, size) engine::PixelBuffer::reallocate(block, size)
#define STBI_FREE(block) engine::PixelBuffer::release(block)
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
// Screens are flat colours: PNG lines without a filter compress best and
// three times faster than trying every filter on every line.
[[maybe_unused]] const bool kPngSettings = (stbi_write_force_png_filter = 0, stbi_write_png_compression_level = 5, true);
}  // namespace

namespace engine {

Image* Image::create() { return createObject<Image>(); }

Image::Format Image::detectFormat(const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The lengths are tested first, so short data isn't read past its end.
    if (size >= 8 && std::memcmp(b, png, 8) == 0) return Format::Png;
    if (size >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

PixelBuffer Image::decodeFile(const std::string& path, int& width, int& height) {
    std::vector<unsigned char> bytes = FileUtils::shared().getData(path);
    if (bytes.empty()) {
        logOnce("read " + path, "Image: cannot read '%s'", path.c_str());
        return PixelBuffer();
    }
    PixelBuffer pixels = decode(bytes.data(), bytes.size(), width, height);
    if (pixels.empty()) log("Image: cannot decode '%s'", path.c_str());
    return pixels;
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<unsigned char> bytes = FileUtils::shared().getData(path);
    if (bytes.empty()) {
        logOnce("read " + path, "Image: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode '%s'", path.c_str());
        return false;
    }
    return true;
}

PixelBuffer Image::decode(const void* data, size_t size, int& width, int& height, Format* formatOut) {
    if (!data || size == 0) {
        log("Image: no data");
        return PixelBuffer();
    }
    Format format = detectFormat(data, size);
    if (format == Format::Unknown) {
        log("Image: data is neither PNG nor JPEG (%zu bytes)", size);
        return PixelBuffer();
    }
    // stb_image takes the length as an int, so anything larger would not survive the cast below.
    if (size > static_cast<size_t>(INT32_MAX)) {
        log("Image: data too large");
        return PixelBuffer();
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so a grey or RGB picture also comes out
    // at 4 bytes a pixel; channels receives the file's own count.
    unsigned char* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels || w <= 0 || h <= 0) {
        log("Image: decode failed: %s", stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        if (pixels) stbi_image_free(pixels);
        return PixelBuffer();
    }
    // The outputs are written only here, so callers keep their old values after a failure.
    width = w;
    height = h;
    if (formatOut != nullptr) *formatOut = format;
    // The decoder's buffer is picture memory (its allocator above), which
    // the buffer frees.
    return PixelBuffer::adopt(pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
}

bool Image::initWithImageData(const void* data, size_t size) {
    int w = 0, h = 0;
    Format format = Format::Unknown;
    PixelBuffer pixels = decode(data, size, w, h, &format);
    if (pixels.empty()) return false;
    width_ = w;
    height_ = h;
    // Copied, because the image keeps a vector while the decoder's buffer is freed with the local
    // PixelBuffer.
    data_.assign(pixels.data(), pixels.data() + pixels.size());
    format_ = format;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Image: invalid raw data %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // The cast makes the whole product size_t; as int, 30000 x 30000 x 4 would overflow.
    data_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    format_ = Format::Raw;
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t>&& rgba, int width, int height) {
    // Dividing first catches dimensions whose product would wrap; the exact product then catches
    // leftover bytes. For 2 x 2, 18 bytes pass the division (18 / 4 / 2 = 2) but are not 16. The
    // width is tested before it is divided by, so it can't be zero there.
    if (width <= 0 || height <= 0 || rgba.size() / 4 / static_cast<size_t>(width) != static_cast<size_t>(height) ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Image: invalid raw data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    format_ = Format::Raw;
    return true;
}

bool Image::hasAlpha() const {
    // Alpha sits at bytes 3, 7, 11 and so on. An opaque picture is scanned to the end, and an
    // empty one counts as opaque.
    for (size_t i = 3; i < data_.size(); i += 4)
        if (data_[i] != 255) return true;
    return false;
}

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* b = static_cast<const uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}
}  // namespace

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    // The stride is width x 4, as rows have no padding. Partial output is dropped, so an empty
    // result means failure.
    if (!stbi_write_png_to_func(appendBytes, &out, width_, height_, 4, data_.data(), width_ * 4)) out.clear();
    return out;
}

bool Image::saveToFile(const std::string& path) const {
    std::vector<uint8_t> png = encodePng();
    if (png.empty()) {
        log("Image: nothing to save to '%s'", path.c_str());
        return false;
    }
    return FileUtils::shared().writeData(path, png.data(), png.size());
}

}  // namespace engine
