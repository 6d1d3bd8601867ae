// Func: the train properties pop-up.
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "data/TrainData.h"
#include "scene/Geometry.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Selects which MyLabelTTF factory AddLabel calls.
enum class Make { Plain, Left, LeftTop };

// Everything about a label except its text, so that each call below can give its layout as one
// braced list in this field order.
struct PopLabel {
    Make make;
    const char* font;
    float size;
    engine::Size box;
    engine::Vec2 pos;
    engine::Color3B color;
};

// Makes the label with the chosen factory and hangs it on the sprite at z-order 10. When the
// factory gives null, this one label is left out and the pop-up goes on without it. ReleaseLabel
// comes last, once the label has been added to its parent.
void AddLabel(engine::Sprite* sprite, const std::string& text, const PopLabel& l) {
    MyLabelTTF* label = nullptr;
    switch (l.make) {
        case Make::Plain: label = MyLabelTTF::create(text.c_str(), l.font, l.size, l.box); break;
        case Make::Left: label = MyLabelTTF::createL(text.c_str(), l.font, l.size, l.box, 0, 1); break;
        case Make::LeftTop: label = MyLabelTTF::createLT(text.c_str(), l.font, l.size, l.box, 0, 0); break;
    }
    if (label == nullptr) return;
    label->SetColor(l.color);
    label->setPosition(l.pos);
    sprite->addChild(label, 10);
    label->ReleaseLabel();
}

// The buffer has room for any 32-bit value with its sign.
std::string Int(int value) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    return buf;
}

}  // namespace

// Fills the sprite with labels at fixed positions. With a train the figures are that train's own;
// with a null train they come from the static row, so the same pop-up can describe a type nobody
// has built. The composable flag changes the heading only.
void Func::createTranInfoPop(engine::Sprite* sprite, StaticTrainBean* row, bool composable, TrainData* train) {
    if (sprite == nullptr || row == nullptr) {
        engine::log("Func::createTranInfoPop: no %s", sprite == nullptr ? "pop-up sprite" : "train type");
        return;
    }
    // Stays null without a train and may be null with one, so the carriage count and the evolution
    // figure below each fall back to 0.
    CGItemListElementTrain* element = train != nullptr ? train->GetTrainElement() : nullptr;
    const engine::Color3B black = engine::Color3B::black();
    const engine::Color3B white = engine::Color3B::white();
    char buf[128];

    AddLabel(sprite, row->Name, {Make::Left, FN_HEITI, 20, {230, 32}, {175, 287}, black});
    AddLabel(sprite, composable ? "可组装机车性能说明" : "机车性能说明",
             {Make::Left, FN_HAIBAO, 22, {276, 30}, {155, 335}, engine::Color3B(6, 181, 226)});

    std::string country;
    getCountryStr(country, row->Country);
    snprintf(buf, sizeof(buf), "国籍：%s", country.c_str());
    AddLabel(sprite, buf, {Make::LeftTop, FN_HEITI, 20, {230, 100}, {175, 200}, black});

    std::string carriages;
    // The type decides first: a MaxCarriage of 0 shows the "cannot" text even when a train is
    // given. Otherwise a train shows its carriage count and a bare type shows that carriages are
    // possible.
    if (row->MaxCarriage == 0) {
        carriages = "无法合成车厢";
    } else if (train != nullptr) {
        snprintf(buf, sizeof(buf), "车厢：%d", element != nullptr ? static_cast<int>(element->GetCarriageNum()) : 0);
        carriages = buf;
    } else {
        carriages = "可合成车厢";
    }
    AddLabel(sprite, carriages, {Make::Left, FN_HEITI, 16, {120, 20}, {130, 139}, white});

    // Seats start from the type's base and a train adds its own extra: 40 base and 5 extra persons
    // show as 45.
    int persons = getPersionSit(row);
    int cargo = getCargoSit(row);
    if (train != nullptr) {
        persons += train->getPersonSitAchieve();
        cargo += train->getCargoSitAchieve();
    }
    snprintf(buf, sizeof(buf), "%d客 %d货", persons, cargo);
    AddLabel(sprite, buf, {Make::Plain, FN_HEITI, 20, {108, 26}, {233, 139}, black});

    int comfort = train != nullptr ? train->getTrainComfort() : row->Comfort;
    AddLabel(sprite, Int(comfort), {Make::Left, FN_HEITI, 16, {120, 20}, {130, 109}, white});
    int evolution = element != nullptr ? element->GetJinHuaLv() : 0;
    AddLabel(sprite, Int(evolution), {Make::Plain, FN_HEITI, 20, {108, 26}, {233, 109}, black});

    // Unlike the seats, these four replace the row's value with the train's instead of adding to
    // it.
    int speed = train != nullptr ? static_cast<int>(train->GetTrainSpeed()) : row->Speed;
    int range = train != nullptr ? static_cast<int>(train->GetTrainRange()) : row->Range;
    int weight = train != nullptr ? static_cast<int>(train->GetTrainWeight()) : row->Weight;
    int power = train != nullptr ? static_cast<int>(train->GetTrainPower()) : row->Power;
    AddLabel(sprite, Int(speed), {Make::Left, FN_HEITI, 20, {100, 26}, {162, 79}, black});
    AddLabel(sprite, Int(range), {Make::Left, FN_HEITI, 20, {100, 26}, {275, 79}, black});
    AddLabel(sprite, Int(weight), {Make::Left, FN_HEITI, 20, {100, 26}, {162, 47}, black});
    AddLabel(sprite, Int(power), {Make::Left, FN_HEITI, 20, {100, 26}, {275, 47}, black});
}
