#pragma once
// Helpers the alliance screens share: buttons and inputs placed in one call,
// the invisible button over a head, and the notice box. Labels are placed
// with PlaceLabel (ui/common/LabelLook.h).
#include <string>

#include "scene/Callbacks.h"
#include "scene/Color.h"
#include "scene/Geometry.h"
#include "scene/Node.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;

// The cell factory of one list: makes cells of one class.
template <class Cell>
class CellCreatorOf : public ICellCreator {
public:
    ICellRenderer* Create() override { return Cell::create(); }
};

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

void SetText(MyLabelTTF* label, const std::string& text);
// Adds the button to the menu at (x, y); returns it (null stays null).
MyButton* AddTo(MyMenu* menu, MyButton* button, float x, float y);

// An invisible 60 x 60 button over a player's head.
MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler);

enum InputFilter { kInputAny, kInputName, kInputDigits };
// An input on "shurukuang.jpg" at z 60 under parent, centred on (x, y).
MyInput* MakeInput(engine::Node* parent, const char* placeholder, const char* font, float widthLimit, int charLimit,
                   InputFilter filter, float x, float y);
std::string TextOf(MyInput* input);

// A notice with "确定".
void Notice(const std::string& text);

}  // namespace alliancescreens
