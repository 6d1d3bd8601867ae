/*
 * Draws one frame as a three-by-three grid of quads, so that a panel can be resized without
 * distorting its corners. The static creators go through createWithSpriteFrame, and init keeps the
 * frame, the size of its rectangle and the centre rectangle. On each call draw turns these and the
 * current content size into four column edges and four row edges, for the source and for the
 * destination. No grid is stored, so there is nothing to rebuild after a size or inset change.
 */
#include "sprites/Scale9Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "render/Canvas.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& centre) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        logOnce("frame " + name, "Scale9Sprite: frame '%s' missing; placeholder shown", name.c_str());
        frame = SpriteFrame::createPlaceholder(SpriteFrameCache::missingFrameSize(), name);
    }
    return createWithSpriteFrame(frame, centre);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& centre) {
    if (!frame) return nullptr;
    return createObject<Scale9Sprite>(frame, centre);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& centre) {
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) return nullptr;
    return createWithSpriteFrame(SpriteFrame::create(t, Rect(Vec2(), t->getContentSize())), centre);
}

Scale9Sprite::Scale9Sprite() { anchorPoint_ = Vec2(0.5f, 0.5f); }

Scale9Sprite::~Scale9Sprite() {
    if (frame_) frame_->release();
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& centre) {
    frame_ = frame;
    frame_->retain();
    // This is the size of the trimmed rectangle, not the frame's getOriginalSize(). It must be set
    // before setCapInsets, whose fallback divides it by three.
    original_ = frame->getRect().size;
    setCapInsets(centre);
    setContentSize(original_);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& centre) {
    if (centre.size.width <= 0.f || centre.size.height <= 0.f)
        centre_ = Rect(original_.width / 3.f, original_.height / 3.f, original_.width / 3.f, original_.height / 3.f);
    else
        centre_ = centre;
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    // On a 30 wide frame, left 10 and right 10 leave a centre 10 wide. Insets that use up the
    // frame, such as 20 and 15, give -5, and setCapInsets falls back to the middle third.
    setCapInsets(Rect(left, top, original_.width - left - right, original_.height - top - bottom));
}

void Scale9Sprite::draw(Canvas& canvas, const AffineTransform& toWorld) {
    const Size s = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (!frame_ || frame_->isPlaceholder()) {
        canvas.drawPlaceholder(toWorld, Rect(0, 0, s.width, s.height), opacity, this,
                               frame_ != nullptr ? frame_->getName() : std::string());
        return;
    }
    const Rect& fr = frame_->getRect();
    const float W = original_.width, H = original_.height;
    // Source columns / rows (frame pixels, rows from the top).
    const float sx[4] = {0.f, centre_.getMinX(), centre_.getMaxX(), W};
    const float sy[4] = {0.f, centre_.getMinY(), centre_.getMaxY(), H};
    const float left = sx[1], right = W - sx[2], top = sy[1], bottom = H - sy[2];
    // Destination columns (left to right) and rows (top to bottom, node y up).
    const float midW = std::max(0.f, s.width - left - right), midH = std::max(0.f, s.height - top - bottom);
    // With a 30 wide frame cut at 10 and 20 and a content width of 100, midW is 80 and the edges
    // are 0, 10, 90, 100. At width 15 midW is held at 0, the edges are 0, 10, 10, 20, and the loop
    // skips the empty middle column.
    const float dx[4] = {0.f, left, left + midW, left + midW + right};
    const float dyTop[4] = {s.height, s.height - top, s.height - top - midH, s.height - top - midH - bottom};
    const Color3B c = getDisplayedColor();
    const Color4B tint(c.r, c.g, c.b, opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            const float dw = dx[col + 1] - dx[col], dh = dyTop[row] - dyTop[row + 1];
            if (sw <= 0.f || sh <= 0.f || dw <= 0.f || dh <= 0.f) continue;
            Rect source;
            // The top of a rotated frame lies at the right in the texture, so frame y counts back
            // from H along texture x and frame x runs down texture y. With H 30, a top row 10 high
            // starts at x + 20. The size stays unrotated.
            if (frame_->isRotated())
                source = Rect(fr.origin.x + H - sy[row] - sh, fr.origin.y + sx[col], sw, sh);
            else
                source = Rect(fr.origin.x + sx[col], fr.origin.y + sy[row], sw, sh);
            canvas.drawTexture(*frame_->getTexture(), source, frame_->isRotated(), toWorld,
                               Rect(dx[col], dyTop[row + 1], dw, dh), tint, BlendFunc::alphaPremultiplied(), false,
                               false, this);
        }
    }
}

}  // namespace engine
