#pragma once
// The chrome of the 268 x 147 cards of the train, part and shop lists,
// drawn into a list cell (positions relative to the card's centre):
//
//   void PartCell::SetData(int index, void* item) {
//       CardChrome::Begin(this);                          // clears, "marketstar" at (0, 23.5)
//       if (item == nullptr) { CardChrome::Empty(this); return; }
//       CardChrome::Background(this, this, &PartCell::OnClickThis);   // the card is a button
//       CardChrome::PartIcon(this, partId, 0, -25);
//       CardChrome::PartCounts(this, counts, -25, 60);   // "车头 × %d" ... "图纸 × %d"
//       CardChrome::PartCounts(this, trainType, -25, 60); // the same, the player's stock of the type
//   }
//   CardChrome::TrainIcon(this, trainType, 0, -25);      // fitted into 258 x 93
//   CardChrome::GroupLevel(this, group, -76, 58);        // "%d级车队", coloured by level
//
// A card whose static row is missing shows as an empty card (Empty).
#include <string>

#include "scene/Callbacks.h"
#include "scene/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MyButton;
class MyLabelTTF;

class CardChrome {
public:
    static constexpr float kWidth = 268.f;
    static constexpr float kHeight = 147.f;
    static const char* const kBackground;   // "traingaragecellmarket1.png"
    static const char* const kEmptyText;    // "神马都没有。。。。。。"

    // Removes the cell's children and adds the looping "marketstar" animation.
    static void Begin(engine::Node* cell);
    // The background picture; with a handler the picture is a button
    // covering the card (in a menu of its own, returned as the button).
    static engine::Node* Background(engine::Node* cell, const char* frame = kBackground);
    template <class T>
    static MyButton* Background(engine::Node* cell, T* target, void (T::*onTap)(engine::Ref*),
                                const char* frame = kBackground) {
        return CardButton(cell, frame, target, engine::handler(onTap));
    }
    // An empty place: the background and "神马都没有。。。。。。" (16 pt).
    static void Empty(engine::Node* cell, const char* frame = kBackground);

    // A standing picture of the train type as a list icon, fitted into the box.
    static engine::Node* TrainIcon(engine::Node* cell, int trainType, float x, float y,
                                   const engine::Size& box = engine::Size(258.f, 93.f));
    // "%d级车队" coloured by group level with a black outline of 2.
    static MyLabelTTF* GroupLevel(engine::Node* cell, int level, float x, float y, float size = 15.f);
    // The part's picture "pic/part_icon/<resource>" ("part_0.png" without a
    // resource; "pic/part_icon/part_0.png" when the picture cannot be
    // made), anchored at its bottom centre.
    static engine::Sprite* PartIcon(engine::Node* cell, int partId, float x, float y);
    // The picture path PartIcon tries first.
    static std::string PartIconPath(int partId);
    // "车头 × %d", "车厢 × %d", "底盘 × %d", "图纸 × %d" (head, body,
    // engine, blueprint counts) from (x, y) down in steps of 21, the
    // blueprints' line blueprintStep below the engines'; green (0, 255, 64)
    // above zero when asked, else black.
    static void PartCounts(engine::Node* cell, const int counts[4], float x, float y, bool greenWhenHeld = false,
                           float blueprintStep = 21.f);
    // The same four lines with the player's assembly stock of the train
    // type (the depot's install data of that type; zeros when there is none).
    static void PartCounts(engine::Node* cell, int trainType, float x, float y, bool greenWhenHeld = false);
    // That stock as head, body, engine and blueprint counts.
    static void HeldPartCounts(int trainType, int counts[4]);
    // "车头 × 3" for kind 0..3.
    static std::string PartCountText(int kind, int count);

private:
    static MyButton* CardButton(engine::Node* cell, const char* frame, engine::Ref* target,
                                engine::MenuHandler onTap);
};
