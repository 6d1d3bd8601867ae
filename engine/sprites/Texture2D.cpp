#include "sprites/Texture2D.h"

#include <atomic>

#include "base/Log.h"
#include "sprites/Image.h"

namespace engine {

namespace {
std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultFormat = format; }
PixelFormat Texture2D::defaultAlphaPixelFormat() { return g_defaultFormat; }

Texture2D* Texture2D::create() { return createObject<Texture2D>(); }

bool Texture2D::initWithImage(const Image& image) { return initWithImage(image, defaultAlphaPixelFormat()); }

bool Texture2D::initWithImage(const Image& image, PixelFormat format) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getData().empty()) {
        log("Texture2D: empty image");
        return false;
    }
    std::vector<uint8_t> rgba = image.getData();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
    return initWithPremultipliedData(std::move(rgba), image.getWidth(), image.getHeight(), format);
}

bool Texture2D::initWithPremultipliedData(std::vector<uint8_t> rgba, int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        log("Texture2D: invalid data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    format_ = format;
    return true;
}

}  // namespace engine
