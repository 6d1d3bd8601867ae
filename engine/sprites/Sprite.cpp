/*
 * Shows a single sprite frame, whatever the sprite was made from. Files, textures and frame names
 * are first turned into a SpriteFrame, and setDisplayFrame then swaps it in and resizes the node.
 * draw works from that frame alone, plus the flip, blend, colour and opacity settings. Missing art
 * takes the same path as a frame without a texture, so layout code need not treat it apart. A
 * sprite from the plain create() has no frame yet and draws nothing.
 */
#include "sprites/Sprite.h"

#include "base/Log.h"
#include "render/Canvas.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new Sprite();
    if (!s->initWithFile(file)) {
        // A sprite whose init failed has not been autoreleased, so it is deleted directly here.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = new Sprite();
    if (!s->initWithFile(file, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// Holds the shared body of the four creators below. It declares s and returns on both paths, so it
// has to be the whole function body.
#define ENGINE_SPRITE_CREATE(call)   \
    Sprite* s = new Sprite();        \
    if (!s->call) {                  \
        delete s;                    \
        return nullptr;              \
    }                                \
    s->autorelease();                \
    return s;

Sprite* Sprite::createWithTexture(Texture2D* texture) { ENGINE_SPRITE_CREATE(initWithTexture(texture)) }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    ENGINE_SPRITE_CREATE(initWithTexture(texture, rect))
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { ENGINE_SPRITE_CREATE(initWithSpriteFrame(frame)) }
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    ENGINE_SPRITE_CREATE(initWithSpriteFrameName(name))
}
#undef ENGINE_SPRITE_CREATE

Sprite::Sprite() { anchorPoint_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = TextureCache::shared().addImage(file);
    // No rectangle was asked for, so the placeholder takes the standard missing-frame size.
    if (!t) return initAsMissingPicture(file, SpriteFrameCache::missingFrameSize());
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::shared().addImage(file);
    // The requested rectangle gives the placeholder the size the real picture would have had,
    // which keeps the layout.
    if (!t) return initAsMissingPicture(file, rect.size);
    return initWithTexture(t, rect);
}

// A picture file that cannot be read shows as a named placeholder, as a
// missing frame does (the cache logged it once).
bool Sprite::initAsMissingPicture(const std::string& file, const Size& size) {
    // An empty path has no name to show, so init fails and create returns null.
    if (file.empty()) return false;
    // Both sides must be positive for the size to be used: 64 by 0 becomes 40 by 40.
    const Size shown = size.width > 0.f && size.height > 0.f ? size : SpriteFrameCache::missingFrameSize();
    setDisplayFrame(SpriteFrame::createPlaceholder(shown, file));
    frameName_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: null texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: null texture");
        return false;
    }
    setDisplayFrame(SpriteFrame::create(texture, rect));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null sprite frame");
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        logOnce("frame " + name, "Sprite: frame '%s' missing; placeholder shown", name.c_str());
        frame = SpriteFrame::createPlaceholder(SpriteFrameCache::missingFrameSize(), name);
    }
    setDisplayFrame(frame);
    frameName_ = name;
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null display frame ignored");
        return;
    }
    // Retaining before releasing matters when the same frame is set again: releasing first could
    // drop its last reference and destroy it.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    // This replaces a content size set earlier by hand. frameName_ is left alone here, so callers
    // that know a name store it themselves after this call.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setDisplayFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        logOnce("frame " + name, "Sprite: frame '%s' missing", name.c_str());
        // Unlike initWithSpriteFrameName, a failed lookup makes no placeholder; the frame and name
        // already shown stay.
        return false;
    }
    setDisplayFrame(frame);
    frameName_ = name;
    return true;
}

Texture2D* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    setDisplayFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
}

void Sprite::setTextureRect(const Rect& rect) {
    // Builds a new frame instead of editing the current one, which the cache or other sprites may
    // share. The new frame is unrotated with no offset, and the content size becomes the
    // rectangle's size. It retains the texture before setDisplayFrame lets go of the old frame.
    // Without a texture the result is a placeholder of that size.
    setDisplayFrame(SpriteFrame::create(getTexture(), rect));
}

Rect Sprite::getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }
bool Sprite::isTextureRectRotated() const { return frame_ && frame_->isRotated(); }
bool Sprite::isPlaceholder() const { return !frame_ || frame_->isPlaceholder(); }

void Sprite::draw(Canvas& canvas, const AffineTransform& toWorld) {
    if (!frame_) return;
    const Size original = frame_->getOriginalSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (frame_->isPlaceholder()) {
        // A frame without its own name falls back to the name this sprite was given.
        canvas.drawPlaceholder(toWorld, Rect(0, 0, original.width, original.height), opacity, this,
                               frame_->getName().empty() ? frameName_ : frame_->getName());
        return;
    }
    const Rect& r = frame_->getRect();
    // The trimmed picture sits inside the original size, shifted by the offset.
    Vec2 offset = frame_->getOffset();
    // Mirroring is about the centre of the original size, so the trimming offset changes sign too.
    // For an original 100 wide, a trimmed width of 60 and an offset of 5, the quad starts at 20 +
    // 5 = 25, or at 20 - 5 = 15 when flipped.
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    const Rect quad((original.width - r.size.width) / 2.f + offset.x,
                    (original.height - r.size.height) / 2.f + offset.y, r.size.width, r.size.height);
    const Color3B c = getDisplayedColor();
    canvas.drawTexture(*frame_->getTexture(), r, frame_->isRotated(), toWorld, quad,
                       Color4B(c.r, c.g, c.b, opacity), blend_, flipX_, flipY_, this);
}

}  // namespace engine
