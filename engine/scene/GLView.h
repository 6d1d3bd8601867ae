#pragma once
// The drawing surface: its frame size in pixels and the design resolution
// the game lays out in. With ShowAll the whole design area is shown, scaled
// to fit and centred (letterboxed), and the visible rectangle is the design
// rectangle.
#include "scene/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class GLView {
public:
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The frame size until a design resolution is set.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lands on the frame, in pixels.
    const Rect& getViewPortRect() const { return viewPort_; }
    // A host touch (pixels, origin top-left) as a design point.
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    bool isDesignResolutionSet() const { return designSet_; }
    void reset();

private:
    void update();

    Size frameSize_{960.f, 640.f};
    Size designSize_{960.f, 640.f};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    bool designSet_ = false;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewPort_{0.f, 0.f, 960.f, 640.f};
};

}  // namespace engine
