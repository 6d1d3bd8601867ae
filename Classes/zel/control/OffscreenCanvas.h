#pragma once
// Draws node subtrees into an offscreen RGBA buffer through the software
// renderer and hands the result back as an upright image or texture (top
// row first). Used for the generated button images and the outlined text.
#include <memory>

#include "scene/Color.h"
#include "sprites/Texture2D.h"

namespace engine {
class Canvas;
class Image;
class Node;
}  // namespace engine

class OffscreenCanvas {
public:
    // A size below 1 becomes 1.
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();

    int width() const { return m_iWidth; }
    int height() const { return m_iHeight; }
    void Clear(const engine::Color4B& color);
    // Draws the node with its own position, scale and anchor, as if it
    // were a child of a node at the lower-left corner.
    void Draw(engine::Node* node);
    size_t DrawCount() const;
    // Autoreleased; pixels as drawn (premultiplied), top row first.
    engine::Image* NewImage() const;
    engine::Texture2D* NewTexture(engine::PixelFormat format) const;

private:
    int m_iWidth;
    int m_iHeight;
    std::unique_ptr<engine::Canvas> m_pCanvas;
};
