#include "ui/compete/CompeteUi.h"

#include <cstdio>
#include <string>

#include "sprites/Sprite.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

namespace compete {

engine::Sprite* Picture(engine::Node* parent, const char* frame, const engine::Vec2& pos, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(pos);
    if (parent != nullptr) parent->addChild(sprite, z);
    return sprite;
}

void ShowRoundScoreAndDates(MyLabelTTF* scoreLabel, MyLabelTTF* datesLabel, int score) {
    char text[64];
    std::snprintf(text, sizeof text, "本轮积分：%d", score);
    if (scoreLabel != nullptr) scoreLabel->SetString(text);
    std::string from, to;
    Func::GetStartRoundDate(from);
    Func::GetEndRoundDate(to);
    if (datesLabel != nullptr) datesLabel->SetString((from + "——" + to).c_str());
}

}  // namespace compete
