#pragma once
// An offscreen picture nodes are drawn into with the software renderer.
//
//   RenderTexture* rt = RenderTexture::create(w, h);
//   rt->beginWithClear(0, 0, 0, 0);
//   rt->visit(sprite);          // drawn with its own transform only
//   rt->end();
//   Image* img = rt->newImage();  // upright straight RGBA; caller releases
//
// Like a GPU framebuffer, getTexture() holds the rows bottom-up (upside
// down as a picture); getSprite() shows it flipped, the right way up, and is
// a child of the render texture, so the render texture can sit in a tree.
#include <string>
#include <vector>

#include "render/Canvas.h"
#include "scene/Node.h"
#include "sprites/Texture2D.h"

namespace engine {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    // Null (logged) for a size below 1 × 1 or above 8192 × 8192.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;
    using Node::init;
    bool init(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node subtree as if its parent were at the texture's origin.
    using Node::visit;
    void visit(Node* node);
    void end();
    // Clears the picture at once (no begin / end needed).
    void clear(float r, float g, float b, float a);

    Texture2D* getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_; }
    Canvas& getCanvas() { return canvas_; }
    // Draw calls since the last clear.
    size_t drawCount() const { return canvas_.drawCount(); }
    // A new image (reference owned by the caller), upright, straight alpha.
    Image* newImage() const;
    // Upright straight RGBA bytes.
    std::vector<uint8_t> readPixels() const;
    bool saveToFile(const std::string& path) const;

private:
    void syncTexture();

    Canvas canvas_{1, 1};
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
};

// The running scene drawn at design size over an opaque background (black
// by default, as the screen): an image owned by the caller, or null without
// a running scene. The picture is opaque.
Image* renderRunningScene(const Color4B& background = Color4B(0, 0, 0, 255));
// The same written as PNG (the host's screenshot). False (logged) on failure.
bool saveScreenshot(const std::string& path, const Color4B& background = Color4B(0, 0, 0, 255));
// One node's subtree alone, drawn where it stands on the screen (hidden
// ancestors notwithstanding; a hidden node itself draws nothing).
Image* renderNodeOnScreen(Node* node, const Color4B& background = Color4B(0, 0, 0, 255));
bool saveNodeShot(Node* node, const std::string& path, const Color4B& background = Color4B(0, 0, 0, 255));

}  // namespace engine
