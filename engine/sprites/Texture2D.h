#pragma once
// A picture ready to draw: premultiplied RGBA, rows from the top, one pixel
// per point. The pixel format it was made with (the default at the time)
// and its filter (linear or nearest) are recorded; pixels are always kept
// as 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "sprites/PixelBuffer.h"
#include "scene/Geometry.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };
enum class TextureFilter { Linear, Nearest };

class Texture2D : public Ref {
public:
    static Texture2D* create();
    bool init() { return true; }
    // A premultiplied copy of the image's straight alpha.
    bool initWithImage(const Image& image);
    bool initWithImage(const Image& image, PixelFormat format);
    // Takes straight RGBA (a decoder's buffer) and premultiplies it in
    // place: the picture's only copy.
    bool initWithStraightPixels(PixelBuffer rgba, int width, int height, PixelFormat format);
    // Premultiplied RGBA as it is: taken over, or copied from a vector.
    bool initWithPremultipliedData(PixelBuffer rgba, int width, int height, PixelFormat format);
    bool initWithPremultipliedData(const std::vector<uint8_t>& rgba, int width, int height, PixelFormat format);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const uint8_t* getData() const { return data_.empty() ? nullptr : data_.data(); }
    // Pixel bytes held (width × height × 4).
    size_t dataSize() const { return data_.size(); }
    // Replaces the pixels by a copy of premultiplied RGBA of the same size
    // (a render target's picture); other sizes are refused (logged).
    void replaceData(const std::vector<uint8_t>& rgba);
    bool hasPremultipliedAlpha() const { return true; }
    PixelFormat getPixelFormat() const { return format_; }

    void setAntiAliasTexParameters() { filter_ = TextureFilter::Linear; }
    void setAliasTexParameters() { filter_ = TextureFilter::Nearest; }
    TextureFilter getFilter() const { return filter_; }

    // The file it came from (empty for generated pictures); used to reload.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The format new textures record (RGBA8888 at start).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();

private:
    int width_ = 0, height_ = 0;
    PixelBuffer data_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    TextureFilter filter_ = TextureFilter::Linear;
    std::string path_;
};

}  // namespace engine
