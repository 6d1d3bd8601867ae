/*
 * Scales and the viewport are recomputed from the frame size, design size and policy after every
 * accepted change. Non-positive sizes are rejected first, which keeps the divisions in update()
 * away from zero. Touch conversion then undoes the same scale and offset.
 */
#include "scene/GLView.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

void GLView::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        log("GLView: invalid frame size %gx%g ignored", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    if (!designSet_) designSize_ = frameSize_;
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        log("GLView: invalid design size %gx%g ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
    update();
}

// With a 1024 x 768 frame and a 960 x 640 design the raw scales are 1.067 and 1.2. ShowAll takes
// 1.067 and leaves bars of about 42.7 pixels above and below; NoBorder takes 1.2 and overflows by
// 64 pixels on each side.
void GLView::update() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            // The design width is rewritten to fill the frame: 1024 / 1.2 gives 853.3.
            designSize_.width = frameSize_.width / scaleX_;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            designSize_.height = frameSize_.height / scaleY_;
            break;
        case ResolutionPolicy::ExactFit: break;
    }
    float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
    viewPort_ = Rect((frameSize_.width - w) / 2.f, (frameSize_.height - h) / 2.f, w, h);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return Vec2((designSize_.width - v.width) / 2.f, (designSize_.height - v.height) / 2.f);
    }
    return Vec2();
}

Vec2 GLView::convertFrameToDesign(const Vec2& p) const {
    // Frame y runs downwards and design y upwards, hence the subtraction from the frame height.
    return Vec2((p.x - viewPort_.origin.x) / scaleX_, (frameSize_.height - p.y - viewPort_.origin.y) / scaleY_);
}

void GLView::reset() { *this = GLView(); }

}  // namespace engine
