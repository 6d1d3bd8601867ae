#pragma once
// A picture ready to draw: premultiplied RGBA, rows from the top, one pixel
// per point. The pixel format it was made with (the default at the time)
// and its filter (linear or nearest) are recorded; pixels are always kept
// as 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Geometry.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };
enum class TextureFilter { Linear, Nearest };

class Texture2D : public Ref {
public:
    static Texture2D* create();
    bool init() { return true; }
    // Premultiplies the image's straight alpha.
    bool initWithImage(const Image& image);
    bool initWithImage(const Image& image, PixelFormat format);
    // Takes premultiplied RGBA as it is.
    bool initWithPremultipliedData(std::vector<uint8_t> rgba, int width, int height, PixelFormat format);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const uint8_t* getData() const { return data_.empty() ? nullptr : data_.data(); }
    std::vector<uint8_t>& mutableData() { return data_; }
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
    std::vector<uint8_t> data_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    TextureFilter filter_ = TextureFilter::Linear;
    std::string path_;
};

}  // namespace engine
