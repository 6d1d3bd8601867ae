#pragma once
// The ladder screens' round lines; the picture from the sheets is
// ScreenKit's Picture (ui/common/ScreenKit.h), named here as well. Labels
// are placed with PlaceLabel (ui/common/LabelLook.h).
#include "scene/Node.h"
#include "ui/common/ScreenKit.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;

namespace compete {

using screenkit::Picture;

// The ladder screens' two round lines: "本轮积分：%d" and the current
// week's dates "start——end".
void ShowRoundScoreAndDates(MyLabelTTF* scoreLabel, MyLabelTTF* datesLabel, int score);

}  // namespace compete
