/*
 * Stores the rectangle's size as the content size inherited from Node, so the resizing helpers are
 * shorthands for setContentSize and draw picks up the current value. The one piece of state added
 * here is the blend function, which draw hands to the canvas with each fill.
 */
#pragma once
// A rectangle of one colour and opacity covering the layer's content size.
#include "scene/Color.h"
#include "scene/LayerRGBA.h"

namespace engine {

class LayerColor : public LayerRGBA {
public:
    // Design-size rectangle.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create();
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    // The height is read back from contentSize_, so only the width changes.
    void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
    void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

protected:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
