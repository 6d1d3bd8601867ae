/*
 * Fills a rectangle the size of the node's content with one colour. The init overloads all end in
 * the three-argument one, which splits the RGBA value into the node's separate colour and opacity.
 * draw joins the two again after the ancestors' cascade has been applied.
 */
#include "scene/LayerColor.h"

#include "render/Canvas.h"
#include "scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return createObject<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& color) { return createObject<LayerColor>(color); }
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createObject<LayerColor>(color, width, height);
}

// Alpha 0 makes the opacity 0, so setting a colour later does not show until the opacity is raised
// too.
bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    Size s = Director::shared().getWinSize();
    return init(color, s.width, s.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    Layer::init();
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    Color3B c = getDisplayedColor();
    Size s = getContentSize();
    canvas.fillRect(nodeToWorld, Rect(0, 0, s.width, s.height), Color4B(c.r, c.g, c.b, getDisplayedOpacity()),
                    blend_, this);
}

}  // namespace engine
