/*
 * Keeps a picture in memory as premultiplied RGBA bytes with its size and pixel format.
 * Straight-alpha input goes through initWithStraightPixels, which multiplies the colours in;
 * premultiplied input skips that step. Both end in the PixelBuffer form of
 * initWithPremultipliedData, which checks the size and stores the result.
 */
#include "sprites/Texture2D.h"

#include <atomic>
#include <cstring>

#include "base/Log.h"
#include "sprites/Image.h"

namespace engine {

namespace {
// Atomic, so it can be set and read from different threads without a lock. It is read when a
// texture is initialised, so a later change leaves existing textures as they are.
std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultFormat = format; }
PixelFormat Texture2D::defaultAlphaPixelFormat() { return g_defaultFormat; }

Texture2D* Texture2D::create() { return createObject<Texture2D>(); }

bool Texture2D::initWithImage(const Image& image) { return initWithImage(image, defaultAlphaPixelFormat()); }

namespace {
// Straight alpha to premultiplied, in place.
void Premultiply(PixelBuffer& rgba) {
    uint8_t* p = rgba.data();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 = 2, where
        // plain division would give 1.
        p[i] = static_cast<uint8_t>((p[i] * a + 127) / 255);
        p[i + 1] = static_cast<uint8_t>((p[i + 1] * a + 127) / 255);
        p[i + 2] = static_cast<uint8_t>((p[i + 2] * a + 127) / 255);
    }
}
}  // namespace

bool Texture2D::initWithImage(const Image& image, PixelFormat format) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getData().empty()) {
        log("Texture2D: empty image");
        return false;
    }
    // Works on a copy because premultiplying happens in place and the image is const.
    return initWithStraightPixels(PixelBuffer::copyOf(image.getData()), image.getWidth(), image.getHeight(), format);
}

bool Texture2D::initWithStraightPixels(PixelBuffer rgba, int width, int height, PixelFormat format) {
    if (rgba.empty()) {
        log("Texture2D: empty image");
        return false;
    }
    Premultiply(rgba);
    return initWithPremultipliedData(std::move(rgba), width, height, format);
}

bool Texture2D::initWithPremultipliedData(const std::vector<uint8_t>& rgba, int width, int height,
                                          PixelFormat format) {
    if (rgba.empty()) {
        log("Texture2D: invalid data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    return initWithPremultipliedData(PixelBuffer::copyOf(rgba), width, height, format);
}

bool Texture2D::initWithPremultipliedData(PixelBuffer rgba, int width, int height, PixelFormat format) {
    // Positive sides are checked first because the width is a divisor. Dividing tests the size
    // without a product that could overflow, and the exact product then catches leftover bytes: 18
    // bytes for 2 by 2 pass the division but are not 16.
    if (width <= 0 || height <= 0 ||
        rgba.size() / 4 / static_cast<size_t>(width) != static_cast<size_t>(height) ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Texture2D: invalid data %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    // Fields change only after the checks, so a failed call leaves the earlier picture in place.
    // The format is recorded without converting the bytes.
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    format_ = format;
    return true;
}

void Texture2D::replaceData(const std::vector<uint8_t>& rgba) {
    // The size must match exactly, as width and height stay the same. The bytes are copied as they
    // are, so they must already be premultiplied.
    if (rgba.size() != data_.size()) {
        log("Texture2D: %zu bytes do not fit a %dx%d picture", rgba.size(), width_, height_);
        return;
    }
    if (!rgba.empty()) std::memcpy(data_.data(), rgba.data(), rgba.size());
}

}  // namespace engine
