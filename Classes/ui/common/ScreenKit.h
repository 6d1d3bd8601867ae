#pragma once
// The small builders screens of several features share: the plain colours,
// a text formatted in one call, a button added to a menu at a point, a
// picture from the sheets at a point, a label's or an input's text, and the
// notice box with "确定". Labels are placed with PlaceLabel (LabelLook.h).
//
//   using namespace screenkit;
//   AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this, onOk), 480.f, 90.f);
//   Picture(content, "newspaper.png", {480.f, 320.f});
//   SetText(m_pCost, Fmt("%d点卷", cost));
//   Notice("名字不能为空");
#include <string>

#include "scene/Color.h"
#include "scene/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;

namespace screenkit {

extern const engine::Color3B kBlack;
extern const engine::Color3B kWhite;
extern const engine::Color3B kYellow;
extern const engine::Color3B kRed;

// A 16-bit field as the server meant it.
inline int U16(short v) { return static_cast<unsigned short>(v); }
// The text printf makes of the pattern, cut at 511 bytes.
std::string Fmt(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A label's new text (a null label is skipped).
void SetText(MyLabelTTF* label, const std::string& text);
// Adds the button to the menu at (x, y); returns it (null stays null).
MyButton* AddTo(MyMenu* menu, MyButton* button, float x, float y);
// A sprite frame of the sheets at the point; null (logged once) when the frame is unknown.
engine::Sprite* Picture(engine::Node* parent, const char* frame, const engine::Vec2& pos, int z = 0);
// What the input holds; empty for a null input.
std::string TextOf(MyInput* input);

// A notice with "确定".
void Notice(const std::string& text);

}  // namespace screenkit
