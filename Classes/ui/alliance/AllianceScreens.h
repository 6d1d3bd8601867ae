#pragma once
// Helpers the alliance screens share: the screen frame with its two-layer
// title, small tabs and size radios as two-state toggles, the page arrows
// and page label, labels and inputs placed in one call, and the question
// and notice boxes whose buttons call the screen that asked.
#include <string>

#include "menu/MenuItemToggle.h"
#include "scene/Color.h"
#include "scene/Geometry.h"
#include "scene/Node.h"

class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;

namespace alliancescreens {

extern const engine::Color3B kBlack;
extern const engine::Color3B kWhite;
extern const engine::Color3B kYellow;
extern const engine::Color3B kRed;

// The own player id; 0 without a player.
int OwnPlayerId();
// A 16-bit field as the server meant it.
inline int U16(short v) { return static_cast<unsigned short>(v); }
std::string Fmt(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// "background.png" and "background_1.png" at the centre and the title
// drawn twice at (478, 539): in (23, 208, 243) with a 6-point outline of
// the same colour, then with a 3-point outline of (0, 96, 156).
void AddFrame(engine::Node* screen, const char* title, int titleSize);

// A label placed at (x, y); a width gives a box of that size, left-aligned.
MyLabelTTF* AddText(engine::Node* parent, const char* text, const char* font, int size, float x, float y,
                    const engine::Color3B& color, const engine::Size& box = engine::Size(0.f, 0.f));
void SetText(MyLabelTTF* label, const std::string& text);
// Adds the button to the menu at (x, y); returns it (null stays null).
MyButton* AddTo(MyMenu* menu, MyButton* button, float x, float y);

// A small tab: Radio2UpA / Radio2Down of the caption; index 1 is selected.
engine::MenuItemToggle* MakeTab(engine::Ref* target, engine::MenuHandler handler, const char* caption);
// A check box: the frame under a toggle of the frame and the tick.
engine::MenuItemToggle* MakeCheckBox(engine::Ref* target, engine::MenuHandler handler);
bool IsOn(engine::MenuItemToggle* toggle);
void SetOn(engine::MenuItemToggle* toggle, bool on);
// A tapped toggle of a group: true when it became selected (the others are
// then unselected); a tap on the selected one selects it again and gives
// false.
bool SelectInGroup(engine::MenuItemToggle* tapped, engine::Node* group);

// An invisible 60 x 60 button over a player's head.
MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler);
// "arrow2_up.png" / "arrow2_down.png"; the right one turned 180 degrees.
MyButton* MakeArrow(engine::Ref* target, engine::MenuHandler handler, bool right);
// "00/00" in FN_HAIBAO 20 on a box of (0, 0.51, 0.77).
MyLabelTTF* MakePageLabel(engine::Node* parent, float x, float y);
// The arrows of a list paged by the server: with one page both are off,
// else the left one while page > 1 and the right one while page < count.
void SetServerArrows(MyButton* left, MyButton* right, int page, int count);

enum InputFilter { kInputAny, kInputName, kInputDigits };
// An input on "shurukuang.jpg" at z 60 under parent, centred on (x, y).
MyInput* MakeInput(engine::Node* parent, const char* placeholder, const char* font, float widthLimit, int charLimit,
                   InputFilter filter, float x, float y);
std::string TextOf(MyInput* input);

// "是" / "否"; "是" calls yes on the target.
void Ask(engine::Ref* target, const std::string& text, engine::MenuHandler yes);
// A notice with "确定".
void Notice(const std::string& text);

}  // namespace alliancescreens
