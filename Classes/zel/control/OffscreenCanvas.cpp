/*
 * Renders nodes into a canvas whose rows run bottom up and copies the pixels out with the rows
 * reversed. Drawings add up until Clear; taking an image or texture reads a flipped copy, so
 * drawing can go on afterwards.
 */
#include "zel/control/OffscreenCanvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/Canvas.h"
#include "scene/Node.h"
#include "sprites/Image.h"

namespace {

// Expects w * h * 4 bytes, four per pixel. With h = 3, row 0 moves to row 2 and row 1 stays.
std::vector<uint8_t> Upright(const std::vector<uint8_t>& bottomUp, int w, int h) {
    std::vector<uint8_t> out(bottomUp.size());
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        memcpy(&out[static_cast<size_t>(h - 1 - y) * row], &bottomUp[static_cast<size_t>(y) * row], row);
    return out;
}

}  // namespace

// The canvas is built from the clamped members, which works because they are declared before it.
OffscreenCanvas::OffscreenCanvas(int width, int height)
    : m_iWidth(std::max(width, 1)), m_iHeight(std::max(height, 1)),
      m_pCanvas(new engine::Canvas(m_iWidth, m_iHeight)) {
    m_pCanvas->clear(engine::Color4B(0, 0, 0, 0));
}

// Defined here because the unique_ptr needs the complete Canvas type, which the header only
// forward declares.
OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::Clear(const engine::Color4B& color) { m_pCanvas->clear(color); }

void OffscreenCanvas::Draw(engine::Node* node) {
    if (node != nullptr) node->visit(*m_pCanvas, engine::AffineTransform::identity());
}

size_t OffscreenCanvas::DrawCount() const { return m_pCanvas->drawCount(); }

engine::Image* OffscreenCanvas::NewImage() const {
    engine::Image* image = engine::Image::create();
    if (image == nullptr) return nullptr;
    std::vector<uint8_t> px = Upright(m_pCanvas->pixels(), m_iWidth, m_iHeight);
    if (!image->initWithRawData(px.data(), m_iWidth, m_iHeight)) return nullptr;
    return image;
}

engine::Texture2D* OffscreenCanvas::NewTexture(engine::PixelFormat format) const {
    engine::Texture2D* texture = engine::Texture2D::create();
    if (texture == nullptr) return nullptr;
    if (!texture->initWithPremultipliedData(Upright(m_pCanvas->pixels(), m_iWidth, m_iHeight), m_iWidth, m_iHeight,
                                            format))
        return nullptr;
    return texture;
}
