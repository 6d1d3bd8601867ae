#pragma once
// Small builders the ranking and ladder screens share: a picture from the
// sheets and the ladder's round lines. Labels are placed with PlaceLabel
// (ui/common/LabelLook.h).
#include "scene/Node.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;

namespace compete {

// A sprite frame of the sheets at the point; null (logged once) when the frame is unknown.
engine::Sprite* Picture(engine::Node* parent, const char* frame, const engine::Vec2& pos, int z = 0);

// The ladder screens' two round lines: "本轮积分：%d" and the current
// week's dates "start——end".
void ShowRoundScoreAndDates(MyLabelTTF* scoreLabel, MyLabelTTF* datesLabel, int score);

}  // namespace compete
