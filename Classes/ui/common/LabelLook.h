#pragma once
// How a screen places a label: one look (size, colour, font, outline, z among
// its siblings, alignment in a box) and two ways to put it down.
//
//   const LabelLook kValue = LabelLook(18).Color(kBlack).Z(5);
//   PlaceLabel(cell, "等级", {120, 80}, kValue);                 // fits the text, centred on the point
//   PlaceLabel(cell, "+0级", {460, 80}, kValue.Sized(22).Color({0, 255, 0}));
//   PlaceBoxLabel(cell, name, {300, 80}, {180, 18}, kValue);      // left in the box, centred vertically
//   PlaceBoxLabel(page, note, {350, 310}, {242, 200}, kValue.Sized(18).VAlign(0));  // from the box's top
//   PlaceLabel(panel, "设置", {90, 40}, LabelLook(18).Font(FN_HAIBAO).Outline({19, 118, 163}, 3));
//
// The font is FN_HEITI unless Font names another; the colour is white unless
// Color says otherwise. A null parent leaves the label unattached.
#include <cstdint>
#include <string>

#include "scene/Color.h"
#include "scene/Geometry.h"

namespace engine {
class Node;
}
class MyLabelTTF;

struct LabelLook {
    explicit LabelLook(float size = 20.f) : size(size) {}
    // A copy in another size, to change further in one call.
    LabelLook Sized(float points) const {
        LabelLook look = *this;
        look.size = points;
        return look;
    }
    LabelLook& Color(const engine::Color3B& c) {
        color = c;
        return *this;
    }
    LabelLook& Font(const char* name) {
        font = name;
        return *this;
    }
    LabelLook& Z(int order) {
        z = order;
        return *this;
    }
    // Box labels only: 0 left, 1 centre, 2 right.
    LabelLook& Align(int horizontal) {
        hAlign = horizontal;
        return *this;
    }
    // Box labels only: 0 top, 1 centre (the default), 2 bottom.
    LabelLook& VAlign(int vertical) {
        vAlign = vertical;
        return *this;
    }
    // An outline of that width, opaque unless an opacity is given.
    LabelLook& Outline(const engine::Color3B& c, int width, uint8_t opacity = 255) {
        outlineColor = c;
        outline = width;
        outlineOpacity = opacity;
        return *this;
    }

    float size;
    engine::Color3B color = engine::Color3B(255, 255, 255);
    const char* font = nullptr;
    int z = 0;
    int hAlign = 0;
    int vAlign = 1;
    int outline = 0;
    engine::Color3B outlineColor = engine::Color3B(0, 0, 0);
    uint8_t outlineOpacity = 255;
};

// A label that fits its text, centred on the point.
MyLabelTTF* PlaceLabel(engine::Node* parent, const std::string& text, const engine::Vec2& pos, const LabelLook& look);
// A label in a box of that size centred on the point, the text aligned as the
// look says (centred vertically unless VAlign says otherwise).
MyLabelTTF* PlaceBoxLabel(engine::Node* parent, const std::string& text, const engine::Vec2& pos,
                          const engine::Size& box, const LabelLook& look);
