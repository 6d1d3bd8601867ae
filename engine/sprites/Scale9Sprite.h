#pragma once
// A sprite frame cut in nine by a centre rectangle (frame pixels, origin
// top-left): corners keep their size, edges stretch one way, the centre
// both ways, to fill the content size. Anchor (0.5, 0.5). A missing frame
// draws the placeholder box.
#include <string>

#include "scene/Node.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    // A zero centre rectangle means the middle third of the frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& centre = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& centre = Rect());
    // A picture file; null when it is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& centre = Rect());
    Scale9Sprite();
    ~Scale9Sprite() override;
    using Node::init;
    bool init(SpriteFrame* frame, const Rect& centre);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& centre);
    const Rect& getCapInsets() const { return centre_; }
    // Insets from the frame's edges (set the centre rectangle).
    void setInsets(float left, float top, float right, float bottom);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    const Size& getOriginalSize() const { return original_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

private:
    SpriteFrame* frame_ = nullptr;
    Rect centre_;
    Size original_;
};

}  // namespace engine
