/*
 * Draws nodes into an off-screen canvas, shows the result through a child sprite, and turns
 * canvases into images. Between begin() and end() a visit changes only the canvas, and end()
 * copies it to the texture; outside that pair each visit copies at once. The canvas keeps
 * premultiplied rows bottom first, so every way out to an image turns them upright. The free
 * functions at the end take screenshots through a temporary canvas instead, independent of any
 * RenderTexture.
 */
#include "render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Image.h"
#include "sprites/Sprite.h"

namespace engine {

namespace {
// Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 128.
uint8_t unit(float v) { return v <= 0.f ? 0 : v >= 1.f ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f); }

// Premultiplied rows bottom-up -> straight rows top-down.
std::vector<uint8_t> uprightStraight(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    const auto& px = canvas.pixels();
    for (int y = 0; y < h; ++y) {
        // With h = 4, output row 0 reads canvas row 3, the top one.
        const uint8_t* src = &px[static_cast<size_t>(h - 1 - y) * w * 4];
        uint8_t* dst = &out[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w * 4; x += 4) {
            unsigned a = src[x + 3];
            dst[x + 3] = static_cast<uint8_t>(a);
            for (int c = 0; c < 3; ++c) {
                unsigned v = src[x + c];
                // Divides the alpha back out, with a / 2 added to round to nearest: colour 64 at
                // alpha 128 gives 16384 / 128 = 128. Alpha 0 has no colour to recover and would
                // divide by zero. The cap matters where blending left a colour above its alpha.
                dst[x + c] = a == 0 ? 0 : a == 255 ? static_cast<uint8_t>(v)
                                                   : static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
        }
    }
    return out;
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return createObject<RenderTexture>(width, height, format);
}

RenderTexture::~RenderTexture() {
    if (texture_) texture_->release();
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    // Checked before anything is allocated, so a refused size leaves no texture or sprite behind.
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        log("RenderTexture: invalid size %dx%d", width, height);
        return false;
    }
    canvas_ = Canvas(width, height);
    // The reference from new belongs to this object until the destructor releases it.
    texture_ = new Texture2D();
    texture_->initWithPremultipliedData(canvas_.pixels(), width, height, format);
    sprite_ = Sprite::createWithTexture(texture_);
    // The texture's first row is the bottom of the picture, so the sprite has to turn it over.
    sprite_->setFlipY(true);
    sprite_->setAnchorPoint(Vec2(0, 0));
    addChild(sprite_);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Runs before drawing_ is set; clear() copies to the texture itself either way.
    clear(r, g, b, a);
    begin();
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    // The identity transform leaves out the node's parents: its position counts from the canvas's
    // lower-left corner.
    node->visit(canvas_, AffineTransform::identity());
    if (!drawing_) syncTexture();
}

void RenderTexture::end() {
    drawing_ = false;
    syncTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    canvas_.clear(Color4B(unit(r), unit(g), unit(b), unit(a)));
    // Draw counts start again with the empty picture.
    canvas_.resetDrawLog();
    syncTexture();
}

void RenderTexture::syncTexture() {
    // The texture stores canvas rows as they are: bottom row first.
    texture_->replaceData(canvas_.pixels());
}

Image* RenderTexture::newImage() const {
    // The caller owns the returned image and must release it, as saveToFile() does.
    Image* image = new Image();
    std::vector<uint8_t> px = uprightStraight(canvas_);
    image->initWithRawData(px.data(), canvas_.width(), canvas_.height());
    return image;
}

std::vector<uint8_t> RenderTexture::readPixels() const { return uprightStraight(canvas_); }

bool RenderTexture::saveToFile(const std::string& path) const {
    Image* image = newImage();
    bool ok = image->saveToFile(path);
    image->release();
    return ok;
}

namespace {

// The node's subtree drawn where it stands on the screen, over the
// background, as an opaque upright picture.
Image* renderOnScreen(Node* node, const AffineTransform& parentToWorld, const Color4B& background) {
    Size s = Director::shared().getWinSize();
    // Rounded up so that a fractional window size keeps its last partial row and column: 320.5
    // becomes 321 pixels.
    Canvas canvas(static_cast<int>(std::ceil(s.width)), static_cast<int>(std::ceil(s.height)));
    canvas.clear(Color4B(background.r, background.g, background.b, 255));
    node->visit(canvas, parentToWorld);
    // The screen is opaque: whatever a translucent layer (a dimming mask)
    // left shows over the black of the cleared screen. Opaque premultiplied
    // pixels are their straight selves: the rows are turned upright in place
    // and the canvas's bytes become the picture's (no copy of the screen).
    std::vector<uint8_t>& raw = canvas.pixels();
    for (size_t i = 3; i < raw.size(); i += 4) raw[i] = 255;
    const size_t row = static_cast<size_t>(canvas.width()) * 4;
    const int h = canvas.height();
    // Half the rows are enough, as each swap settles two: with h = 5, rows 0-4 and 1-3 change
    // places and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* top = raw.data() + static_cast<size_t>(y) * row;
        std::swap_ranges(top, top + row, raw.data() + static_cast<size_t>(h - 1 - y) * row);
    }
    Image* image = new Image();
    // The bytes are handed over last, since the local canvas is not drawn on again.
    image->initWithRawData(std::move(raw), canvas.width(), h);
    return image;
}

}  // namespace

Image* renderRunningScene(const Color4B& background) {
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) {
        log("Screenshot: no running scene");
        return nullptr;
    }
    // The scene is visited as the root, so there is no parent transform to apply.
    return renderOnScreen(scene, AffineTransform::identity(), background);
}

Image* renderNodeOnScreen(Node* node, const Color4B& background) {
    if (!node) {
        log("Screenshot: no node");
        return nullptr;
    }
    Node* parent = node->getParent();
    // The parent's transform puts the node where it stands on the screen. Only its own subtree is
    // visited, so siblings are absent and a clipping node above it does not cut the picture.
    return renderOnScreen(node, parent ? parent->nodeToWorldTransform() : AffineTransform::identity(), background);
}

bool saveNodeShot(Node* node, const std::string& path, const Color4B& background) {
    Image* image = renderNodeOnScreen(node, background);
    // No image means there was no node, which is already logged; otherwise the result tells
    // whether the file was written.
    if (!image) return false;
    bool ok = image->saveToFile(path);
    image->release();
    return ok;
}

bool saveScreenshot(const std::string& path, const Color4B& background) {
    Image* image = renderRunningScene(background);
    if (!image) return false;
    bool ok = image->saveToFile(path);
    image->release();
    return ok;
}

}  // namespace engine
