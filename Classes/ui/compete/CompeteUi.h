#pragma once
// Small builders the ranking and ladder screens share: a label placed at a
// point in a colour, a picture from the sheets, and the class picture's
// head positions.
#include "scene/Node.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;

namespace compete {

// A label centred at the point (FN_HEITI unless a font is given).
MyLabelTTF* Text(engine::Node* parent, const char* text, float size, const engine::Vec2& pos,
                 const engine::Color3B& color = engine::Color3B(0, 0, 0), const char* font = nullptr);
// The same in a box, left-aligned (hAlign 0) or right-aligned (2), centred vertically.
MyLabelTTF* BoxText(engine::Node* parent, const char* text, float size, const engine::Vec2& pos,
                    const engine::Size& box, int hAlign, const engine::Color3B& color = engine::Color3B(0, 0, 0));
// A sprite frame of the sheets at the point; null (logged once) when the frame is unknown.
engine::Sprite* Picture(engine::Node* parent, const char* frame, const engine::Vec2& pos, int z = 0);

// The ladder screens' two round lines: "本轮积分：%d" and the current
// week's dates "start——end".
void ShowRoundScoreAndDates(MyLabelTTF* scoreLabel, MyLabelTTF* datesLabel, int score);

}  // namespace compete
