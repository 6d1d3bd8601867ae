#pragma once
// A node showing a sprite frame (a texture rectangle). Anchor (0.5, 0.5);
// content size = the frame's original (untrimmed) size. Colour and opacity
// tint the picture; flip flags mirror it; the blend function defaults to
// (ONE, ONE_MINUS_SRC_ALPHA).
//
// A frame name that is not in the sprite-frame cache gives a placeholder
// sprite (missing art, SpriteFrameCache::missingFrameSize(), logged) so
// screens still lay out and take taps; so does a picture file that is
// missing or cannot be decoded (named by its path; an empty path gives null).
#include <string>

#include "scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // A named placeholder when the file is missing or cannot be decoded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame; the content size becomes its original size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // Looks the name up in the sprite-frame cache (missing: logged, unchanged).
    bool setDisplayFrameName(const std::string& name);
    SpriteFrame* getDisplayFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }
    // The frame name given at creation or by setDisplayFrameName (may be empty).
    const std::string& getFrameName() const { return frameName_; }

    Texture2D* getTexture() const;
    // Shows the whole texture.
    void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const;
    bool isTextureRectRotated() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    // Missing art (no texture behind the frame).
    bool isPlaceholder() const;

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

protected:
    bool initAsMissingPicture(const std::string& file, const Size& size);

    SpriteFrame* frame_ = nullptr;
    std::string frameName_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
