#pragma once
// A decoded picture: straight (not premultiplied) RGBA, 4 bytes a pixel,
// rows from the top. PNG and JPEG are decoded for real (the format is
// sniffed from the bytes, so data from HTTP works too). Can be written as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "sprites/PixelBuffer.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, Raw };

    static Image* create();
    bool init() { return true; }
    // False (logged) when the file is missing or not a PNG / JPEG.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const void* data, size_t size);
    // Copies width × height × 4 bytes of straight RGBA, rows from the top.
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // The same, taking over the bytes (exactly width × height × 4 of them).
    bool initWithRawData(std::vector<uint8_t>&& rgba, int width, int height);
    // The format the bytes look like (by their signature).
    static Format detectFormat(const void* data, size_t size);
    // Decodes PNG or JPEG bytes into straight RGBA, rows from the top, and
    // hands over the decoder's own buffer as it is (no copy): what a
    // texture takes and premultiplies in place. Empty (logged) on failure.
    static PixelBuffer decode(const void* data, size_t size, int& width, int& height, Format* format = nullptr);
    // The same for a file (a file that cannot be read is logged once).
    static PixelBuffer decodeFile(const std::string& path, int& width, int& height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return data_; }
    std::vector<uint8_t>& getData() { return data_; }
    Format getFormat() const { return format_; }
    // Some pixel is not fully opaque.
    bool hasAlpha() const;
    // PNG only. False (logged) on failure.
    bool saveToFile(const std::string& path) const;
    // PNG bytes of the picture (empty on failure).
    std::vector<uint8_t> encodePng() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> data_;
    Format format_ = Format::Unknown;
};

}  // namespace engine
