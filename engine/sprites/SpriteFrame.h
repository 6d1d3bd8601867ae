#pragma once
// A rectangle of a texture shown by a sprite. `rect` is in texture pixels
// (origin top-left) with the frame's unrotated size; a rotated frame is
// stored turned 90° clockwise in the texture. `originalSize` is the size
// before trimming and `offset` the trimmed rectangle's shift from the
// centre. A frame without a texture is missing art: sprites showing it draw
// a grey placeholder box of its original size.
#include <string>

#include "base/Ref.h"
#include "scene/Geometry.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // A frame of a texture file (loaded through the texture cache).
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    // Missing art of a size; the name is written in its placeholder box.
    static SpriteFrame* createPlaceholder(const Size& size, const std::string& name = std::string());
    ~SpriteFrame() override;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return texture_ == nullptr; }
    // The name the frame was asked for or cached under (may be empty).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
