/*
 * Holds a texture together with the rectangle and trimming data that sprites need to draw part of
 * it. The creators funnel into init, which takes a reference on the texture through setTexture;
 * the destructor gives it back. A null texture is a valid state and is what marks a placeholder.
 */
#include "sprites/SpriteFrame.h"

#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // Without trimming data the rectangle itself is the original size, centred and unrotated.
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(TextureCache::shared().addImage(textureFile), rect);
}

SpriteFrame* SpriteFrame::createPlaceholder(const Size& size, const std::string& name) {
    SpriteFrame* frame = create(nullptr, Rect(0, 0, size.width, size.height));
    if (frame) frame->setName(name);
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // The new texture is retained first so that setting the current one again cannot free it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

}  // namespace engine
